// What the layer's handle tables share: the log of calls on handles that name nothing.
#pragma once

#include <QLoggingCategory>

namespace platform_detail {

// Calls on a handle or control identifier that names nothing: one warning each.
Q_DECLARE_LOGGING_CATEGORY(lcHandles)

}  // namespace platform_detail
