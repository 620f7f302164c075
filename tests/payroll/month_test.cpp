// The month's calculation on its inputs: the worked example's figures step by step, figures
// exact to the last bit, the day values and the figures that are not numbers. The texts the
// form shows for them are the app tests' (tests/app).
#include "payroll/month.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <ostream>
#include <string>

#include "payroll/field_text.h"
#include "tests/support/worked_example.h"

namespace {

// The worked example's settings and days, each read as the form reads a field's text.
MonthInputs WorkedExampleInputs() {
    MonthInputs inputs;
    for (const worked_example::Setting& setting : worked_example::kSettings) {
        inputs.*setting.input = ReadTypedNumber(setting.text, kFieldReadLimit);
    }
    const worked_example::Month& month = worked_example::kMonth;
    for (int day = 0; day < month.fullDays; ++day) {
        inputs.worked.at(static_cast<std::size_t>(day)) =
            ReadTypedNumber(worked_example::kFullDay, kDayReadLimit);
    }
    inputs.worked.at(static_cast<std::size_t>(month.fullDays)) =
        ReadTypedNumber(month.lastDay, kDayReadLimit);
    return inputs;
}

// 25 expected days of 8 hours at 10 an hour, with the first days at 8 hours.
MonthInputs PlainMonth(int eightHourDays) {
    MonthInputs inputs;
    inputs.dailyWage = 80;
    inputs.hoursPerDay = 8;
    inputs.monthDays = 25;
    for (int day = 0; day < eightHourDays; ++day) {
        inputs.worked.at(static_cast<std::size_t>(day)) = 8;
    }
    return inputs;
}

// The figures behind the worked example, step by step.
TEST(CalculateMonth, WorkedExampleFigures) {
    const MonthFigures figures = CalculateMonth(WorkedExampleInputs());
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
    EXPECT_DOUBLE_EQ(figures.employerInsuranceShare, worked_example::kMonth.employerInsuranceShare);
    EXPECT_DOUBLE_EQ(figures.childAllowanceTotal, worked_example::kMonth.childAllowanceTotal);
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

// Each case puts its text, read as a day field's, on day 31 beside 8.00 on day 1, since all 31
// days always count.
TEST_P(DayFieldTest, CountsTowardsTheWorkedHours) {
    MonthInputs inputs = PlainMonth(1);
    inputs.worked[30] = ReadTypedNumber(GetParam().text, kDayReadLimit);
    const MonthFigures figures = CalculateMonth(inputs);
    EXPECT_DOUBLE_EQ(figures.workedHours, 8 + GetParam().hours);
}

INSTANTIATE_TEST_SUITE_P(Table, DayFieldTest, testing::ValuesIn(kDayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With the hours per day at 0 the rate is a division by zero: the hours and the overtime amount
// stay 0, and neither payroll result picks up the non-finite figures.
TEST(CalculateMonth, FreshlyResetFormHasNoFiniteRate) {
    const MonthFigures figures = CalculateMonth(MonthInputs{});
    EXPECT_EQ(figures.regularHours, 0);
    EXPECT_EQ(figures.overtimeHours, 0);
    EXPECT_EQ(figures.overtimeAmount, 0);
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

    MonthInputs nanDay = PlainMonth(3);
    nanDay.worked[4] = nan;
    MonthInputs infiniteDay = PlainMonth(3);
    infiniteDay.worked[30] = infinity;
    MonthInputs nanMonthDays = PlainMonth(3);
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
    MonthInputs inputs = PlainMonth(25);
    inputs.insurancePercent = std::numeric_limits<double>::quiet_NaN();
    const MonthFigures figures = CalculateMonth(inputs);
    EXPECT_TRUE(std::isnan(figures.employeeInsurance));
    EXPECT_EQ(figures.employerInsuranceShare, 0);
}

}  // namespace
