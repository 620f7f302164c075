// The log of calls on handles that name nothing.
#include "platform/qt/handles.h"

namespace platform_detail {

Q_LOGGING_CATEGORY(lcHandles, "zeveruv.platform.handles", QtWarningMsg)

}  // namespace platform_detail
