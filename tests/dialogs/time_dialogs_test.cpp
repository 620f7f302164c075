// The per-day dialog and the free-standing calculator, driven through their real windows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "dialog_test_support.h"
#include "dialogs/dialogs.h"
#include "platform/testing/testing.h"
#include "resources/resource.h"
#include "resources/templates.h"
#include "tests/support/worked_example.h"

namespace {

using dialog_tests::ClickButton;
using dialog_tests::IsOpenDialog;
using dialog_tests::Retype;
using dialog_tests::RunMainForm;
using dialog_tests::TextOf;
using dialog_tests::WhenModalRunsThenEnd;
namespace pt = platform_testing;

// Fixture for every test in this file. TearDown clears the modal actions a test registered and
// destroys any calculator still open, so counts from OpenDialogs in the next test start from none.
class TimeDialogs : public testing::Test {
  protected:
    // Runs once, before the suite's first test, so it comes ahead of any dialog being created from
    // a resource id.
    static void SetUpTestSuite() { RegisterProgramResources(); }
    void TearDown() override {
        // Clears modal actions first, so an action this test set up but never used cannot fire in
        // a later test's dialog.
        pt::ClearModalActions();
        // Calculators from OpenCalculator have no owner and would outlive the test; destroying
        // each one keeps checks such as exactly three open calculators exact in the next test.
        for (HWND calculator : pt::OpenDialogs(IDD_TIME_CALCULATOR)) {
            DestroyWindow(calculator);
        }
        // Lets the messages produced by the destruction be handled before the next test begins.
        pt::ProcessEvents();
    }

    // A free-standing calculator of its own, without the main form.
    static HWND OpenCalculator() {
        // Modeless creation with no owner window and an init parameter of 0. It returns at once,
        // with null on failure, which every caller checks with ASSERT_NE.
        HWND calculator = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_TIME_CALCULATOR),
                                             nullptr, TimeCalculatorProc, 0);
        // Handles the messages queued during creation before the caller reads fields or focus.
        pt::ProcessEvents();
        return calculator;
    }
};

// The free-standing calculator.

struct CalculatorCase {
    // Becomes the gtest parameter name, so each row's name must be unique and made only of
    // letters, digits and underscores.
    const char* name;
    const char* arrival;    // as typed; empty means the field is cleared
    const char* departure;  // as typed
    const char* result;     // as shown
};

// Every row is typed into a fresh calculator and computed with its button.
const CalculatorCase kCalculatorCases[] = {
    {"FewerMinutesBorrowsAnHour", "8.30", "17.15", "8.45"},
    {"FewerMinutesQuarterPast", "7.45", "16.15", "8.30"},
    {"FewerMinutesTwentyPast", "7.50", "12.20", "4.30"},
    {"MoreMinutesSubtractsDirectly", "8.15", "16.45", "8.30"},
    {"SameMinutesOnTheHour", "9.00", "17.00", "8.00"},
    {"SameMinutesAtHalfPast", "8.30", "17.30", "9.00"},
    {"OneDecimalIsFiftyMinutes", "8.5", "17", "8.10"},
    {"InitialZeroTexts", "0.00", "0.00", "0.00"},
    {"BothEmpty", "", "", "0.00"},
    {"SameMinuteDigitsFourPast", "0.04", "8.04", "8.00"},
    {"OverMidnightFewerMinutes", "22.30", "6.15", "-16.55"},
    {"OverMidnightMoreMinutes", "22.15", "6.30", "-15.85"},
    {"OverMidnightSameMinutes", "22.00", "6.00", "-16.00"},
    {"OneMinuteEarlier", "13.05", "13.04", "-0.41"},
    {"EmptyDepartureCountsAsZero", "8.30", "", "-8.70"},
    {"SeventyFiveMinutesAccepted", "8.75", "17.00", "7.85"},
    {"OnlyNineCharactersCount", "8.30", "17.150000001", "8.45"},
    {"ColonEndsTheNumber", "8:30", "17:15", "9.00"},
    {"SinglePrecisionShows", "0", "999999.99", "1000000.00"},
    {"PersianDigits", "۸.۳۰", "۱۷.۱۵", "8.45"},
    {"ArabicIndicDigitsAndSeparator", "٨٫٣٠", "١٧٫١٥", "8.45"},
    {"SlashBetweenDigitsIsTheDecimalMark", "8/30", "17/15", "8.45"},
    {"SlashBetweenPersianDigits", "۸/۳۰", "۱۷/۱۵", "8.45"},
    {"InfiniteDifferenceShowsNothing", "0", "1e39", ""},
    {"DifferenceTooLongForAFieldShowsNothing", "0", "3e38", ""},
    {"NotANumberShowsNothing", "nan", "8.00", ""},
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const CalculatorCase& row, std::ostream* out) {
    *out << row.name;
}

