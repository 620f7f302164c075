// The print server's answer to the last submitted job, read from CUPS.
#include "platform/qt/print_server.h"

#include <cups/cups.h>
#include <dlfcn.h>

namespace platform_detail {

namespace {

using LastErrorCall = ipp_status_t (*)();
using LastErrorStringCall = const char* (*)();

// The client library is the one Qt's print support plugin has loaded to hand the job over.
// It is looked up here rather than linked, so that a program that prints no job to a print
// server (a payslip written as PDF, or the form alone) never loads it with all it needs.
void* ClientLibrary() {
    static void* library = dlopen("libcups.so.2", RTLD_LAZY | RTLD_LOCAL);
    return library;
}

}  // namespace

bool PrintServerTookLastJob(QString* reason) {
    void* library = ClientLibrary();
    auto lastError = library != nullptr
                         ? reinterpret_cast<LastErrorCall>(dlsym(library, "cupsLastError"))
                         : nullptr;
    auto lastErrorString =
        library != nullptr
            ? reinterpret_cast<LastErrorStringCall>(dlsym(library, "cupsLastErrorString"))
            : nullptr;
    if (lastError == nullptr || lastErrorString == nullptr) {
        if (reason != nullptr) {
            *reason = QStringLiteral("the print server's client library cannot be loaded");
        }
        return false;
    }
    // The statuses below "client error" are successes, some with remarks.
    if (lastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) {
        return true;
    }
    if (reason != nullptr) {
        *reason = QString::fromUtf8(lastErrorString());
    }
    return false;
}

}  // namespace platform_detail
