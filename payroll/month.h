// One employee's month: the inputs typed into the form, the figures computed from them, and
// the two results kept for the payslip.
#pragma once

#include <array>

// Days of the month's grid, each with its own worked time.
inline constexpr int kMonthDayCount = 31;

// At most this many children are paid the child allowance.
inline constexpr double kPaidChildrenLimit = 2;

struct MonthInputs {
    double dailyWage = 0;
    double children = 0;
    double monthDays = 0;
    double halfDays = 0;
    double holidays = 0;
    double hoursPerDay = 0;  // clock-time value
    double childAllowance = 0;
    double housingAllowance = 0;
    double benefit1 = 0;
    double benefit2 = 0;
    double insurancePercent = 0;
    double advance = 0;
    double loanInstalment = 0;
    double otherDeduction = 0;
    std::array<double, kMonthDayCount> worked{};  // clock-time value per day, days 1 to 31
};

struct MonthFigures {
    double workedHours = 0;             // W, decimal hours
    double paidOffDays = 0;             // F
    double hourlyRate = 0;              // K
    double expectedHours = 0;           // E, decimal hours
    double regularHours = 0;            // R, decimal hours
    double regularAmount = 0;           // RA
    double overtimeHours = 0;           // O, decimal hours
    double overtimeAmount = 0;          // OA
    double earnedAmount = 0;            // P
    double insurableGross = 0;          // G
    double employeeInsurance = 0;       // I
    double employerInsuranceShare = 0;  // S
    double childAllowanceTotal = 0;     // CA
    double netPay = 0;                  // N
};

// The figures of the last calculation that only the payslip shows.
struct PayrollResults {
    double employerInsuranceShare = 0;
    double childAllowanceTotal = 0;
};

MonthFigures CalculateMonth(const MonthInputs& inputs);