// Inherits the fixture, so a row that fails early still has its calculator destroyed in TearDown.
class CalculatorTable : public TimeDialogs, public testing::WithParamInterface<CalculatorCase> {};

TEST_P(CalculatorTable, TypedTimesGiveTheResultText) {
    const CalculatorCase& row = GetParam();
    HWND calculator = OpenCalculator();
    ASSERT_NE(calculator, nullptr);

    // Each row gets its own calculator from OpenCalculator, so no earlier row's text or result can
    // leak in.
    Retype(calculator, IDC_CALC_ARRIVAL, row.arrival);
    Retype(calculator, IDC_CALC_DEPARTURE, row.departure);
    // The shown text is captured after typing and compared after computing, so the check is only
    // that computing leaves both fields unchanged.
    const std::string arrivalShown = TextOf(calculator, IDC_CALC_ARRIVAL);
    const std::string departureShown = TextOf(calculator, IDC_CALC_DEPARTURE);
    ClickButton(calculator, IDC_COMPUTE);

    // The rows read hours.minutes as decimals and borrow an hour when the departure has fewer
    // minutes. For 8.30 to 17.15, 15 < 30, so the departure becomes 16.75 and 16.75 − 8.30 = 8.45.
    // With more minutes the subtraction is direct: 22.15 to 6.30 gives 6.30 − 22.15 = −15.85. An
    // empty field counts as 0, so 8.30 to empty gives −0.40 − 8.30 = −8.70. Only nine characters
    // are read: "17.150000001" counts as 17.15.
    EXPECT_EQ(TextOf(calculator, IDC_CALC_RESULT), row.result);
    // Only reading the times as numbers changes them; the fields keep what was typed.
    EXPECT_EQ(TextOf(calculator, IDC_CALC_ARRIVAL), arrivalShown);
    EXPECT_EQ(TextOf(calculator, IDC_CALC_DEPARTURE), departureShown);
    // The close button is the way out here; the calculator must then no longer count as an open
    // dialog.
    ClickButton(calculator, IDC_CALC_CLOSE);
    pt::ProcessEvents();
    EXPECT_FALSE(IsOpenDialog(IDD_TIME_CALCULATOR, calculator));
}

INSTANTIATE_TEST_SUITE_P(Rows, CalculatorTable, testing::ValuesIn(kCalculatorCases),
                         [](const testing::TestParamInfo<CalculatorCase>& info) {
                             return std::string(info.param.name);
                         });

// A fresh calculator shows 0.00 in both times, an empty result and focus in the arrival field.
TEST_F(TimeDialogs, CalculatorStartsWithZeroTimesAndNoResult) {
    HWND calculator = OpenCalculator();
    ASSERT_NE(calculator, nullptr);
    EXPECT_TRUE(pt::IsOpen(calculator));
    EXPECT_EQ(TextOf(calculator, IDC_CALC_ARRIVAL), "0.00");
    EXPECT_EQ(TextOf(calculator, IDC_CALC_DEPARTURE), "0.00");
    EXPECT_EQ(TextOf(calculator, IDC_CALC_RESULT), "");
    EXPECT_EQ(pt::FocusedControl(), GetDlgItem(calculator, IDC_CALC_ARRIVAL));
}

