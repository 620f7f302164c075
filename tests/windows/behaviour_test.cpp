// How the program's dialogs behave under Windows' own dialog manager (here Wine's): the focus
// when a dialog opens, Enter, Escape and Tab, modality and the owner's state. Each row is a
// behaviour the Linux layer's tests assert for the same dialog; where Windows differs, the row
// says so and why.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "resources/resource.h"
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

enum class Opened { MainForm, DayDialog, Calculator, Help, About, ExitQuestion };
enum class Key { None, Enter, Escape, Tab };

struct BehaviourCase {
    const char* name;
    Opened dialog;
    Key key;           // pressed where the focus is once the dialog is open
    int focusedAfter;  // the control with the focus afterwards; 0 when the dialog is gone
    bool formEnabled;  // whether the form still takes input
};

void PrintTo(const BehaviourCase& row, std::ostream* out) {
    *out << row.name;
}

// The button that opens each dialog, and a control by which the dialog is found.
struct Opening {
    int button;
    int controlInDialog;
    bool modal;
};

Opening OpeningOf(Opened dialog) {
    switch (dialog) {
        case Opened::MainForm:
            return {0, IDC_NET_PAY, false};
        case Opened::DayDialog:
            return {IDC_DAY_1, IDC_DAY_TIME_ARRIVAL, true};
        case Opened::Calculator:
            return {IDC_CALCULATOR, IDC_CALC_ARRIVAL, false};
        case Opened::Help:
            return {IDC_HELP, IDC_HELP_CLOSE, true};
        case Opened::About:
            return {IDC_ABOUT, IDC_ABOUT_CLOSE, true};
        case Opened::ExitQuestion:
            return {IDC_EXIT, IDC_EXIT_YES, true};
    }
    return {};
}

HWND FocusedWindow(HWND dialog) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info)) {
        return nullptr;
    }
    return info.hwndFocus;
}

int FocusedId(HWND dialog) {
    HWND focus = FocusedWindow(dialog);
    return focus == nullptr ? 0 : GetDlgCtrlID(focus);
}

void Press(HWND window, Key key) {
    const WPARAM virtualKey = key == Key::Enter    ? VK_RETURN
                              : key == Key::Escape ? VK_ESCAPE
                                                   : VK_TAB;
    PostMessageW(window, WM_KEYDOWN, virtualKey, 1);
    PostMessageW(window, WM_KEYUP, virtualKey, 0xC0000001);
}

class BehaviourTest : public ::testing::TestWithParam<BehaviourCase> {};

TEST_P(BehaviourTest, UnderTheSystemDialogManager) {
    const BehaviourCase& row = GetParam();
    RunningProgram program;
    ASSERT_TRUE(program.started());
    const std::vector<HWND> forms = WaitForDialogs(program.processId(), IDC_NET_PAY, 1);
    ASSERT_EQ(forms.size(), 1u);
    HWND form = forms.front();
    ASSERT_TRUE(WaitUntil([&] { return FocusedId(form) == IDC_EMPLOYEE_NAME; }))
        << "the form starts on the employee's name";

    const Opening opening = OpeningOf(row.dialog);
    HWND dialog = form;
    if (opening.button != 0) {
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
        Press(FocusedWindow(dialog), row.key);
        if (row.focusedAfter == 0) {
            EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); })) << "the dialog stayed";
        } else {
            // Nothing to wait for when nothing is meant to happen: give the key its time.
            Sleep(500);
        }
    }
    if (row.focusedAfter != 0) {
        EXPECT_TRUE(IsWindow(dialog) && IsWindowVisible(dialog)) << "the dialog is open";
        EXPECT_EQ(FocusedId(dialog), row.focusedAfter);
    }
    EXPECT_EQ(IsWindowEnabled(form) != FALSE, row.formEnabled);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, BehaviourTest,
    ::testing::Values(
        BehaviourCase{"MainFormStartsOnTheName", Opened::MainForm, Key::None, IDC_EMPLOYEE_NAME,
                      true},
        BehaviourCase{"EscapeLeavesTheFormOpen", Opened::MainForm, Key::Escape, IDC_EMPLOYEE_NAME,
                      true},
        BehaviourCase{"TabInTheFormMovesToTheNumber", Opened::MainForm, Key::Tab,
                      IDC_EMPLOYEE_NUMBER, true},
        BehaviourCase{"DayDialogStartsOnArrival", Opened::DayDialog, Key::None,
                      IDC_DAY_TIME_ARRIVAL, false},
        BehaviourCase{"EscapeLeavesTheDayDialogOpen", Opened::DayDialog, Key::Escape,
                      IDC_DAY_TIME_ARRIVAL, false},
        BehaviourCase{"EnterInTheDayDialogComputesAndCloses", Opened::DayDialog, Key::Enter, 0,
                      true},
        BehaviourCase{"CalculatorStartsOnArrival", Opened::Calculator, Key::None, IDC_CALC_ARRIVAL,
                      true},
        // The program's only message loop is the form's modal one, and the system's modal loop
        // runs dialog keys for the modal dialog alone: in a calculator Tab is a plain key of the
        // field. The Linux layer moves the focus to the departure field.
        BehaviourCase{"TabInACalculatorStaysInTheField", Opened::Calculator, Key::Tab,
                      IDC_CALC_ARRIVAL, true},
        BehaviourCase{"EscapeLeavesACalculatorOpen", Opened::Calculator, Key::Escape,
                      IDC_CALC_ARRIVAL, true},
        BehaviourCase{"HelpStartsOnItsButton", Opened::Help, Key::None, IDC_HELP_CLOSE, false},
        BehaviourCase{"EscapeLeavesHelpOpen", Opened::Help, Key::Escape, IDC_HELP_CLOSE, false},
        BehaviourCase{"AboutStartsOnItsButton", Opened::About, Key::None, IDC_ABOUT_CLOSE, false},
        // The exit question has no owner: the form stays usable while it is asked.
        BehaviourCase{"ExitQuestionStartsOnYes", Opened::ExitQuestion, Key::None, IDC_EXIT_YES,
                      true},
        BehaviourCase{"EscapeLeavesTheExitQuestionOpen", Opened::ExitQuestion, Key::Escape,
                      IDC_EXIT_YES, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Enter in the form's last field presses the default button, calculate.
TEST(FormKeys, EnterInTheLastFieldCalculates) {
    RunningProgram program;
    ASSERT_TRUE(program.started());
    const std::vector<HWND> forms = WaitForDialogs(program.processId(), IDC_NET_PAY, 1);
    ASSERT_EQ(forms.size(), 1u);
    HWND form = forms.front();
    for (const worked_example::Setting& setting : worked_example::kSettings) {
        Type(form, setting.id, setting.text);
    }
    for (int day = 1; day <= 24; ++day) {
        Type(form, IDC_WORKED_1 + day - 1, "8.00");
    }
    Type(form, IDC_WORKED_1 + 24, "9.30");
    Press(GetDlgItem(form, IDC_LOAN_INSTALMENT), Key::Enter);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(form, IDC_NET_PAY) == "2438"; }))
        << TextOf(form, IDC_NET_PAY);
}

}  // namespace
