// The owner of a modal dialog, deaf to the user while the dialog runs: its input is dropped,
// and a click on it brings the running dialog forward.
#include "platform/qt/owner_disabled.h"

#include <QEvent>
#include <vector>

#include "platform/qt/dialog_window.h"
#include "platform/qt/window_table.h"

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