// Tab must reach the departure field next, and Enter there computes without a click: 16.15 has
// fewer minutes than 7.45, so 15.75 − 7.45 = 8.30.
TEST_F(TimeDialogs, TabMovesToTheDepartureAndEnterComputes) {
    HWND calculator = OpenCalculator();
    ASSERT_NE(calculator, nullptr);
    HWND arrival = GetDlgItem(calculator, IDC_CALC_ARRIVAL);
    HWND departure = GetDlgItem(calculator, IDC_CALC_DEPARTURE);

    Retype(calculator, IDC_CALC_ARRIVAL, "7.45");
    pt::PressTab(arrival);
    EXPECT_EQ(pt::FocusedControl(), departure);
    Retype(calculator, IDC_CALC_DEPARTURE, "16.15");
    pt::PressEnter(departure);

    EXPECT_EQ(TextOf(calculator, IDC_CALC_RESULT), "8.30");
}

// A second compute overwrites the first result: 17.30 − 8.30 = 9.00 with equal minutes and no
// borrowing.
TEST_F(TimeDialogs, ComputingAgainReplacesTheResult) {
    HWND calculator = OpenCalculator();
    ASSERT_NE(calculator, nullptr);
    Retype(calculator, IDC_CALC_ARRIVAL, "8.30");
    Retype(calculator, IDC_CALC_DEPARTURE, "17.15");
    ClickButton(calculator, IDC_COMPUTE);
    ASSERT_EQ(TextOf(calculator, IDC_CALC_RESULT), "8.45");

    Retype(calculator, IDC_CALC_DEPARTURE, "17.30");
    ClickButton(calculator, IDC_COMPUTE);
    EXPECT_EQ(TextOf(calculator, IDC_CALC_RESULT), "9.00");
}

// Neither Escape in a field nor a window-manager close request may close this calculator or drop
// typed text.
TEST_F(TimeDialogs, EscapeAndCloseRequestLeaveTheCalculatorOpen) {
    HWND calculator = OpenCalculator();
    ASSERT_NE(calculator, nullptr);
    Retype(calculator, IDC_CALC_ARRIVAL, "8.30");

    pt::PressEscape(GetDlgItem(calculator, IDC_CALC_ARRIVAL));
    pt::RequestClose(calculator);
    pt::ProcessEvents();

    EXPECT_TRUE(IsOpenDialog(IDD_TIME_CALCULATOR, calculator));
    EXPECT_TRUE(pt::IsOpen(calculator));
    EXPECT_EQ(TextOf(calculator, IDC_CALC_ARRIVAL), "8.30");
}

// Calculators opened from the main form.

