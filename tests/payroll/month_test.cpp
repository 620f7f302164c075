// The month's calculation, from the texts of the form's fields to the texts it shows and the
// figures kept for the payslip.
#include "payroll/month.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "payroll/clock.h"
#include "payroll/field_text.h"

namespace {

// Runs of equal day texts, from day 1 on; days not covered hold "0.00".
using DayRuns = std::vector<std::pair<const char*, int>>;

// The texts of the form's fields that take part in a calculation, as a user types them.
struct FormTexts {
    const char* dailyWage = "0";
    const char* children = "0";
    const char* monthDays = "0";
    const char* halfDays = "0";
    const char* holidays = "0";
    const char* hoursPerDay = "0";
    const char* childAllowance = "0";
    const char* housingAllowance = "0";
    const char* benefit1 = "0";
    const char* benefit2 = "0";
    const char* insurancePercent = "0";
    const char* advance = "0";
    const char* loanInstalment = "0";
    const char* otherDeduction = "0";
    DayRuns days = {};
};

MonthInputs ReadForm(const FormTexts& form) {
    MonthInputs inputs;
    inputs.dailyWage = ReadTypedNumber(form.dailyWage, kFieldReadLimit);
    inputs.children = ReadTypedNumber(form.children, kFieldReadLimit);
    inputs.monthDays = ReadTypedNumber(form.monthDays, kFieldReadLimit);
    inputs.halfDays = ReadTypedNumber(form.halfDays, kFieldReadLimit);
    inputs.holidays = ReadTypedNumber(form.holidays, kFieldReadLimit);
    inputs.hoursPerDay = ReadTypedNumber(form.hoursPerDay, kFieldReadLimit);
    inputs.childAllowance = ReadTypedNumber(form.childAllowance, kFieldReadLimit);
    inputs.housingAllowance = ReadTypedNumber(form.housingAllowance, kFieldReadLimit);
    inputs.benefit1 = ReadTypedNumber(form.benefit1, kFieldReadLimit);
    inputs.benefit2 = ReadTypedNumber(form.benefit2, kFieldReadLimit);
    inputs.insurancePercent = ReadTypedNumber(form.insurancePercent, kFieldReadLimit);
    inputs.advance = ReadTypedNumber(form.advance, kFieldReadLimit);
    inputs.loanInstalment = ReadTypedNumber(form.loanInstalment, kFieldReadLimit);
    inputs.otherDeduction = ReadTypedNumber(form.otherDeduction, kFieldReadLimit);
    inputs.worked.fill(ReadTypedNumber("0.00", kDayReadLimit));
    std::size_t day = 0;
    for (const auto& [text, count] : form.days) {
        for (int repeat = 0; repeat < count; ++repeat) {
            inputs.worked.at(day++) = ReadTypedNumber(text, kDayReadLimit);
        }
    }
    return inputs;
}

// The six result texts of the form.
struct ShownTexts {
    std::string workHours;
    std::string workAmount;
    std::string overtimeHours;
    std::string overtimeAmount;
    std::string insuranceAmount;
    std::string netPay;
};

ShownTexts Show(const MonthFigures& figures) {
    return {ClockTimeText(HoursToClock(figures.regularHours)),
            AmountText(figures.regularAmount),
            ClockTimeText(HoursToClock(figures.overtimeHours)),
            AmountText(figures.overtimeAmount),
            AmountText(figures.employeeInsurance),
            AmountText(figures.netPay)};
}

// The settings of the worked examples: 25 expected days of 8 hours at 10 an hour, and 6 days
// off (two half-time days and five holidays).
FormTexts WorkedExampleSettings(DayRuns days) {
    FormTexts form;
    form.dailyWage = "80";
    form.children = "3";
    form.monthDays = "31";
    form.halfDays = "2";
    form.holidays = "5";
    form.hoursPerDay = "8";
    form.childAllowance = "50";
    form.housingAllowance = "110";
    form.benefit1 = "40";
    form.benefit2 = "20";
    form.insurancePercent = "7";
    form.advance = "100";
    form.loanInstalment = "50";
    form.otherDeduction = "0";
    form.days = std::move(days);
    return form;
}

// A month of 25 expected days of 8 hours at 10 an hour, with only the days changing.
FormTexts PlainMonth(const char* monthDays, DayRuns days) {
    FormTexts form;
    form.dailyWage = "80";
    form.hoursPerDay = "8";
    form.monthDays = monthDays;
    form.days = std::move(days);
    return form;
}

FormTexts WithChildren(const char* children) {
    FormTexts form;
    form.hoursPerDay = "8";
    form.childAllowance = "50";
    form.children = children;
    return form;
}

FormTexts WithInsurance(const char* percent) {
    FormTexts form = PlainMonth("25", {{"8.00", 25}});
    form.insurancePercent = percent;
    return form;
}

FormTexts WithDaysOff(const char* monthDays, DayRuns days) {
    FormTexts form = PlainMonth(monthDays, std::move(days));
    form.halfDays = "2";
    form.holidays = "5";
    return form;
}

struct MonthCase {
    const char* name;
    FormTexts form;
    ShownTexts shown;
    double employerInsuranceShare;
    double childAllowanceTotal;
};

const MonthCase kMonthCases[] = {
    {"WorkedExampleWithOvertime",
     WorkedExampleSettings({{"8.00", 24}, {"9.30", 1}}),
     {"200.00", "2480", "1.30", "21", "183", "2438"},
     600.53,
     100},
    {"WorkedExampleWithoutOvertime",
     WorkedExampleSettings({{"8.00", 22}, {"7.30", 1}}),
     {"183.30", "2315", "0.00", "0", "170", "2265"},
     557.75,
     100},
    {"WorkedEqualToExpectedHasNoOvertime",
     PlainMonth("25", {{"8.00", 25}}),
     {"200.00", "2000", "0.00", "0", "0", "2000"},
     0,
     0},
    // Taking the overtime case here would turn the rate times no hours into -0.
    {"WorkedEqualToExpectedWithNegativeWage",
     [] {
         FormTexts form = PlainMonth("25", {{"8.00", 25}});
         form.dailyWage = "-80";
         form.insurancePercent = "7";
         return form;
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
         FormTexts form = PlainMonth("12.55", {{"8.00", 13}, {"3.48", 1}});
         form.dailyWage = "8";
         return form;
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

class MonthTest : public testing::TestWithParam<MonthCase> {};

TEST_P(MonthTest, ShowsTheFiguresAndKeepsThePayrollResults) {
    const MonthCase& row = GetParam();
    const MonthFigures figures = CalculateMonth(ReadForm(row.form));
    const ShownTexts shown = Show(figures);
    EXPECT_EQ(shown.workHours, row.shown.workHours);
    EXPECT_EQ(shown.workAmount, row.shown.workAmount);
    EXPECT_EQ(shown.overtimeHours, row.shown.overtimeHours);
    EXPECT_EQ(shown.overtimeAmount, row.shown.overtimeAmount);
    EXPECT_EQ(shown.insuranceAmount, row.shown.insuranceAmount);
    EXPECT_EQ(shown.netPay, row.shown.netPay);
    EXPECT_DOUBLE_EQ(figures.employerInsuranceShare, row.employerInsuranceShare);
    EXPECT_DOUBLE_EQ(figures.childAllowanceTotal, row.childAllowanceTotal);
}

INSTANTIATE_TEST_SUITE_P(Table, MonthTest, testing::ValuesIn(kMonthCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The figures behind the first worked example, step by step.
TEST(CalculateMonth, WorkedExampleFigures) {
    const MonthFigures figures =
        CalculateMonth(ReadForm(WorkedExampleSettings({{"8.00", 24}, {"9.30", 1}})));
    EXPECT_DOUBLE_EQ(figures.workedHours, 201.5);
    EXPECT_DOUBLE_EQ(figures.paidOffDays, 6);
    EXPECT_DOUBLE_EQ(figures.hourlyRate, 10);
    EXPECT_DOUBLE_EQ(figures.expectedHours, 200);
    EXPECT_DOUBLE_EQ(figures.overtimeHours, 1.5);
    EXPECT_DOUBLE_EQ(figures.regularHours, 200);
    EXPECT_DOUBLE_EQ(figures.regularAmount, 2480);
    EXPECT_DOUBLE_EQ(figures.overtimeAmount, 21);
    EXPECT_DOUBLE_EQ(figures.earnedAmount, 2501);
    EXPECT_DOUBLE_EQ(figures.insurableGross, 2611);
    EXPECT_DOUBLE_EQ(figures.employeeInsurance, 182.77);
    EXPECT_DOUBLE_EQ(figures.employerInsuranceShare, 600.53);
    EXPECT_DOUBLE_EQ(figures.childAllowanceTotal, 100);
    EXPECT_DOUBLE_EQ(figures.netPay, 2438.23);
}

// Months whose figures depend on the order and grouping of every step: another order of the
// net pay's sums, of the overtime rate, of the employer share or of the clock-time conversion,
// or R copied from E, changes the last bits. The expected figures were worked out separately,
// step by step in double precision.
struct ExactCase {
    const char* name;
    MonthInputs inputs;
    MonthFigures figures;
};

const ExactCase kExactCases[] = {
    {"MixedMonthWithOvertime",
     {232.28,
      1.87,
      31.0,
      0.0,
      1.0,
      8.01,
      23.71,
      212.24,
      18.53,
      36.36,
      4.95,
      63.37,
      51.77,
      33.19,
      {9.59,  9.26, 11.5, 8.57,  11.48, 9.5,  8.46, 6.51,  11.47, 6.58, 11.03,
       11.18, 7.42, 8.23, 9.32,  8.17,  6.26, 7.23, 9.06,  6.5,   9.26, 9.17,
       8.16,  8.38, 6.45, 10.27, 7.45,  9.36, 9.51, 11.24, 9.01}},
     {282.63333333333327, 1.0, 28.97463617463617, 240.50000000000003, 240.50000000000003, 7200.68,
      42.13333333333324, 1709.1172058212019, 8909.797205821202, 9122.037205821201,
      451.5408416881495, 2285.070320058211, 44.337700000000005, 8621.394064133052}},
    {"WorkedBeyondTwiceExpected",
     {100.0, 0.0, 2.0, 1.0, 0.0, 9.13, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, {7.37,  10.08, 8.58,
                                                                                10.3,  11.37, 6.38,
                                                                                6.58,  9.16,  10.14,
                                                                                7.45,  9.34,  10.3,
                                                                                9.4,   7.14,  11.09,
                                                                                10.24, 11.0,  11.49,
                                                                                6.1,   10.02, 8.49,
                                                                                6.52,  8.3,   10.46,
                                                                                9.45,  9.25,  11.51,
                                                                                10.28, 7.56,  8.06,
                                                                                6.08}},
     {285.81666666666666, 0.5, 10.849909584086797, 13.825000000000003, 13.824999999999989,
      199.99999999999986, 271.9916666666667, 4131.518987341771, 4331.518987341771,
      4331.518987341771, 0.0, 0.0, 0.0, 4331.518987341771}},
};

void PrintTo(const ExactCase& row, std::ostream* out) {
    *out << row.name;
}

class ExactMonthTest : public testing::TestWithParam<ExactCase> {};

TEST_P(ExactMonthTest, GivesEveryFigureToTheLastBit) {
    const MonthFigures& expected = GetParam().figures;
    const MonthFigures figures = CalculateMonth(GetParam().inputs);
    EXPECT_EQ(figures.workedHours, expected.workedHours);
    EXPECT_EQ(figures.paidOffDays, expected.paidOffDays);
    EXPECT_EQ(figures.hourlyRate, expected.hourlyRate);
    EXPECT_EQ(figures.expectedHours, expected.expectedHours);
    EXPECT_EQ(figures.regularHours, expected.regularHours);
    EXPECT_EQ(figures.regularAmount, expected.regularAmount);
    EXPECT_EQ(figures.overtimeHours, expected.overtimeHours);
    EXPECT_EQ(figures.overtimeAmount, expected.overtimeAmount);
    EXPECT_EQ(figures.earnedAmount, expected.earnedAmount);
    EXPECT_EQ(figures.insurableGross, expected.insurableGross);
    EXPECT_EQ(figures.employeeInsurance, expected.employeeInsurance);
    EXPECT_EQ(figures.employerInsuranceShare, expected.employerInsuranceShare);
    EXPECT_EQ(figures.childAllowanceTotal, expected.childAllowanceTotal);
    EXPECT_EQ(figures.netPay, expected.netPay);
}

INSTANTIATE_TEST_SUITE_P(Table, ExactMonthTest, testing::ValuesIn(kExactCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DayCase {
    const char* name;
    const char* text;
    double hours;
};

const DayCase kDayCases[] = {
    {"SeventyFiveMinutes", "7.75", 8.25},
    {"NegativeDayTakesHoursOff", "-1.30", -1.5},
    {"OneDecimalIsTensOfMinutes", "7.5", 470.0 / 60},
    {"OnlyNineCharactersCount", "00000007.30", 7},
    {"ColonEndsTheNumber", "8:30", 8},
    {"EmptyDay", "", 0},
};

void PrintTo(const DayCase& row, std::ostream* out) {
    *out << row.name;
}

class DayFieldTest : public testing::TestWithParam<DayCase> {};

// Each case puts its text on day 31 beside 8.00 on day 1, since all 31 days always count.
TEST_P(DayFieldTest, CountsTowardsTheWorkedHours) {
    FormTexts form = PlainMonth("25", {{"8.00", 1}, {"0.00", 29}, {GetParam().text, 1}});
    const MonthFigures figures = CalculateMonth(ReadForm(form));
    EXPECT_DOUBLE_EQ(figures.workedHours, 8 + GetParam().hours);
}

INSTANTIATE_TEST_SUITE_P(Table, DayFieldTest, testing::ValuesIn(kDayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With the hours per day at 0 the rate is a division by zero: the hours still show as 0.00 and
// the overtime amount as 0, and neither payroll result picks up the non-finite figures.
TEST(CalculateMonth, FreshlyResetFormHasNoFiniteRate) {
    const MonthFigures figures = CalculateMonth(ReadForm(FormTexts{}));
    const ShownTexts shown = Show(figures);
    EXPECT_EQ(shown.workHours, "0.00");
    EXPECT_EQ(shown.overtimeHours, "0.00");
    EXPECT_EQ(shown.overtimeAmount, "0");
    EXPECT_FALSE(std::isfinite(figures.regularAmount));
    EXPECT_FALSE(std::isfinite(figures.employeeInsurance));
    EXPECT_FALSE(std::isfinite(figures.netPay));
    EXPECT_EQ(figures.employerInsuranceShare, 0);
    EXPECT_EQ(figures.childAllowanceTotal, 0);
}

// A worked total or an expected total that is not a number fits neither comparison.
TEST(CalculateMonth, NotANumberLeavesHoursAndAmountsAtZero) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();

    MonthInputs nanDay = ReadForm(PlainMonth("25", {{"8.00", 3}}));
    nanDay.worked[4] = nan;
    MonthInputs infiniteDay = ReadForm(PlainMonth("25", {{"8.00", 3}}));
    infiniteDay.worked[30] = infinity;
    MonthInputs nanMonthDays = ReadForm(PlainMonth("25", {{"8.00", 3}}));
    nanMonthDays.monthDays = nan;

    for (const MonthInputs& inputs : {nanDay, infiniteDay, nanMonthDays}) {
        const MonthFigures figures = CalculateMonth(inputs);
        EXPECT_EQ(figures.regularHours, 0);
        EXPECT_EQ(figures.regularAmount, 0);
        EXPECT_EQ(figures.overtimeHours, 0);
        EXPECT_EQ(figures.overtimeAmount, 0);
        EXPECT_EQ(figures.netPay, 0);
    }
}

TEST(CalculateMonth, InsuranceNotANumberLeavesNoEmployerShare) {
    MonthInputs inputs = ReadForm(PlainMonth("25", {{"8.00", 25}}));
    inputs.insurancePercent = std::numeric_limits<double>::quiet_NaN();
    const MonthFigures figures = CalculateMonth(inputs);
    EXPECT_TRUE(std::isnan(figures.employeeInsurance));
    EXPECT_EQ(figures.employerInsuranceShare, 0);
}

TEST(CalculateMonth, SameInputsGiveTheSameFigures) {
    const MonthInputs inputs = ReadForm(WorkedExampleSettings({{"8.00", 24}, {"9.30", 1}}));
    const MonthFigures first = CalculateMonth(inputs);
    const MonthFigures second = CalculateMonth(inputs);
    EXPECT_EQ(Show(first).netPay, Show(second).netPay);
    EXPECT_EQ(first.netPay, second.netPay);
    EXPECT_EQ(first.employerInsuranceShare, second.employerInsuranceShare);
    EXPECT_EQ(first.childAllowanceTotal, second.childAllowanceTotal);
}

}  // namespace
