// The calculate command driven through the real form: typed months, read limits, the
// children correction, a fresh form, repeated presses and the reset after a calculation.
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "form_test_support.h"

namespace app_test {
namespace {

using platform_testing::PressEnter;

// How the calculation is set off.
enum class Trigger { ClickCalculate, EnterInField };

// Names a worked month for the test's printout; month carries both the days entered and the
// results expected from them.
struct WorkedExample {
    const char* name;
    worked_example::Month month;
};

// The two worked months run through the form, each under its own test name.
const WorkedExample kWorkedExamples[] = {
    {"OvertimeMonth", worked_example::kMonth},
    {"ShortMonth", worked_example::kShortMonth},
};

// One parameter: a worked month together with the way the calculation is set off, so that each
// month is checked under both triggers.
struct TriggeredExample {
    WorkedExample example;
    Trigger trigger;
};

// Prints the month's name and the trigger, so a failure tells which of the four runs broke.
void PrintTo(const TriggeredExample& param, std::ostream* out) {
    *out << param.example.name
         << (param.trigger == Trigger::ClickCalculate ? ", clicked" : ", Enter in a field");
}

class WorkedExampleTest : public MainFormTest,
                          public ::testing::WithParamInterface<TriggeredExample> {};

TEST_P(WorkedExampleTest, ShowsTheMonthAndKeepsThePayrollResults) {
    // Enters the settings first and the days after them, then sets the calculation off. The
    // pending events are processed before anything is read, so any result that arrives through the
    // event loop is in the fields.
    WithForm([&] {
        const TriggeredExample& param = GetParam();
        const worked_example::Month& month = param.example.month;
        EnterAll(ExampleSettings());
        EnterAll(ExampleDays(month));

        if (param.trigger == Trigger::ClickCalculate) {
            Click(IDC_CALCULATE);
        } else {
            // Enter pressed in the loan instalment field must start the same calculation that the
            // button does.
            PressEnter(Field(IDC_LOAN_INSTALMENT));
        }
        platform_testing::ProcessEvents();

        // Beside the shown texts, the test checks the results the calculation keeps in
        // g_payrollResults; these are doubles, so they are compared within 1e-9 and not for exact
        // equality.
        EXPECT_EQ(Results(), ResultTexts(month));
        EXPECT_EQ(Text(IDC_CHILDREN), "2");
        EXPECT_NEAR(g_payrollResults.employerInsuranceShare, month.employerInsuranceShare, 1e-9);
        EXPECT_NEAR(g_payrollResults.childAllowanceTotal, month.childAllowanceTotal, 1e-9);
    });
}

// Builds the cross product of the worked examples and the triggers: 2 × 2 = 4 cases, each month
// first clicked and then by Enter.
std::vector<TriggeredExample> AllTriggeredExamples() {
    std::vector<TriggeredExample> cases;
    for (const WorkedExample& example : kWorkedExamples) {
        cases.push_back({example, Trigger::ClickCalculate});
        cases.push_back({example, Trigger::EnterInField});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Form, WorkedExampleTest, ::testing::ValuesIn(AllTriggeredExamples()),
                         [](const ::testing::TestParamInfo<TriggeredExample>& info) {
                             // Test names such as OvertimeMonth_Clicked or ShortMonth_Enter; gtest
                             // needs them unique and made only of letters, digits and underscores,
                             // which these are.
                             return std::string(info.param.example.name) +
                                    (info.param.trigger == Trigger::ClickCalculate ? "_Clicked"
                                                                                   : "_Enter");
                         });

// A plain month of 31 days, 8 hours a day at a wage of 80: 10 an hour and no overtime, so the
// regular hours and amount show exactly what was read.
std::vector<FieldInput> PlainMonth() {
    // The settings that every read case starts from. The amount is simply the hours times 10, so a
    // day of 7.30 (seven hours and thirty minutes, which is 7.5 hours) shows 75.
    return {{IDC_DAILY_WAGE, "80"}, {IDC_MONTH_DAYS, "31"}, {IDC_HOURS_PER_DAY, "8"}};
}

// The inputs are entered after PlainMonth, so an input for the same field overrides the plain
// value; the last two members are the regular hours and amount texts expected.
struct ReadCase {
    const char* name;
    std::vector<FieldInput> inputs;  // entered after the plain month
    const char* workHours;
    const char* workAmount;
};

// Some worked cases. "00000007.30" keeps its first nine characters, "00000007.", which read as 7
// hours and give 70. The wage of 25 characters keeps its first 19, which end in 80, so 8 hours
// give 80. In the Persian-digit case, 7.30 plus 0.30 adds up to 8.00 against 8 hours a day. A wage
// of nineteen 9s gives an amount too long to show, so the field is left empty.
const ReadCase kReadCases[] = {
    {"DayOfSevenAndAHalf", {{WorkedFieldId(1), "7.30"}}, "7.30", "75"},
    {"LongDayTextCountsItsFirstNineCharacters",
     {{WorkedFieldId(1), "00000007.30", Entry::Pasted}},
     "7.00",
     "70"},
    {"LongWageCountsItsFirst19Characters",
     {{IDC_DAILY_WAGE, "0000000000000000080999999", Entry::Pasted}, {WorkedFieldId(1), "8.00"}},
     "8.00",
     "80"},
    {"WageInPersianDigits", {{IDC_DAILY_WAGE, "۸۰"}, {WorkedFieldId(1), "8.00"}}, "8.00", "80"},
    {"HoursInPersianDigits",
     {{IDC_HOURS_PER_DAY, "۸"}, {WorkedFieldId(1), "۷.۳۰"}, {WorkedFieldId(2), "۰.۳۰"}},
     "8.00",
     "80"},
    {"AmountLongerThan19CharactersIsShownEmpty",
     {{IDC_DAILY_WAGE, "9999999999999999999", Entry::Pasted}, {WorkedFieldId(1), "8.00"}},
     "8.00",
     ""},
    {"SlashIsTheDecimalMark", {{WorkedFieldId(1), "7/30"}}, "7.30", "75"},
    {"SlashBetweenPersianDigits", {{WorkedFieldId(1), "۷/۳۰"}}, "7.30", "75"},
    {"TextWithoutNumberCountsZero", {{WorkedFieldId(1), "abc", Entry::Pasted}}, "0.00", "0"},
};

void PrintTo(const ReadCase& param, std::ostream* out) {
    *out << param.name;
}

class ReadLimitTest : public MainFormTest, public ::testing::WithParamInterface<ReadCase> {};

// Every case also expects no overtime, because no day in the table goes past the 8 hours a day of
// the plain month.
TEST_P(ReadLimitTest, CountsWhatTheFieldsHold) {
    WithForm([&] {
        EnterAll(PlainMonth());
        EnterAll(GetParam().inputs);
        Click(IDC_CALCULATE);
        EXPECT_EQ(Text(IDC_WORK_HOURS), GetParam().workHours);
        EXPECT_EQ(Text(IDC_WORK_AMOUNT), GetParam().workAmount);
        EXPECT_EQ(Text(IDC_OVERTIME_HOURS), "0.00");
    });
}

INSTANTIATE_TEST_SUITE_P(Form, ReadLimitTest, ::testing::ValuesIn(kReadCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) {
                             return std::string(info.param.name);
                         });

struct ChildrenCase {
    const char* name;
    const char* typed;
    const char* shownAfter;
    double childAllowanceTotal;
};

// At 50 per child, no more than two children are paid, and the field is rewritten with the count
// that was used. Typing 3 or 12 shows 2 and pays 100; typing 1 stays 1 and pays 50.
const ChildrenCase kChildrenCases[] = {
    {"ThreeBecomeTwo", "3", "2", 100},
    {"TwoStayTwo", "2", "2", 100},
    {"OneStaysOne", "1", "1", 50},
    {"ManyBecomeTwo", "12", "2", 100},
};

void PrintTo(const ChildrenCase& param, std::ostream* out) {
    *out << param.name;
}

class ChildrenTest : public MainFormTest, public ::testing::WithParamInterface<ChildrenCase> {};

TEST_P(ChildrenTest, AtMostTwoArePaidAndShown) {
    WithForm([&] {
        EnterAll(PlainMonth());
        EnterAll({{IDC_CHILD_ALLOWANCE, "50"}, {IDC_CHILDREN, GetParam().typed}});
        Click(IDC_CALCULATE);
        EXPECT_EQ(Text(IDC_CHILDREN), GetParam().shownAfter);
        EXPECT_DOUBLE_EQ(g_payrollResults.childAllowanceTotal, GetParam().childAllowanceTotal);
    });
}

INSTANTIATE_TEST_SUITE_P(Form, ChildrenTest, ::testing::ValuesIn(kChildrenCases),
                         [](const ::testing::TestParamInfo<ChildrenCase>& info) {
                             return std::string(info.param.name);
                         });

// Takes the text by value and lowercases it, then searches anywhere in it for "nan" or "inf". This
// catches spellings such as "NaN", "-inf" or "Infinity" without changing the field that was read.
bool ShowsNonNumber(std::string text) {
    for (char& letter : text) {
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

// With nothing entered, the hours, the overtime and both kept results must be exact zeros. Every
// field is scanned, so that no field shows a NaN or an infinity.
TEST_F(MainFormTest, FreshFormCalculatesWithoutShowingNonNumbers) {
    WithForm([&] {
        Click(IDC_CALCULATE);
        EXPECT_EQ(Text(IDC_WORK_HOURS), "0.00");
        EXPECT_EQ(Text(IDC_OVERTIME_HOURS), "0.00");
        EXPECT_EQ(Text(IDC_OVERTIME_AMOUNT), "0");
        for (int id : AllFields()) {
            EXPECT_FALSE(ShowsNonNumber(Text(id))) << "field " << id << ": " << Text(id);
        }
        EXPECT_EQ(g_payrollResults.employerInsuranceShare, 0);
        EXPECT_EQ(g_payrollResults.childAllowanceTotal, 0);
    });
}

// A second press with the same inputs must not build on the first, so the texts and the kept
// results are compared for exact equality.
TEST_F(MainFormTest, CalculatingTwiceGivesTheSameTexts) {
    WithForm([&] {
        EnterAll(ExampleSettings());
        EnterAll(ExampleDays(worked_example::kMonth));
        Click(IDC_CALCULATE);
        const std::vector<std::string> first = Results();
        const PayrollResults firstResults = g_payrollResults;
        Click(IDC_CALCULATE);
        EXPECT_EQ(Results(), first);
        EXPECT_EQ(g_payrollResults.employerInsuranceShare, firstResults.employerInsuranceShare);
        EXPECT_EQ(g_payrollResults.childAllowanceTotal, firstResults.childAllowanceTotal);
    });
}

// A payslip printed after a reset must show nothing of the month before, so both kept results
// go back to zero.
TEST_F(MainFormTest, ResetAfterCalculationEmptiesResultsAndZeroesTheKeptResults) {
    WithForm([&] {
        EnterAll(ExampleSettings());
        EnterAll(ExampleDays(worked_example::kMonth));
        Click(IDC_CALCULATE);
        // These ASSERTs prove the calculation really ran, since empty results after the reset
        // would otherwise prove nothing.
        ASSERT_EQ(Text(IDC_NET_PAY), worked_example::kMonth.netPay);
        ASSERT_EQ(g_payrollResults.childAllowanceTotal, worked_example::kMonth.childAllowanceTotal);
        // Changes all three captions, so that the reset can be seen to put back the form's own
        // captions.
        EnterAll({{IDC_BENEFIT1_LABEL, "bonus"},
                  {IDC_BENEFIT2_LABEL, "gift"},
                  {IDC_DEDUCTION_LABEL, "fine"}});

        Click(IDC_RESET);

        for (int id : kResultFields) {
            EXPECT_EQ(Text(id), "") << "field " << id;
        }
        EXPECT_EQ(Text(IDC_BENEFIT1_LABEL), "بــن مـاهـانـه");
        EXPECT_EQ(Text(IDC_BENEFIT2_LABEL), "پـاداش کـــار");
        EXPECT_EQ(Text(IDC_DEDUCTION_LABEL), "ســـــايـــر");
        // The reset does not only empty the fields: each day field goes back to "0.00" and the
        // children field goes back to "0".
        EXPECT_EQ(Text(WorkedFieldId(1)), "0.00");
        EXPECT_EQ(Text(IDC_CHILDREN), "0");
        EXPECT_EQ(g_payrollResults.employerInsuranceShare, 0);
        EXPECT_EQ(g_payrollResults.childAllowanceTotal, 0);

        // The reset leaves the focus where it is.
        platform_testing::Type(Field(IDC_DAILY_WAGE), "5");
        // Sent straight to the form as a command, so that only the reset itself could move the
        // focus away from the daily wage field that was just typed into.
        SendMessageW(form_, WM_COMMAND, IDC_RESET, 0);
        EXPECT_EQ(platform_testing::ControlId(platform_testing::FocusedControl()), IDC_DAILY_WAGE);
        // The "5" just typed in has been overwritten by the reset's "0".
        EXPECT_EQ(Text(IDC_DAILY_WAGE), "0");
    });
}

}  // namespace
}  // namespace app_test
