// The month settings of the first worked example, as a user types them into the form: wage 80,
// three children, 31 days with 2 half-time days and 5 holidays, 8 hours a day, and the
// allowances and deductions. Days 1 to 24 at 8.00 and day 25 at 9.30 complete the month.
#pragma once

#include "resources/resource.h"

namespace worked_example {

struct Setting {
    int id;
    const char* text;
};

inline constexpr Setting kSettings[] = {
    {IDC_DAILY_WAGE, "80"},       {IDC_CHILDREN, "3"},
    {IDC_MONTH_DAYS, "31"},       {IDC_HALF_DAYS, "2"},
    {IDC_HOLIDAYS, "5"},          {IDC_HOURS_PER_DAY, "8"},
    {IDC_CHILD_ALLOWANCE, "50"},  {IDC_HOUSING_ALLOWANCE, "110"},
    {IDC_BENEFIT1_AMOUNT, "40"},  {IDC_BENEFIT2_AMOUNT, "20"},
    {IDC_INSURANCE_PERCENT, "7"}, {IDC_ADVANCE, "100"},
    {IDC_LOAN_INSTALMENT, "50"},  {IDC_DEDUCTION_AMOUNT, "0"},
};

}  // namespace worked_example
