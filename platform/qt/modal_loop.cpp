// Modal runs: DialogBoxParamW shows a dialog and runs a nested event loop until EndDialog,
// with the owner deaf to the user meanwhile; EndDialog hides the dialog at once.
#include <QEvent>
#include <QEventLoop>
#include <QPointer>

#include "platform/qt/hooks.h"
#include "platform/qt/internal.h"
#include "platform/win32.h"

namespace platform_detail {

OwnerDisabled::OwnerDisabled(DialogWindow* owner) : owner_(owner), held_(owner != nullptr) {
    if (held_) {
        ++owner_->disabledCount;
    }
}

OwnerDisabled::~OwnerDisabled() {
    Release();
}

void OwnerDisabled::Release() {
    if (!held_) {
        return;
    }
    held_ = false;
    if (owner_.isNull()) {
        return;
    }
    --owner_->disabledCount;
    if (owner_->disabledCount == 0 && owner_->isVisible() && !owner_->destroyed && !owner_->ended) {
        owner_->activateWindow();
    }
}

namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
    }
}

// A click on an owner that a modal run keeps disabled brings that run's dialog to the front,
// as Windows does; the window manager may have raised the owner over it.
void BringModalRunForward(DialogWindow* owner) {
    std::vector<DialogWindow*> dialogs = LiveDialogs();
    for (auto newest = dialogs.rbegin(); newest != dialogs.rend(); ++newest) {
        DialogWindow* dialog = *newest;
        if (dialog->parentWidget() == owner && dialog->ownerDisabled != nullptr &&
            dialog->isVisible()) {
            dialog->raise();
            dialog->activateWindow();
            return;
        }
    }
}

}  // namespace

bool KeptFromUser(DialogWindow* dialog, QEvent* event) {
    if (!IsUserInput(event->type())) {
        return false;
    }
    // Windows keeps a dialog's owner disabled while a modal dialog runs; Qt's own window
    // modality would also block the owner's other owned windows, so the input is dropped.
    if (dialog->disabledCount > 0 && event->type() == QEvent::MouseButtonPress) {
        BringModalRunForward(dialog);
    }
    return dialog->disabledCount > 0 || dialog->destroyed || dialog->ended;
}

}  // namespace platform_detail

INT_PTR DialogBoxParamW(HINSTANCE, LPCWSTR templateName, HWND owner, DLGPROC dialogProc,
                        LPARAM initParam) {
    using platform_detail::DialogWindow;
    bool focusFirst = false;
    DialogWindow* created = platform_detail::CreateDialogWindow(templateName, owner, dialogProc,
                                                                initParam, &focusFirst);
    if (created == nullptr) {
        return -1;
    }
    QPointer<DialogWindow> dialog(created);
    platform_detail::OwnerDisabled ownerDisabled(
        dynamic_cast<DialogWindow*>(created->parentWidget()));
    dialog->ownerDisabled = &ownerDisabled;
    if (!dialog->ended && !dialog->destroyed) {
        platform_detail::ShowDialog(dialog, focusFirst);
        if (platform_hooks::LayerHooks* hooks = platform_hooks::Installed()) {
            hooks->ModalRunStarting(platform_detail::HandleOf(dialog));
        }
        if (!dialog.isNull() && !dialog->ended && !dialog->destroyed) {
            QEventLoop loop;
            dialog->modalLoop = &loop;
            loop.exec(QEventLoop::DialogExec);
            if (!dialog.isNull()) {
                dialog->modalLoop = nullptr;
            }
        }
    }
    INT_PTR result = -1;
    if (!dialog.isNull()) {
        dialog->ownerDisabled = nullptr;
        result = dialog->ended ? dialog->result : -1;
        dialog->hide();
        delete dialog.data();
    }
    return result;
}

BOOL EndDialog(HWND window, INT_PTR result) {
    platform_detail::DialogWindow* dialog = platform_detail::DialogOf(window);
    if (dialog == nullptr) {
        return FALSE;
    }
    dialog->ended = true;
    dialog->result = result;
    // As on Windows, the owner is usable and the dialog gone from the screen right away,
    // even when a modal run started later keeps this run's loop from returning yet.
    if (dialog->ownerDisabled != nullptr) {
        dialog->ownerDisabled->Release();
    }
    dialog->hide();
    if (dialog->modalLoop != nullptr) {
        dialog->modalLoop->exit(0);
    }
    return TRUE;
}
