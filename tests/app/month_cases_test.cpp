// The month's rules through the real form: field texts typed in, the calculate button, and the
// six texts and two payroll results the calculation leaves. The worked example itself is in
// calculate_test.cpp.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "form_test_support.h"

namespace app_test {
namespace {

// Runs of equal day texts, from day 1 on; days not covered keep the reset's 0.00.
using DayRuns = std::vector<std::pair<const char*, int>>;

// The texts of the fields the case sets; every other field keeps the reset's text ("0" for
// the numbers). Pasted, so that a sign or a point reaches a digits-only field as it would from
// another program.
struct MonthTexts {
    std::vector<std::pair<int, const char*>> fields;
    DayRuns days;
};

std::vector<FieldInput> Inputs(const MonthTexts& month) {
    std::vector<FieldInput> inputs;
    for (const auto& [id, text] : month.fields) {
        inputs.push_back({id, text, Entry::Pasted});
    }
    int day = 1;
    for (const auto& [text, count] : month.days) {
        for (int repeat = 0; repeat < count; ++repeat) {
            inputs.push_back({WorkedFieldId(day++), text, Entry::Pasted});
        }
    }
    return inputs;
}

// A month of 25 expected days of 8 hours at 10 an hour, with only the days changing.
MonthTexts PlainMonth(const char* monthDays, DayRuns days) {
    return {{{IDC_DAILY_WAGE, "80"}, {IDC_HOURS_PER_DAY, "8"}, {IDC_MONTH_DAYS, monthDays}},
            std::move(days)};
}

MonthTexts WithChildren(const char* children) {
    return {{{IDC_HOURS_PER_DAY, "8"}, {IDC_CHILD_ALLOWANCE, "50"}, {IDC_CHILDREN, children}}, {}};
}

MonthTexts WithInsurance(const char* percent) {
    MonthTexts month = PlainMonth("25", {{"8.00", 25}});
    month.fields.emplace_back(IDC_INSURANCE_PERCENT, percent);
    return month;
}

MonthTexts WithDaysOff(const char* monthDays, DayRuns days) {
    MonthTexts month = PlainMonth(monthDays, std::move(days));
    month.fields.emplace_back(IDC_HALF_DAYS, "2");
    month.fields.emplace_back(IDC_HOLIDAYS, "5");
    return month;
}

struct MonthCase {
    const char* name;
    MonthTexts month;
    std::vector<std::string> results;  // in the order of kResultFields
    double employerInsuranceShare;
    double childAllowanceTotal;
};

const MonthCase kMonthCases[] = {
    {"WorkedEqualToExpectedHasNoOvertime",
     PlainMonth("25", {{"8.00", 25}}),
     {"200.00", "2000", "0.00", "0", "0", "2000"},
     0,
     0},
    // Taking the overtime case here would turn the rate times no hours into -0.
    {"WorkedEqualToExpectedWithNegativeWage",
     [] {
         MonthTexts month = PlainMonth("25", {{"8.00", 25}});
         month.fields.emplace_back(IDC_DAILY_WAGE, "-80");
         month.fields.emplace_back(IDC_INSURANCE_PERCENT, "7");
         return month;
     }(),
     {"200.00", "-2000", "0.00", "0", "-140", "-1860"},
     0,
     0},
    {"OneMinuteBeyondExpectedIsOvertime",
     PlainMonth("25", {{"8.00", 24}, {"8.01", 1}}),
     {"200.00", "2000", "0.01", "0", "0", "2000"},
     0,
     0},
    {"DaysOffPaidWithoutOvertime",
     WithDaysOff("31", {}),
     {"0.00", "480", "0.00", "0", "0", "480"},
     0,
     0},
    {"DaysOffPaidWithOvertime",
     WithDaysOff("31", {{"8.00", 25}, {"1.00", 1}}),
     {"200.00", "2480", "1.00", "14", "0", "2494"},
     0,
     0},
    {"NoMonthDaysMakesEveryHourOvertime",
     PlainMonth("0", {{"8.00", 3}}),
     {"0.00", "0", "24.00", "336", "0", "336"},
     0,
     0},
    {"EmptyMonthDaysMakesEveryHourOvertime",
     PlainMonth("", {{"8.00", 3}}),
     {"0.00", "0", "24.00", "336", "0", "336"},
     0,
     0},
    {"NoMonthDaysWithDaysOffExpectsNegativeHours",
     WithDaysOff("0", {}),
     {"-48.00", "0", "48.00", "672", "0", "672"},
     0,
     0},
    {"ThreeChildrenArePaidAsTwo",
     WithChildren("3"),
     {"0.00", "0", "0.00", "0", "0", "100"},
     0,
     100},
    {"TwoChildren", WithChildren("2"), {"0.00", "0", "0.00", "0", "0", "100"}, 0, 100},
    {"FractionalChildren", WithChildren("1.5"), {"0.00", "0", "0.00", "0", "0", "75"}, 0, 75},
    {"NegativeChildrenSubtractAnAllowance",
     WithChildren("-1"),
     {"0.00", "0", "0.00", "0", "0", "-50"},
     0,
     -50},
    {"InsurancePaidByBoth",
     WithInsurance("7"),
     {"200.00", "2000", "0.00", "0", "140", "1860"},
     460,
     0},
    {"NoInsurance", WithInsurance("0"), {"200.00", "2000", "0.00", "0", "0", "2000"}, 0, 0},
    {"NegativeInsuranceIsAddedBack",
     WithInsurance("-7"),
     {"200.00", "2000", "0.00", "0", "-140", "2140"},
     0,
     0},
    // A regular amount of 100.4 and an overtime amount of 10.36 show as 100 and 10, yet the
    // net pay is their unrounded sum 110.76, rounded once.
    {"NetPayIsRoundedOnce",
     [] {
         MonthTexts month = PlainMonth("12.55", {{"8.00", 13}, {"3.48", 1}});
         month.fields.emplace_back(IDC_DAILY_WAGE, "8");
         return month;
     }(),
     {"100.24", "100", "7.24", "10", "0", "111"},
     0,
     0},
    {"RegularHoursNotCarriedIntoTheHour",
     PlainMonth("25", {{"7.5994", 1}}),
     {"7.60", "80", "0.00", "0", "0", "80"},
     0,
     0},
};

void PrintTo(const MonthCase& row, std::ostream* out) {
    *out << row.name;
}

class MonthCaseTest : public MainFormTest, public ::testing::WithParamInterface<MonthCase> {};

TEST_P(MonthCaseTest, ShowsTheFiguresAndKeepsThePayrollResults) {
    WithForm([&] {
        const MonthCase& row = GetParam();
        EnterAll(Inputs(row.month));
        Click(IDC_CALCULATE);
        EXPECT_EQ(Results(), row.results);
        EXPECT_DOUBLE_EQ(g_payrollResults.employerInsuranceShare, row.employerInsuranceShare);
        EXPECT_DOUBLE_EQ(g_payrollResults.childAllowanceTotal, row.childAllowanceTotal);
    });
}

INSTANTIATE_TEST_SUITE_P(Form, MonthCaseTest, ::testing::ValuesIn(kMonthCases),
                         [](const ::testing::TestParamInfo<MonthCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace app_test
