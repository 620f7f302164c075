// Style words the program's dialog templates share.
#pragma once

#include "platform/win32.h"

// A caption without system menu (so no close box) and a modal frame.
inline constexpr DWORD kModalDialogStyle = WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
// Right-aligned, with a taskbar entry of its own while open.
inline constexpr DWORD kSecondaryDialogExStyle = WS_EX_RIGHT | WS_EX_APPWINDOW;

inline constexpr DWORD kGroupBoxStyle = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;
inline constexpr DWORD kRightLabelStyle = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_RIGHT;
inline constexpr DWORD kLeftLabelStyle = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;
// Without ES_AUTOHSCROLL a field takes only as much typed text as fits its width.
inline constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_RIGHT;
inline constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
inline constexpr DWORD kDefaultButtonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;

static_assert(kModalDialogStyle == 0x00C000C0 && kSecondaryDialogExStyle == 0x00041000);
static_assert(kGroupBoxStyle == 0x50000007);
static_assert(kRightLabelStyle == 0x50020002 && kLeftLabelStyle == 0x50020000);
static_assert(kEditStyle == 0x50810002);
static_assert(kButtonStyle == 0x50010000 && kDefaultButtonStyle == 0x50010001);
