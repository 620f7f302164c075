// Templates of the help box, the about box and the exit question.
#include "resources/templates.h"

const DialogTemplate kHelpTemplate{};
const DialogTemplate kAboutTemplate{};
const DialogTemplate kExitConfirmTemplate{};
