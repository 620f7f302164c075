// Installs a test program's hooks into the layer: the one call that makes the layer call
// test code, kept out of the program.
#pragma once

#include "platform/qt/hooks.h"

namespace platform_testing {

// From now on the layer calls these hooks (nullptr: none again).
void InstallHooks(platform_hooks::LayerHooks* hooks);

}  // namespace platform_testing
