// The title-bar buttons the window manager gives a window.
#pragma once

#include <QWidget>

#include "platform/win32.h"

namespace platform_detail {

// The caption's minimise and maximise boxes share their bits with WS_GROUP and WS_TABSTOP,
// which only mean those on controls.
inline constexpr DWORD kMinimizeBox = 0x00020000;
inline constexpr DWORD kMaximizeBox = 0x00010000;

// Tells the window manager which title-bar buttons the style gives the window (on X; a no-op
// on other platforms). Call once the native window exists, before it is shown.
void ApplyFrameHints(QWidget* window, DWORD style);

}  // namespace platform_detail
