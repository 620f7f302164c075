// What a dialog procedure hears, in order, for each thing that can happen to its dialog: one
// row per case, with the messages written out as Windows' dialog manager sends them.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "platform/testing/testing.h"
#include "platform/win32.h"
#include "tests/platform/test_dialogs.h"

namespace pt = platform_testing;

namespace {

// One message as the dialog procedure received it; the defaulted == compares both fields, so an
// expected row must match wParam exactly as well as the message.
struct Heard {
    UINT message;
    WPARAM wParam;
    bool operator==(const Heard&) const = default;
};

// Used by gtest to print a failing vector: the message in hex, then wParam as low word / high
// word, so Command(IDCANCEL) prints as {0x111, 2/0}.
void PrintTo(const Heard& heard, std::ostream* out) {
    *out << "{0x" << std::hex << heard.message << ", " << std::dec << LOWORD(heard.wParam) << "/"
         << HIWORD(heard.wParam) << "}";
}

// Both compare with wParam 0, so the log must carry 0 for these messages for a row to pass.
constexpr Heard kInit{WM_INITDIALOG, 0};
constexpr Heard kClose{WM_CLOSE, 0};
// Puts the id in the low word and leaves the high word 0 (BN_CLICKED), which is how HeardBy's
// output shows a button press.
constexpr Heard Command(int id) {
    return Heard{WM_COMMAND, static_cast<WPARAM>(id)};
}

struct SequenceCase {
    const char* name;
    bool modal;                        // run by DialogBoxParamW, else CreateDialogParamW
    std::function<void(HWND)> action;  // done once the dialog is shown, with its handle
    std::vector<Heard> expected;       // everything but painting and edit notifications
    // What pt::IsOpen must report once the action and the events it caused have been handled.
    bool openAfterwards;
};

void PrintTo(const SequenceCase& row, std::ostream* out) {
    *out << row.name;
}

// Rows expecting the dialog still open after Escape or the close box show that these only deliver
// commands here; in the rows that end it, EndDialog does.
std::vector<SequenceCase> Cases() {
    return {
        {"create", false, [](HWND) {}, {kInit}, true},
        {"create_modal", true, [](HWND dialog) { EndDialog(dialog, 1); }, {kInit}, false},
        {"enter_means_the_default_button",
         false,
         [](HWND dialog) { pt::PressEnter(dialog); },
         {kInit, Command(kEndButton)},
         false},
        // A plain button that Tab did not bring the focus to is not the Enter button.
        {"enter_on_a_button_not_reached_by_tab",
         false,
         [](HWND dialog) { pt::PressEnter(GetDlgItem(dialog, kOtherButton)); },
         {kInit, Command(kEndButton)},
         false},
        {"escape",
         false,
         [](HWND dialog) { pt::PressEscape(dialog); },
         {kInit, Command(IDCANCEL)},
         true},
        {"close_box",
         false,
         [](HWND dialog) { pt::RequestClose(dialog); },
         {kInit, kClose, Command(IDCANCEL)},
         true},
        {"close_box_modal",
         true,
         [](HWND dialog) {
             // RequestClose gives WM_CLOSE, which turns into IDCANCEL; EndDialog then lets the
             // modal loop finish so DialogBoxParamW returns.
             pt::RequestClose(dialog);
             EndDialog(dialog, 1);
         },
         {kInit, kClose, Command(IDCANCEL)},
         false},
        {"click",
         false,
         [](HWND dialog) { pt::Click(GetDlgItem(dialog, kOtherButton)); },
         {kInit, Command(kOtherButton)},
         true},
        {"end_dialog", false, [](HWND dialog) { EndDialog(dialog, 3); }, {kInit}, false},
        {"end_dialog_modal", true, [](HWND dialog) { EndDialog(dialog, 3); }, {kInit}, false},
    };
}

// The message log is shared by every row, so SetUp empties it and each row sees only its own
// messages; TearDown closes modeless dialogs left open.
class MessageSequenceTest : public ::testing::TestWithParam<SequenceCase> {
  protected:
    void SetUp() override {
        RegisterTestDialogs();
        MessageLog().clear();
    }
    void TearDown() override { CloseTestDialogs(); }
};

// Keeps only the given window's messages, in logged order, dropping WM_PAINT and EN_CHANGE
// commands, whose count no row states.
std::vector<Heard> HeardBy(HWND dialog) {
    std::vector<Heard> heard;
    for (const LoggedMessage& logged : MessageLog()) {
        if (logged.window != dialog || logged.message == WM_PAINT ||
            (logged.message == WM_COMMAND && HIWORD(logged.wParam) == EN_CHANGE)) {
            continue;
        }
        heard.push_back({logged.message, logged.wParam});
    }
    return heard;
}

TEST_P(MessageSequenceTest, ProcedureHearsExactlyThis) {
    const SequenceCase& row = GetParam();
    HWND dialog = nullptr;
    bool ran = false;
    bool open = false;
    // DialogBoxParamW does not return until the dialog ends, so a modal row's action and its open
    // check run in the callback, inside the modal loop.
    if (row.modal) {
        pt::WhenModalRuns([&](HWND modal) {
            ran = true;
            dialog = modal;
            row.action(modal);
            pt::ProcessEvents();
            open = pt::IsOpen(modal);
        });
        DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kChildDialog), nullptr, TestDialogProc, 0);
    } else {
        dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kModelessDialog), nullptr,
                                    TestDialogProc, 0);
        // Lets WM_INITDIALOG and the showing finish before the action, so they come first in the
        // log.
        pt::ProcessEvents();
        ran = dialog != nullptr;
        row.action(dialog);
        pt::ProcessEvents();
        open = pt::IsOpen(dialog);
    }
    // Without this, a dialog that never came up would compare an empty log and could pass rows by
    // accident.
    ASSERT_TRUE(ran);
    EXPECT_EQ(HeardBy(dialog), row.expected);
    EXPECT_EQ(open, row.openAfterwards);
}

// Row names become test names, so they hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MessageSequenceTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<SequenceCase>& info) {
                             return info.param.name;
                         });

}  // namespace
