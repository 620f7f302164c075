// The dialog window: the path of messages to its dialog procedure, its controls looked up
// by identifier, and its paint message.
#include "platform/qt/dialog_window.h"

#include <QPainter>

#include "platform/qt/command_source.h"
#include "platform/qt/window_table.h"
#include "platform/qt/windowless_dialog.h"
#include "platform/win32.h"

namespace platform_detail {

DialogWindow::~DialogWindow() {
    UnregisterWindow(this);
    if (modalLoop != nullptr) {
        modalLoop->exit(0);
    }
}

int DialogWindow::FindControlId(QWidget* control) const {
    const WindowEntry* entry = PeekWindow(HandleOf(control));
    return entry != nullptr ? entry->id : -1;
}

INT_PTR DialogWindow::CallProcedure(UINT message, WPARAM wParam, LPARAM lParam) {
    if (procedure == nullptr || destroyed) {
        return FALSE;
    }
    return procedure(HandleOf(this), message, wParam, lParam);
}

void DialogWindow::SendCommand(int id, WORD notification, QWidget* control) {
    CommandSource source(control);
    CallProcedure(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), notification),
                  reinterpret_cast<LPARAM>(control != nullptr ? HandleOf(control) : nullptr));
}

QWidget* DialogWindow::FindControl(int id) const {
    for (const auto& control : controls) {
        if (!control.isNull() && FindControlId(control.data()) == id) {
            return control.data();
        }
    }
    return nullptr;
}

void DialogWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setLayoutDirection(Qt::LeftToRight);
    activePainter = &painter;
    CallProcedure(WM_PAINT, 0, 0);
    activePainter = nullptr;
}

}  // namespace platform_detail

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (platform_detail::IsWindowlessHandle(window)) {
        return platform_detail::SendWindowlessMessage(window, message, wParam, lParam);
    }
    platform_detail::DialogWindow* dialog = platform_detail::DialogOf(window);
    if (dialog == nullptr) {
        return 0;
    }
    return dialog->CallProcedure(message, wParam, lParam);
}

// Asking a dialog for a control it does not have is an ordinary question (which dialog is
// this?), answered with null and nothing logged, as the system answers it.
HWND GetDlgItem(HWND window, int id) {
    if (platform_detail::IsWindowlessHandle(window)) {
        return platform_detail::WindowlessDlgItem(window, id);
    }
    platform_detail::DialogWindow* dialog = platform_detail::DialogOf(window);
    if (dialog == nullptr) {
        return nullptr;
    }
    QWidget* control = dialog->FindControl(id);
    return control != nullptr ? platform_detail::HandleOf(control) : nullptr;
}
