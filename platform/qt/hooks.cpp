// The hooks pointer: null unless a test program installs its hooks.
#include "platform/qt/hooks.h"

namespace platform_hooks {

namespace {
LayerHooks* installed = nullptr;
}  // namespace

LayerHooks* Installed() {
    return installed;
}

void Install(LayerHooks* hooks) {
    installed = hooks;
}

}  // namespace platform_hooks
