// The control whose command the program is handling, for the dialogs that command opens.
#pragma once

#include <QPointer>
#include <QWidget>

namespace platform_detail {

// Names the control whose command the program handles during its lifetime: a dialog opened
// meanwhile is told which control opened it, whether or not that control has the focus.
class CommandSource {
  public:
    explicit CommandSource(QWidget* control);
    ~CommandSource();
    CommandSource(const CommandSource&) = delete;
    CommandSource& operator=(const CommandSource&) = delete;

  private:
    QPointer<QWidget> previous_;
};

// The control of the command being handled, or nullptr outside one.
QWidget* CurrentCommandSource();

}  // namespace platform_detail
