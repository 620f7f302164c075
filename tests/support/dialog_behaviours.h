// One table of the dialog behaviours the program relies on, run against both implementations
// of its calls: the Linux layer (tests/dialogs) and Windows' own dialog manager under Wine
// (tests/windows). Where the two differ, the row holds both answers and says why.
#pragma once

#include <ostream>

#include "resources/resource.h"

namespace dialog_behaviours {

enum class Opened { MainForm, DayDialog, Calculator, Help, About, ExitQuestion };
enum class Key { None, Enter, Escape, Tab };

struct Behaviour {
    const char* name;
    Opened dialog;
    Key key;  // pressed where the focus is once the dialog is open
    // The control with the focus afterwards; 0 when the dialog has gone.
    int focusedOnWindows;
    int focusedOnLinux;
    bool formEnabled;  // whether the form still takes input (checked on Windows)
};

inline void PrintTo(const Behaviour& row, std::ostream* out) {
    *out << row.name;
}

// The button of the form that opens each dialog (0 for the form itself), the dialog's
// template, a control by which it is found, and whether it runs modally.
struct Opening {
    int button;
    int templateId;
    int controlInDialog;
    bool modal;
};

inline Opening OpeningOf(Opened dialog) {
    switch (dialog) {
        case Opened::MainForm:
            return {0, IDD_MAIN, IDC_NET_PAY, true};
        case Opened::DayDialog:
            return {IDC_DAY_1, IDD_DAY_TIME, IDC_DAY_TIME_ARRIVAL, true};
        case Opened::Calculator:
            return {IDC_CALCULATOR, IDD_TIME_CALCULATOR, IDC_CALC_ARRIVAL, false};
        case Opened::Help:
            return {IDC_HELP, IDD_HELP, IDC_HELP_CLOSE, true};
        case Opened::About:
            return {IDC_ABOUT, IDD_ABOUT, IDC_ABOUT_CLOSE, true};
        case Opened::ExitQuestion:
            return {IDC_EXIT, IDD_EXIT_CONFIRM, IDC_EXIT_YES, true};
    }
    return {};
}

inline constexpr Behaviour kBehaviours[] = {
    {"MainFormStartsOnTheName", Opened::MainForm, Key::None, IDC_EMPLOYEE_NAME, IDC_EMPLOYEE_NAME,
     true},
    {"EscapeLeavesTheFormOpen", Opened::MainForm, Key::Escape, IDC_EMPLOYEE_NAME, IDC_EMPLOYEE_NAME,
     true},
    {"TabInTheFormMovesToTheNumber", Opened::MainForm, Key::Tab, IDC_EMPLOYEE_NUMBER,
     IDC_EMPLOYEE_NUMBER, true},
    {"DayDialogStartsOnArrival", Opened::DayDialog, Key::None, IDC_DAY_TIME_ARRIVAL,
     IDC_DAY_TIME_ARRIVAL, false},
    {"TabInTheDayDialogMovesToDeparture", Opened::DayDialog, Key::Tab, IDC_DAY_TIME_DEPARTURE,
     IDC_DAY_TIME_DEPARTURE, false},
    // Escape ends the per-day dialog without writing, so a mistaken click loses nothing.
    {"EscapeClosesTheDayDialog", Opened::DayDialog, Key::Escape, 0, 0, true},
    {"EnterInTheDayDialogComputesAndCloses", Opened::DayDialog, Key::Enter, 0, 0, true},
    {"CalculatorStartsOnArrival", Opened::Calculator, Key::None, IDC_CALC_ARRIVAL, IDC_CALC_ARRIVAL,
     true},
    // The program's only message loop is the form's modal one, which handles dialog keys for
    // the modal dialog alone; the program's message filter gives a calculator its own.
    {"TabInACalculatorMovesToDeparture", Opened::Calculator, Key::Tab, IDC_CALC_DEPARTURE,
     IDC_CALC_DEPARTURE, true},
    {"EscapeLeavesACalculatorOpen", Opened::Calculator, Key::Escape, IDC_CALC_ARRIVAL,
     IDC_CALC_ARRIVAL, true},
    {"HelpStartsOnItsButton", Opened::Help, Key::None, IDC_HELP_CLOSE, IDC_HELP_CLOSE, false},
    {"EscapeLeavesHelpOpen", Opened::Help, Key::Escape, IDC_HELP_CLOSE, IDC_HELP_CLOSE, false},
    {"AboutStartsOnItsButton", Opened::About, Key::None, IDC_ABOUT_CLOSE, IDC_ABOUT_CLOSE, false},
    // Help and about have no default button, and the button that has the focus when they open
    // is not made one: Enter is the OK command, which neither handles, so both stay open.
    {"EnterLeavesHelpOpen", Opened::Help, Key::Enter, IDC_HELP_CLOSE, IDC_HELP_CLOSE, false},
    {"EnterLeavesAboutOpen", Opened::About, Key::Enter, IDC_ABOUT_CLOSE, IDC_ABOUT_CLOSE, false},
    // The exit question has no owner: the form stays usable while it is asked.
    {"ExitQuestionStartsOnYes", Opened::ExitQuestion, Key::None, IDC_EXIT_YES, IDC_EXIT_YES, true},
    {"EscapeLeavesTheExitQuestionOpen", Opened::ExitQuestion, Key::Escape, IDC_EXIT_YES,
     IDC_EXIT_YES, true},
};

// Every dialog opens on the screen's work area, where the system's dialog manager keeps it; one
// larger than the work area keeps its top-left corner on it.
struct Placement {
    const char* name;
    Opened dialog;
};

inline void PrintTo(const Placement& row, std::ostream* out) {
    *out << row.name;
}

inline constexpr Placement kPlacements[] = {
    {"MainFormOnScreen", Opened::MainForm},     {"DayDialogOnScreen", Opened::DayDialog},
    {"CalculatorOnScreen", Opened::Calculator}, {"HelpOnScreen", Opened::Help},
    {"AboutOnScreen", Opened::About},           {"ExitQuestionOnScreen", Opened::ExitQuestion},
};

// Fields of the user's own words (the name and the three captions) read right to left as a
// whole, as they do on paper: in "علی Ali" the Latin word stands left of the Persian one. The
// templates give them WS_EX_RTLREADING for Windows' edit control; Wine's edit control lays
// them out left to right all the same, so only the Linux tests run these rows.
struct FieldDirection {
    const char* name;
    int id;
};

inline void PrintTo(const FieldDirection& row, std::ostream* out) {
    *out << row.name;
}

// Three Persian letters, a blank and three Latin ones; a character inside each word.
inline constexpr wchar_t kMixedName[] = L"\u0639\u0644\u06CC Ali";
inline constexpr int kInsidePersianWord = 1;
inline constexpr int kInsideLatinWord = 5;

inline constexpr FieldDirection kFieldDirections[] = {
    {"NameReadsRightToLeft", IDC_EMPLOYEE_NAME},
    {"FirstBenefitCaptionReadsRightToLeft", IDC_BENEFIT1_LABEL},
    {"SecondBenefitCaptionReadsRightToLeft", IDC_BENEFIT2_LABEL},
    {"DeductionCaptionReadsRightToLeft", IDC_DEDUCTION_LABEL},
};

}  // namespace dialog_behaviours
