// Counts the layer's warnings about calls on handles that name nothing, for the tests of stale
// window, device-context and font handles.
#pragma once

#include <QString>
#include <QtGlobal>
#include <cstring>

inline constexpr const char* kHandleCategory = "zeveruv.platform.handles";

// Counts the layer's warnings about handles and control identifiers while it lives, and keeps
// them out of the test's output.
class HandleWarnings {
  public:
    HandleWarnings() {
        count_ = 0;
        previous_ = qInstallMessageHandler(&HandleWarnings::Handle);
    }
    ~HandleWarnings() { qInstallMessageHandler(previous_); }
    HandleWarnings(const HandleWarnings&) = delete;
    HandleWarnings& operator=(const HandleWarnings&) = delete;

    int Count() const { return count_; }

  private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type == QtWarningMsg && context.category != nullptr &&
            std::strcmp(context.category, kHandleCategory) == 0) {
            ++count_;
            return;
        }
        previous_(type, context, text);
    }

    static inline int count_ = 0;
    static inline QtMessageHandler previous_ = nullptr;
};
