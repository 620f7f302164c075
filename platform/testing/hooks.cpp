// Installs a test program's hooks into the layer.
#include "platform/testing/hooks.h"

namespace platform_testing {

void InstallHooks(platform_hooks::LayerHooks* hooks) {
    platform_hooks::installedHooks = hooks;
}

}  // namespace platform_testing
