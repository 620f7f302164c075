// The control whose command the program is handling: a dialog opened meanwhile names it to
// screen readers.
#include "platform/qt/command_source.h"

namespace platform_detail {

namespace {

QPointer<QWidget>& Source() {
    static QPointer<QWidget> source;
    return source;
}

}  // namespace

QWidget* CurrentCommandSource() {
    return Source().data();
}

CommandSource::CommandSource(QWidget* control) : previous_(Source().data()) {
    Source() = control;
}

CommandSource::~CommandSource() {
    Source() = previous_;
}

}  // namespace platform_detail
