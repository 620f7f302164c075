// The worked example, once for every test: the month settings as a user types them into the
// form (wage 80, three children, 31 days with 2 half-time days and 5 holidays, 8 hours a day,
// and the allowances and deductions), its days, and the texts and payroll results the form
// then shows and keeps. The same settings with a shorter month give the second set of figures.
#pragma once

#include "payroll/month.h"
#include "resources/resource.h"

namespace worked_example {

struct Setting {
    int id;
    const char* key;  // the field's key in a month file: its identifier's name
    const char* text;
    double MonthInputs::*input;  // what the field stands for in the calculation
};

#define WORKED_EXAMPLE_SETTING(id, text, input) \
    Setting {                                   \
        id, #id, text, &MonthInputs::input      \
    }

inline constexpr Setting kSettings[] = {
    WORKED_EXAMPLE_SETTING(IDC_DAILY_WAGE, "80", dailyWage),
    WORKED_EXAMPLE_SETTING(IDC_CHILDREN, "3", children),
    WORKED_EXAMPLE_SETTING(IDC_MONTH_DAYS, "31", monthDays),
    WORKED_EXAMPLE_SETTING(IDC_HALF_DAYS, "2", halfDays),
    WORKED_EXAMPLE_SETTING(IDC_HOLIDAYS, "5", holidays),
    WORKED_EXAMPLE_SETTING(IDC_HOURS_PER_DAY, "8", hoursPerDay),
    WORKED_EXAMPLE_SETTING(IDC_CHILD_ALLOWANCE, "50", childAllowance),
    WORKED_EXAMPLE_SETTING(IDC_HOUSING_ALLOWANCE, "110", housingAllowance),
    WORKED_EXAMPLE_SETTING(IDC_BENEFIT1_AMOUNT, "40", benefit1),
    WORKED_EXAMPLE_SETTING(IDC_BENEFIT2_AMOUNT, "20", benefit2),
    WORKED_EXAMPLE_SETTING(IDC_INSURANCE_PERCENT, "7", insurancePercent),
    WORKED_EXAMPLE_SETTING(IDC_ADVANCE, "100", advance),
    WORKED_EXAMPLE_SETTING(IDC_LOAN_INSTALMENT, "50", loanInstalment),
    WORKED_EXAMPLE_SETTING(IDC_DEDUCTION_AMOUNT, "0", otherDeduction),
};

#undef WORKED_EXAMPLE_SETTING

// Every full day of the month holds this time.
inline constexpr const char* kFullDay = "8.00";

// The days of a month and what the form shows after its calculation: days 1 to fullDays at
// kFullDay, the day after them at lastDay, the other days at 0.00.
struct Month {
    int fullDays;
    const char* lastDay;
    const char* workHours;
    const char* workAmount;
    const char* overtimeHours;
    const char* overtimeAmount;
    const char* insuranceAmount;
    const char* netPay;
    double employerInsuranceShare;
    double childAllowanceTotal;
};

// The worked example itself: 24 days at 8.00 and day 25 at 9.30, an hour and a half of
// overtime.
inline constexpr Month kMonth = {24,   "9.30", "200.00", "2480", "1.30",
                                 "21", "183",  "2438",   600.53, 100};

// The same settings with days 1 to 22 at 8.00 and day 23 at 7.30: fewer hours than the month
// asks for, so no overtime.
inline constexpr Month kShortMonth = {22,  "7.30", "183.30", "2315", "0.00",
                                      "0", "170",  "2265",   557.75, 100};

}  // namespace worked_example
