// Helpers shared by the tests of the secondary dialogs: run the real main form and act on
// controls by identifier, as a user would.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "app/main_form.h"
#include "platform/testing/testing.h"
#include "platform/win32.h"
#include "resources/resource.h"

namespace dialog_tests {

inline std::string TextOf(HWND dialog, int id) {
    return platform_testing::TextOf(GetDlgItem(dialog, id));
}

// Replaces a field's text by typing, the way a user would after selecting it all.
inline void Retype(HWND dialog, int id, std::string_view utf8) {
    HWND field = GetDlgItem(dialog, id);
    platform_testing::ClearField(field);
    platform_testing::Type(field, utf8);
}

inline void ClickButton(HWND dialog, int id) {
    platform_testing::Click(GetDlgItem(dialog, id));
}

inline bool IsOpenDialog(int templateId, HWND dialog) {
    const auto open = platform_testing::OpenDialogs(templateId);
    return std::find(open.begin(), open.end(), dialog) != open.end();
}

// Runs the main form modally the way WinMain does and calls body inside its loop. The form is
// ended afterwards unless body ended it. Returns what the modal run returned.
inline INT_PTR RunMainForm(const std::function<void(HWND form)>& body) {
    platform_testing::WhenModalRuns([&body](HWND form) {
        body(form);
        if (IsOpenDialog(IDD_MAIN, form)) {
            EndDialog(form, 0);
        }
    });
    const INT_PTR result =
        DialogBoxParamW(nullptr, MAKEINTRESOURCEW(IDD_MAIN), nullptr, MainFormProc, 0);
    platform_testing::ClearModalActions();
    return result;
}

// Queues an action for the next modal dialog that ends it with `fallbackResult` if the
// action left it open, so that a failing check cannot leave a test waiting forever.
inline void WhenModalRunsThenEnd(int templateId, std::function<void(HWND dialog)> action,
                                 INT_PTR fallbackResult = 0) {
    platform_testing::WhenModalRuns(
        [templateId, action = std::move(action), fallbackResult](HWND dialog) {
            action(dialog);
            if (IsOpenDialog(templateId, dialog)) {
                EndDialog(dialog, fallbackResult);
            }
        });
}

}  // namespace dialog_tests
