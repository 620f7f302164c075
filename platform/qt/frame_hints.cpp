// The frame hints a window manager reads on X: which buttons and menu the title bar of a
// dialog has, taken from its template's style words.
#include "platform/qt/frame_hints.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <cstring>

#include "platform/win32.h"

namespace platform_detail {
namespace {

// The Motif hints most window managers read; Qt gives a title bar without buttons no
// decoration hint at all, so the window manager would draw its own set of buttons.
struct MotifHints {
    std::uint32_t flags;
    std::uint32_t functions;
    std::uint32_t decorations;
    std::int32_t inputMode;
    std::uint32_t status;
};

constexpr std::uint32_t kHintsFunctions = 1U << 0;
constexpr std::uint32_t kHintsDecorations = 1U << 1;
constexpr std::uint32_t kFunctionMove = 1U << 2;
constexpr std::uint32_t kFunctionMinimize = 1U << 3;
constexpr std::uint32_t kFunctionMaximize = 1U << 4;
constexpr std::uint32_t kFunctionClose = 1U << 5;
constexpr std::uint32_t kDecorationBorder = 1U << 1;
constexpr std::uint32_t kDecorationTitle = 1U << 3;
constexpr std::uint32_t kDecorationMenu = 1U << 4;
constexpr std::uint32_t kDecorationMinimize = 1U << 5;
constexpr std::uint32_t kDecorationMaximize = 1U << 6;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr) {
        return XCB_ATOM_NONE;
    }
    xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

}  // namespace

void ApplyFrameHints(QWidget* window, DWORD style) {
    auto* x11 =
        qApp != nullptr ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    MotifHints hints{};
    hints.flags = kHintsFunctions | kHintsDecorations;
    hints.functions = kFunctionMove;
    hints.decorations = kDecorationBorder;
    if ((style & WS_CAPTION) == WS_CAPTION) {
        hints.decorations |= kDecorationTitle;
        if ((style & WS_SYSMENU) != 0) {
            hints.functions |= kFunctionClose;
            hints.decorations |= kDecorationMenu;
        }
        if ((style & kMinimizeBox) != 0) {
            hints.functions |= kFunctionMinimize;
            hints.decorations |= kDecorationMinimize;
        }
        if ((style & kMaximizeBox) != 0) {
            hints.functions |= kFunctionMaximize;
            hints.decorations |= kDecorationMaximize;
        }
    }
    xcb_connection_t* connection = x11->connection();
    xcb_atom_t atom = Atom(connection, "_MOTIF_WM_HINTS");
    if (atom == XCB_ATOM_NONE) {
        return;
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), atom, atom, 32,
                        sizeof hints / sizeof(std::uint32_t), &hints);
    xcb_flush(connection);
}

}  // namespace platform_detail
