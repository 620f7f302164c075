// IsDialogMessageW: every dialog of the layer already handles its own dialog keys.
#include "platform/win32.h"

// Tab, Enter and Escape reach each of the layer's dialogs through its own key handling,
// modal or not, so a program's call on a key has nothing left to do. It leaves the key to
// that handling, as FALSE tells the caller.
BOOL IsDialogMessageW(HWND, MSG*) {
    return FALSE;
}
