// The hooks pointer: null unless a test program installs its hooks.
#include "platform/qt/hooks.h"

namespace platform_hooks {

LayerHooks* installedHooks = nullptr;

LayerHooks* Installed() {
    return installedHooks;
}

}  // namespace platform_hooks
