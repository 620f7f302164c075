// Modal runs: DialogBoxParamW shows a dialog and runs a nested event loop until EndDialog,
// with the owner deaf to the user meanwhile; EndDialog hides the dialog at once.
#include <QEvent>
#include <QEventLoop>
#include <QPointer>

#include "platform/qt/dialog_create.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/hooks.h"
#include "platform/qt/owner_disabled.h"
#include "platform/qt/window_table.h"
#include "platform/win32.h"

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