TEST_F(TimeDialogs, ThreePressesOpenThreeIndependentCalculatorsAtOnePlace) {
    // RunMainForm hands the lambda the live form; an ASSERT inside the lambda returns only from
    // the lambda.
    RunMainForm([](HWND form) {
        for (int press = 0; press < 3; ++press) {
            // Each press must open a new calculator rather than reuse the one already open.
            ClickButton(form, IDC_CALCULATOR);
        }
        pt::ProcessEvents();
        const std::vector<HWND> calculators = pt::OpenDialogs(IDD_TIME_CALCULATOR);
        ASSERT_EQ(calculators.size(), 3u);

        // All three lie exactly over each other, just to the right of the form, or at the
        // screen's right edge where the form leaves no room there.
        const RECT formPlace = pt::GeometryOf(form);
        for (HWND calculator : calculators) {
            const RECT place = pt::GeometryOf(calculator);
            // Every calculator is compared with the first one, so all three share one position.
            EXPECT_EQ(place.left, pt::GeometryOf(calculators[0]).left);
            EXPECT_EQ(place.top, pt::GeometryOf(calculators[0]).top);
            // If there is no room right of the form, the frame must instead end at the work area's
            // right edge.
            EXPECT_TRUE(place.left >= formPlace.right ||
                        pt::FrameOf(calculator).right == pt::WorkAreaOf(calculator).right);
            EXPECT_TRUE(pt::IsOpen(calculator));
        }

        // Computing in the middle calculator must leave the other two at their start state and
        // write nothing into the form's day fields.
        Retype(calculators[1], IDC_CALC_ARRIVAL, "8.30");
        Retype(calculators[1], IDC_CALC_DEPARTURE, "17.15");
        ClickButton(calculators[1], IDC_COMPUTE);
        EXPECT_EQ(TextOf(calculators[1], IDC_CALC_RESULT), "8.45");
        for (HWND other : {calculators[0], calculators[2]}) {
            EXPECT_EQ(TextOf(other, IDC_CALC_ARRIVAL), "0.00");
            EXPECT_EQ(TextOf(other, IDC_CALC_DEPARTURE), "0.00");
            EXPECT_EQ(TextOf(other, IDC_CALC_RESULT), "");
        }
        for (int day = 1; day <= kDayCount; ++day) {
            EXPECT_EQ(TextOf(form, WorkedFieldId(day)), "0.00") << "day " << day;
        }

        Retype(calculators[0], IDC_CALC_ARRIVAL, "9.00");
        Retype(calculators[0], IDC_CALC_DEPARTURE, "17.00");
        ClickButton(calculators[0], IDC_COMPUTE);
        // Only the middle calculator is closed. The vector compare below also fixes the order in
        // which OpenDialogs lists the remaining two.
        ClickButton(calculators[1], IDC_CALC_CLOSE);
        pt::ProcessEvents();

        EXPECT_EQ(pt::OpenDialogs(IDD_TIME_CALCULATOR),
                  (std::vector<HWND>{calculators[0], calculators[2]}));
        EXPECT_EQ(TextOf(calculators[0], IDC_CALC_ARRIVAL), "9.00");
        EXPECT_EQ(TextOf(calculators[0], IDC_CALC_DEPARTURE), "17.00");
        EXPECT_EQ(TextOf(calculators[0], IDC_CALC_RESULT), "8.00");
        EXPECT_EQ(TextOf(calculators[2], IDC_CALC_ARRIVAL), "0.00");
        EXPECT_TRUE(pt::IsOpen(calculators[2]));
    });
    // Calculators go with the form that owns them.
    pt::ProcessEvents();
    // Once RunMainForm returns, the form is gone and the calculators it owns must be gone with it,
    // before TearDown's loop runs.
    EXPECT_TRUE(pt::OpenDialogs(IDD_TIME_CALCULATOR).empty());
}

// The calculator is modeless, so while the form's modal day dialog runs, the calculator must still
// accept typing and compute.
TEST_F(TimeDialogs, CalculatorStaysUsableWhileAModalDialogOfTheFormIsOpen) {
    RunMainForm([](HWND form) {
        ClickButton(form, IDC_CALCULATOR);
        pt::ProcessEvents();
        const std::vector<HWND> calculators = pt::OpenDialogs(IDD_TIME_CALCULATOR);
        ASSERT_EQ(calculators.size(), 1u);
        HWND calculator = calculators[0];

        bool dayDialogRan = false;
        // The action has to be registered before the day button is clicked, since the click runs
        // the modal dialog and returns only after it ends.
        WhenModalRunsThenEnd(IDD_DAY_TIME, [&](HWND dayDialog) {
            dayDialogRan = true;
            Retype(calculator, IDC_CALC_ARRIVAL, "7.50");
            Retype(calculator, IDC_CALC_DEPARTURE, "12.20");
            ClickButton(calculator, IDC_COMPUTE);
            EXPECT_EQ(TextOf(calculator, IDC_CALC_RESULT), "4.30");
            EXPECT_TRUE(IsOpenDialog(IDD_DAY_TIME, dayDialog));
            // Ending the day dialog untouched writes 0.00 to day 3, which the form check below
            // expects, while the calculator keeps its own 4.30.
            ClickButton(dayDialog, IDC_COMPUTE);
        });
        ClickButton(form, DayButtonId(3));
        EXPECT_TRUE(dayDialogRan);
        EXPECT_EQ(TextOf(form, WorkedFieldId(3)), "0.00");
        EXPECT_EQ(TextOf(calculator, IDC_CALC_RESULT), "4.30");
    });
}

