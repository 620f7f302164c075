// What the dialog manager does with the keys and requests that a dialog handles itself before
// its procedure sees them: Enter and the default button, Escape and the window manager's
// close request as the cancel command, and the first tab stop.
#include "platform/qt/dialog_keys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include "platform/qt/accelerators.h"
#include "platform/qt/controls.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/owner_disabled.h"
#include "platform/win32.h"

namespace platform_detail {
namespace {

// Sees the user's input to every dialog first: input the modal runs keep from a dialog
// goes no further, and Enter and Escape become the dialog's commands.
class InputFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) {
            return false;
        }
        auto* dialog = dynamic_cast<DialogWindow*>(static_cast<QWidget*>(watched)->window());
        if (dialog == nullptr) {
            return false;
        }
        if (KeptFromUser(dialog, event)) {
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            // Message-filter hooks see the key before the dialog does, as accelerators need.
            if (CallMessageFilterHooks(static_cast<QWidget*>(watched), keyEvent)) {
                return true;
            }
            int key = keyEvent->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                dialog->HandleDialogKey(key, static_cast<QWidget*>(watched));
                return true;
            }
        }
        return false;
    }
};

}  // namespace

void EnsureInputFilter() {
    static QPointer<InputFilter> filter;
    if (filter.isNull() && qApp != nullptr) {
        filter = new InputFilter(qApp);
        qApp->installEventFilter(filter);
    }
}

void DialogWindow::HandleDialogKey(int key, QWidget* focus) {
    if (key == Qt::Key_Escape) {
        SendCommand(IDCANCEL, 0, nullptr);
        return;
    }
    // A push button that Tab moved the focus to is the Enter button, as the system's dialog
    // manager makes it the default one then; otherwise the template's default push button is,
    // and without one Enter is the OK command. A button focused when the dialog opens is
    // not made the default: Enter in a dialog with one plain button does not press it.
    if (auto* button = dynamic_cast<PushButton*>(focus);
        button != nullptr && button->focusedByTab) {
        SendCommand(FindControlId(button), BN_CLICKED, button);
        return;
    }
    for (const auto& control : controls) {
        auto* button = dynamic_cast<PushButton*>(control.data());
        if (button != nullptr && (button->windowStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            SendCommand(FindControlId(button), BN_CLICKED, button);
            return;
        }
    }
    SendCommand(IDOK, 0, nullptr);
}

void DialogWindow::FocusFirstTabStop() {
    for (const auto& control : controls) {
        if (!control.isNull() && control->focusPolicy() == Qt::StrongFocus &&
            control->isVisibleTo(this) && control->isEnabled()) {
            control->setFocus(Qt::OtherFocusReason);
            if (auto* edit = dynamic_cast<QLineEdit*>(control.data())) {
                edit->selectAll();
            }
            return;
        }
    }
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    // The window stays. As Windows' default dialog handling does, the procedure hears the
    // request as WM_CLOSE and, unless it handles that, as the cancel command (with the cancel
    // button, if it has an enabled one); a procedure that handles neither ignores it.
    event->ignore();
    if (ended || destroyed || disabledCount > 0) {
        return;
    }
    QPointer<DialogWindow> alive(this);
    if (CallProcedure(WM_CLOSE, 0, 0) != FALSE || alive.isNull() || ended || destroyed) {
        return;
    }
    QWidget* cancel = FindControl(IDCANCEL);
    if (cancel != nullptr && !cancel->isEnabled()) {
        return;
    }
    SendCommand(IDCANCEL, BN_CLICKED, cancel);
}

}  // namespace platform_detail
