// Window texts: a dialog's title and a control's text.
#pragma once

#include <QString>

#include "platform/win32.h"

namespace platform_detail {

// The dialog's title or the control's text; empty for a handle that names nothing.
QString TextOfWindow(HWND window);

}  // namespace platform_detail