// The per-day dialog.

struct DayCase {
    const char* name;
    int day;
};

// Covers the first day, a middle day and day 31, so an off-by-one in the mapping from day to field
// id would show at either end.
const DayCase kDayCases[] = {{"FirstDay", 1}, {"SeventeenthDay", 17}, {"LastDay", 31}};

void PrintTo(const DayCase& row, std::ostream* out) {
    *out << row.name;
}

class DayTable : public TimeDialogs, public testing::WithParamInterface<DayCase> {};

// Computing in a day's dialog writes 8.45 to that day's field only and closes the dialog.
TEST_P(DayTable, ResultLandsInThatDayOnly) {
    const int day = GetParam().day;
    RunMainForm([day](HWND form) {
        bool ran = false;
        WhenModalRunsThenEnd(IDD_DAY_TIME, [&](HWND dialog) {
            ran = true;
            EXPECT_EQ(TextOf(dialog, IDC_DAY_TIME_ARRIVAL), "0.00");
            EXPECT_EQ(TextOf(dialog, IDC_DAY_TIME_DEPARTURE), "0.00");
            // Events are handled before the focus check, so focus set after the dialog opens is
            // already in place.
            pt::ProcessEvents();
            EXPECT_EQ(pt::FocusedControl(), GetDlgItem(dialog, IDC_DAY_TIME_ARRIVAL));
            Retype(dialog, IDC_DAY_TIME_ARRIVAL, "8.30");
            Retype(dialog, IDC_DAY_TIME_DEPARTURE, "17.15");
            ClickButton(dialog, IDC_COMPUTE);
            // Checked inside the action, because the dialog must already be gone once compute has
            // been handled.
            EXPECT_FALSE(IsOpenDialog(IDD_DAY_TIME, dialog));
        });
        ClickButton(form, DayButtonId(day));

        EXPECT_TRUE(ran);
        EXPECT_TRUE(pt::OpenDialogs(IDD_DAY_TIME).empty());
        for (int other = 1; other <= kDayCount; ++other) {
            EXPECT_EQ(TextOf(form, WorkedFieldId(other)), other == day ? "8.45" : "0.00")
                << "day " << other;
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Days, DayTable, testing::ValuesIn(kDayCases),
                         [](const testing::TestParamInfo<DayCase>& info) {
                             return std::string(info.param.name);
                         });

// The dialog opens at 0.00 and not at the day's 7.30, so computing untouched replaces 7.30 with
// 0.00.
TEST_F(TimeDialogs, ComputingWithoutTypingWritesZero) {
    RunMainForm([](HWND form) {
        Retype(form, WorkedFieldId(5), "7.30");
        ASSERT_EQ(TextOf(form, WorkedFieldId(5)), "7.30");
        bool ran = false;
        WhenModalRunsThenEnd(IDD_DAY_TIME, [&](HWND dialog) {
            ran = true;
            // The day's current value is not shown.
            EXPECT_EQ(TextOf(dialog, IDC_DAY_TIME_ARRIVAL), "0.00");
            ClickButton(dialog, IDC_COMPUTE);
        });
        ClickButton(form, DayButtonId(5));
        EXPECT_TRUE(ran);
        EXPECT_EQ(TextOf(form, WorkedFieldId(5)), "0.00");
    });
}

// How the per-day dialog is left without computing.
enum class WayOut { Escape, CloseRequest };

struct WayOutCase {
    const char* name;
    WayOut wayOut;
};

const WayOutCase kWayOutCases[] = {{"Escape", WayOut::Escape},
                                   {"WindowManagerCloseRequest", WayOut::CloseRequest}};

void PrintTo(const WayOutCase& row, std::ostream* out) {
    *out << row.name;
}

class DayDialogWayOut : public TimeDialogs, public testing::WithParamInterface<WayOutCase> {};

// A day button pressed by mistake must cost the day nothing, even after times were typed.
TEST_P(DayDialogWayOut, EndsTheDialogWithoutWritingTheDay) {
    const WayOut wayOut = GetParam().wayOut;
    RunMainForm([wayOut](HWND form) {
        // Day 17 is preset to 8.45, so a write of the typed times (9.00 to 17.00, 8.00) would be
        // visible.
        Retype(form, WorkedFieldId(17), "8.45");
        bool ran = false;
        bool closed = false;
        WhenModalRunsThenEnd(IDD_DAY_TIME, [&](HWND dialog) {
            ran = true;
            Retype(dialog, IDC_DAY_TIME_ARRIVAL, "9.00");
            Retype(dialog, IDC_DAY_TIME_DEPARTURE, "17.00");
            if (wayOut == WayOut::Escape) {
                pt::PressEscape(GetDlgItem(dialog, IDC_DAY_TIME_DEPARTURE));
            } else {
                pt::RequestClose(dialog);
            }
            pt::ProcessEvents();
            // Recorded while still inside the action, right after the way out has been handled, so
            // it reflects that way out alone.
            closed = !IsOpenDialog(IDD_DAY_TIME, dialog) && !pt::IsOpen(dialog);
        });
        ClickButton(form, DayButtonId(17));
        EXPECT_TRUE(ran);
        EXPECT_TRUE(closed);
        EXPECT_TRUE(pt::OpenDialogs(IDD_DAY_TIME).empty());
        // The preset value must survive, and no other day may change.
        EXPECT_EQ(TextOf(form, WorkedFieldId(17)), "8.45");
        for (int other = 1; other <= kDayCount; ++other) {
            if (other != 17) {
                EXPECT_EQ(TextOf(form, WorkedFieldId(other)), "0.00") << "day " << other;
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(WaysOut, DayDialogWayOut, testing::ValuesIn(kWayOutCases),
                         [](const testing::TestParamInfo<WayOutCase>& info) {
                             return std::string(info.param.name);
                         });

// Persian digits with a slash as the decimal mark must give 8.45, the same as the calculator's
// slash row.
TEST_F(TimeDialogs, SlashTimesInThePerDayDialogWriteTheDay) {
    RunMainForm([](HWND form) {
        bool ran = false;
        WhenModalRunsThenEnd(IDD_DAY_TIME, [&](HWND dialog) {
            ran = true;
            Retype(dialog, IDC_DAY_TIME_ARRIVAL, "۸/۳۰");
            Retype(dialog, IDC_DAY_TIME_DEPARTURE, "۱۷/۱۵");
            ClickButton(dialog, IDC_COMPUTE);
        });
        ClickButton(form, DayButtonId(4));
        EXPECT_TRUE(ran);
        EXPECT_EQ(TextOf(form, WorkedFieldId(4)), "8.45");
    });
}

// While the modal day dialog runs, the form's calculator button must open nothing.
TEST_F(TimeDialogs, DayDialogBlocksTheForm) {
    RunMainForm([](HWND form) {
        bool ran = false;
        WhenModalRunsThenEnd(IDD_DAY_TIME, [&](HWND dialog) {
            ran = true;
            ClickButton(form, IDC_CALCULATOR);
            pt::ProcessEvents();
            EXPECT_TRUE(pt::OpenDialogs(IDD_TIME_CALCULATOR).empty());
            // Computing ends the dialog, so the click on day 1 can return.
            ClickButton(dialog, IDC_COMPUTE);
        });
        ClickButton(form, IDC_DAY_1);
        EXPECT_TRUE(ran);
    });
}

// A month filled through the per-day dialog.

void EnterDay(HWND form, int day, const char* arrival, const char* departure) {
    // Captures the two pointers by value; callers pass string literals, which outlive the dialog.
    WhenModalRunsThenEnd(IDD_DAY_TIME, [arrival, departure](HWND dialog) {
        Retype(dialog, IDC_DAY_TIME_ARRIVAL, arrival);
        Retype(dialog, IDC_DAY_TIME_DEPARTURE, departure);
        ClickButton(dialog, IDC_COMPUTE);
    });
    ClickButton(form, DayButtonId(day));
    // Clearing after each day keeps every registered action tied to the one day it was made for.
    pt::ClearModalActions();
}

// Full days are 8.00 to 16.00. The last day, 7.30 to 17.00, borrows an hour: 16.60 − 7.30 = 9.30.
TEST_F(TimeDialogs, MonthFilledDayByDayGivesTheWorkedExample) {
    RunMainForm([](HWND form) {
        const worked_example::Month& month = worked_example::kMonth;
        // Eight hours on the full days, and nine and a half on the last.
        for (int day = 1; day <= month.fullDays; ++day) {
            EnterDay(form, day, "8.00", "16.00");
        }
        EnterDay(form, month.fullDays + 1, "7.30", "17.00");
        for (int day = 1; day <= month.fullDays; ++day) {
            ASSERT_EQ(TextOf(form, WorkedFieldId(day)), worked_example::kFullDay) << "day " << day;
        }
        ASSERT_EQ(TextOf(form, WorkedFieldId(month.fullDays + 1)), month.lastDay);

        // Settings are typed straight into the form's fields before calculating, after all the
        // days are filled.
        for (const worked_example::Setting& setting : worked_example::kSettings) {
            Retype(form, setting.id, setting.text);
        }
        ClickButton(form, IDC_CALCULATE);

        EXPECT_EQ(TextOf(form, IDC_CHILDREN), "2");
        EXPECT_EQ(TextOf(form, IDC_WORK_HOURS), month.workHours);
        EXPECT_EQ(TextOf(form, IDC_WORK_AMOUNT), month.workAmount);
        EXPECT_EQ(TextOf(form, IDC_OVERTIME_HOURS), month.overtimeHours);
        EXPECT_EQ(TextOf(form, IDC_OVERTIME_AMOUNT), month.overtimeAmount);
        EXPECT_EQ(TextOf(form, IDC_INSURANCE_AMOUNT), month.insuranceAmount);
        EXPECT_EQ(TextOf(form, IDC_NET_PAY), month.netPay);
        // Read from g_payrollResults, since these two values have no field; the insurance share is
        // compared within 1e-9 and the child allowance as an exact double.
        EXPECT_NEAR(g_payrollResults.employerInsuranceShare, month.employerInsuranceShare, 1e-9);
        EXPECT_DOUBLE_EQ(g_payrollResults.childAllowanceTotal, month.childAllowanceTotal);
    });
}

// Pictures.

// Saves the form with a calculator beside it; into ZEV_PICTURE_DIR when that is set.
TEST_F(TimeDialogs, PictureOfTheFormWithACalculator) {
    // getenv returns null when the variable is unset, and then the test falls back to gtest's
    // temporary directory.
    const char* folder = std::getenv("ZEV_PICTURE_DIR");
    const std::string directory = folder != nullptr ? folder : testing::TempDir();
    RunMainForm([&](HWND form) {
        ClickButton(form, IDC_CALCULATOR);
        pt::ProcessEvents();
        const std::vector<HWND> calculators = pt::OpenDialogs(IDD_TIME_CALCULATOR);
        ASSERT_EQ(calculators.size(), 1u);
        Retype(calculators[0], IDC_CALC_ARRIVAL, "8.30");
        Retype(calculators[0], IDC_CALC_DEPARTURE, "17.15");
        ClickButton(calculators[0], IDC_COMPUTE);
        // The picture covers the form and the calculator together, after a computed 8.45 is shown.
        EXPECT_TRUE(
            pt::SaveDesktopScreenshot({form, calculators[0]}, directory + "/calculator.png"));
    });
}

}  // namespace
