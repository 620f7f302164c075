// Templates of the free-standing calculator and the per-day dialog.
#include "resources/templates.h"

const DialogTemplate kTimeCalculatorTemplate{};
const DialogTemplate kDayTimeTemplate{};
