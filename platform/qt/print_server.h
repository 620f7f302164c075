// What the print server answered to the last job this thread handed to it.
#pragma once

#include <QString>

namespace platform_detail {

// Whether the print server accepted the last job that Qt handed to it from this thread. Qt
// submits a job to CUPS when its painter ends and does not look at the answer; the answer
// stays readable from CUPS until the next request. reason receives the server's words when
// it refused.
bool PrintServerTookLastJob(QString* reason);

}  // namespace platform_detail
