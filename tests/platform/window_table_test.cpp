// The window table: handles of destroyed windows stay dead however often the memory of their
// widgets is used again, and calls on a handle or control that names nothing are logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/testing.h"
#include "platform/win32.h"
#include "tests/platform/handle_warnings.h"
#include "tests/platform/test_dialogs.h"

namespace pt = platform_testing;

namespace {

constexpr int kRounds = 10000;
class WindowTableTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTestDialogs();
        MessageLog().clear();
    }
    void TearDown() override {
        for (int id : {kFieldsDialog, kChildDialog, kModelessDialog}) {
            for (HWND dialog : pt::OpenDialogs(id)) {
                DestroyWindow(dialog);
            }
        }
        pt::ProcessEvents();
    }
};

struct LiveTexts {
    HWND window;
    std::string text;
};

TEST_F(WindowTableTest, StaleHandlesFailAndTouchNoLiveWindow) {
    std::vector<HWND> stale;
    stale.reserve(2 * kRounds);
    for (int round = 0; round < kRounds; ++round) {
        HWND dialog =
            CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kChildDialog), nullptr, TestDialogProc, 0);
        ASSERT_NE(dialog, nullptr);
        HWND button = GetDlgItem(dialog, kEndButton);
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(DestroyWindow(dialog), TRUE);
        // The widgets are freed, so the next round's may take the same memory.
        pt::ProcessEvents();
        stale.push_back(dialog);
        stale.push_back(button);
    }

    // Live windows made after all that, in memory the destroyed ones may have had.
    std::vector<HWND> liveDialogs;
    std::vector<LiveTexts> before;
    for (int index = 0; index < 20; ++index) {
        HWND dialog = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kModelessDialog), nullptr,
                                         TestDialogProc, 0);
        ASSERT_NE(dialog, nullptr);
        liveDialogs.push_back(dialog);
        for (HWND window :
             {dialog, GetDlgItem(dialog, kEndButton), GetDlgItem(dialog, kOtherButton)}) {
            before.push_back({window, pt::TextOf(window)});
        }
    }
    pt::ProcessEvents();
    MessageLog().clear();

    HandleWarnings warnings;
    int calls = 0;
    for (HWND handle : stale) {
        char buffer[16] = "unchanged";
        EXPECT_EQ(GetWindowTextA(handle, buffer, sizeof buffer), 0);
        EXPECT_STREQ(buffer, "");
        EXPECT_EQ(SetWindowTextA(handle, "stale"), FALSE);
        EXPECT_EQ(GetDlgItem(handle, kEndButton), nullptr);
        EXPECT_EQ(EndDialog(handle, 7), FALSE);
        EXPECT_EQ(SendMessageW(handle, WM_COMMAND, kEndButton, 0), 0);
        EXPECT_EQ(DestroyWindow(handle), FALSE);
        EXPECT_FALSE(pt::IsOpen(handle));
        EXPECT_EQ(pt::ControlId(handle), 0);
        calls += 6;
    }
    pt::ProcessEvents();
    EXPECT_EQ(warnings.Count(), calls) << "one warning for each call on a stale handle";

    for (const LiveTexts& live : before) {
        EXPECT_EQ(pt::TextOf(live.window), live.text);
    }
    for (HWND dialog : liveDialogs) {
        EXPECT_TRUE(pt::IsOpen(dialog));
    }
    EXPECT_TRUE(MessageLog().empty()) << "no live window heard of the stale calls";
}

// Asking a dialog for a control it does not have (the program asks every dialog whether it is
// a calculator at every key) gives a null handle and logs nothing; the null handle itself then
// fails quietly, as the real calls do.
TEST_F(WindowTableTest, UnknownControlIdentifierIsNullAndQuiet) {
    HWND dialog =
        CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kModelessDialog), nullptr, TestDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    HandleWarnings warnings;
    EXPECT_EQ(GetDlgItem(dialog, 4242), nullptr);
    EXPECT_EQ(SetWindowTextA(GetDlgItem(dialog, 4242), "lost"), FALSE);
    EXPECT_EQ(SetWindowTextA(GetDlgItem(dialog, kEndButton), "found"), TRUE);
    EXPECT_EQ(warnings.Count(), 0);
}

}  // namespace
