// The owner a modal dialog keeps deaf to the user, and the input it drops.
#pragma once

#include <QEvent>
#include <QPointer>

namespace platform_detail {

class DialogWindow;

// Keeps a modal dialog's owner deaf to the user from construction until Release or the
// end of its scope, whichever comes first, so the owner is enabled again on every path.
class OwnerDisabled {
  public:
    explicit OwnerDisabled(DialogWindow* owner);
    ~OwnerDisabled();
    OwnerDisabled(const OwnerDisabled&) = delete;
    OwnerDisabled& operator=(const OwnerDisabled&) = delete;
    void Release();

  private:
    QPointer<DialogWindow> owner_;
    bool held_ = false;
};

// Whether the user's input event must not reach the dialog: a modal run keeps its owner
// deaf (a click there brings the run's dialog forward), and an ended or destroyed dialog
// takes nothing.
bool KeptFromUser(DialogWindow* dialog, QEvent* event);

}  // namespace platform_detail
