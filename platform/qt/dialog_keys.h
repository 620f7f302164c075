// The dialog manager's keys: Enter and Escape in dialogs.
#pragma once

namespace platform_detail {

// Installs the input filter that makes a disabled owner deaf to the user, and handles
// Enter and Escape in dialogs.
void EnsureInputFilter();

}  // namespace platform_detail
