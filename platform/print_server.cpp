// The print server's answer to the last submitted job, read from CUPS.
#include "platform/print_server.h"

#include <cups/cups.h>

namespace platform_detail {

bool PrintServerTookLastJob(QString* reason) {
    // The statuses below "client error" are successes, some with remarks.
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) {
        return true;
    }
    if (reason != nullptr) {
        *reason = QString::fromUtf8(cupsLastErrorString());
    }
    return false;
}

}  // namespace platform_detail
