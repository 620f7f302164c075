// The table of dialog behaviours under Windows' own dialog manager (here Wine's): the focus
// when a dialog opens, Enter, Escape and Tab, modality and the owner's state.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/support/dialog_behaviours.h"
#include "tests/support/worked_example.h"
#include "tests/windows/other_process.h"

namespace {

using windows_test::ClickAndWait;
using windows_test::ClickLater;
using windows_test::RunningProgram;
using windows_test::TextOf;
using windows_test::Type;
using windows_test::WaitForDialogs;
using windows_test::WaitUntil;

using dialog_behaviours::Behaviour;
using dialog_behaviours::Key;
using dialog_behaviours::Opening;

// The focus belongs to the dialog's thread in the program's own process, so the test thread's
// focus cannot be used. GetGUIThreadInfo asks that thread instead. The result is null when the
// call fails or nothing has the focus.
HWND FocusedWindow(HWND dialog) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info)) {
        return nullptr;
    }
    return info.hwndFocus;
}

// Gives 0 when nothing has the focus, the same value the table uses for a dialog that has gone.
int FocusedId(HWND dialog) {
    HWND focus = FocusedWindow(dialog);
    return focus == nullptr ? 0 : GetDlgCtrlID(focus);
}

// The key is posted, not sent, so it passes through the program's message loop and its dialog-key
// handling, as a real keystroke does. The first lParam holds a repeat count of 1; 0xC0000001 also
// sets the previous-state and transition bits of a release. Key::None would fall through to Tab.
void Press(HWND window, Key key) {
    const WPARAM virtualKey = key == Key::Enter    ? VK_RETURN
                              : key == Key::Escape ? VK_ESCAPE
                                                   : VK_TAB;
    PostMessageW(window, WM_KEYDOWN, virtualKey, 1);
    PostMessageW(window, WM_KEYUP, virtualKey, 0xC0000001);
}

class BehaviourTest : public ::testing::TestWithParam<Behaviour> {};

TEST_P(BehaviourTest, UnderTheSystemDialogManager) {
    const Behaviour& row = GetParam();
    RunningProgram program;
    ASSERT_TRUE(program.started());
    // The form is recognised by holding the net pay field.
    const std::vector<HWND> forms = WaitForDialogs(program.processId(), IDC_NET_PAY, 1);
    ASSERT_EQ(forms.size(), 1u);
    HWND form = forms.front();
    ASSERT_TRUE(WaitUntil([&] { return FocusedId(form) == IDC_EMPLOYEE_NAME; }))
        << "the form starts on the employee's name";

    const Opening opening = dialog_behaviours::OpeningOf(row.dialog);
    HWND dialog = form;
    if (opening.button != 0) {
        // The modal flag from OpeningOf chooses how the button is clicked: ClickLater for modal
        // dialogs, ClickAndWait for the modeless calculator.
        if (opening.modal) {
            ClickLater(form, opening.button);
        } else {
            ClickAndWait(form, opening.button);
        }
        const std::vector<HWND> found =
            WaitForDialogs(program.processId(), opening.controlInDialog, 1);
        ASSERT_EQ(found.size(), 1u) << "the dialog did not open";
        dialog = found.front();
        // The first control that takes the focus has it once the dialog is active.
        WaitUntil([&] { return GetParent(FocusedWindow(dialog)) == dialog; });
    }

    if (row.key != Key::None) {
        // The key goes to whichever control has the focus, as the table's key column describes.
        Press(FocusedWindow(dialog), row.key);
        // A focus of 0 means the key must close the dialog, so the test waits for its window to be
        // destroyed.
        if (row.focusedOnWindows == 0) {
            EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); })) << "the dialog stayed";
        } else {
            // Nothing to wait for when nothing is meant to happen: give the key its time.
            Sleep(500);
        }
    }
    // When the dialog is meant to have closed, there is nothing left to inspect.
    if (row.focusedOnWindows != 0) {
        EXPECT_TRUE(IsWindow(dialog) && IsWindowVisible(dialog)) << "the dialog is open";
        EXPECT_EQ(FocusedId(dialog), row.focusedOnWindows);
    }
    // For example, the help row expects the form disabled by its modal owner, while the exit
    // question, which has no owner, leaves it enabled.
    EXPECT_EQ(IsWindowEnabled(form) != FALSE, row.formEnabled);
}

// Each instance takes its row's name, so a failure names the behaviour.
INSTANTIATE_TEST_SUITE_P(Dialogs, BehaviourTest,
                         ::testing::ValuesIn(dialog_behaviours::kBehaviours),
                         [](const auto& info) { return std::string(info.param.name); });

class PlacementTest : public ::testing::TestWithParam<dialog_behaviours::Placement> {};

TEST_P(PlacementTest, UnderTheSystemDialogManager) {
    RunningProgram program;
    ASSERT_TRUE(program.started());
    const std::vector<HWND> forms = WaitForDialogs(program.processId(), IDC_NET_PAY, 1);
    ASSERT_EQ(forms.size(), 1u);
    HWND form = forms.front();
    const Opening opening = dialog_behaviours::OpeningOf(GetParam().dialog);
    HWND dialog = form;
    if (opening.button != 0) {
        ClickLater(form, opening.button);
        const std::vector<HWND> found =
            WaitForDialogs(program.processId(), opening.controlInDialog, 1);
        ASSERT_EQ(found.size(), 1u) << "the dialog did not open";
        dialog = found.front();
    }
    RECT place{};
    GetWindowRect(dialog, &place);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // A window off every monitor is measured against the primary one.
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTOPRIMARY), &monitor));
    const RECT work = monitor.rcWork;
    EXPECT_GE(place.left, work.left);
    EXPECT_GE(place.top, work.top);
    // The right and bottom edges are checked only when the dialog fits. A larger one need only
    // keep its top-left corner on the work area.
    if (place.right - place.left <= work.right - work.left) {
        EXPECT_LE(place.right, work.right);
    }
    if (place.bottom - place.top <= work.bottom - work.top) {
        EXPECT_LE(place.bottom, work.bottom);
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, PlacementTest,
                         ::testing::ValuesIn(dialog_behaviours::kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

// Enter in the form's last field presses the default button, calculate.
TEST(FormKeys, EnterInTheLastFieldCalculates) {
    // Fills the worked example by typing, as a user would: day fields 1 to 24 at 8.00 and day 25
    // at 9.30. Then Enter is pressed in the loan instalment field.
    RunningProgram program;
    ASSERT_TRUE(program.started());
    const std::vector<HWND> forms = WaitForDialogs(program.processId(), IDC_NET_PAY, 1);
    ASSERT_EQ(forms.size(), 1u);
    HWND form = forms.front();
    for (const worked_example::Setting& setting : worked_example::kSettings) {
        Type(form, setting.id, setting.text);
    }
    const worked_example::Month& month = worked_example::kMonth;
    for (int day = 1; day <= month.fullDays; ++day) {
        Type(form, WorkedFieldId(day), worked_example::kFullDay);
    }
    Type(form, WorkedFieldId(month.fullDays + 1), month.lastDay);
    Press(GetDlgItem(form, IDC_LOAN_INSTALMENT), Key::Enter);
    // The expected net pay for this month is "2438". On failure, the form's actual text is shown.
    EXPECT_TRUE(WaitUntil([&] { return TextOf(form, IDC_NET_PAY) == month.netPay; }))
        << TextOf(form, IDC_NET_PAY);
}

}  // namespace
