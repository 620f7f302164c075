// Template of the main form.
#include "resources/templates.h"

const DialogTemplate kMainFormTemplate{};
