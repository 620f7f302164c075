// One employee's month: hours, the split into regular hours and overtime, amounts, insurance
// and net pay.
#include "payroll/month.h"

#include "payroll/clock.h"

// Every step is one double operation, in the order and grouping written here and left to right
// within a sum. Nothing is rounded until a figure becomes text, and changing the order would
// change the last digits, which the rounding of the shown texts can expose.
MonthFigures CalculateMonth(const MonthInputs& inputs) {
    MonthFigures figures;

    // At most two children are paid for; fewer, fractional or negative counts are taken as
    // typed.
    const double children =
        inputs.children > kPaidChildrenLimit ? kPaidChildrenLimit : inputs.children;

    const double hoursPerDay = ClockToHours(inputs.hoursPerDay);

    double workedHours = 0;
    for (const double day : inputs.worked) {
        workedHours = workedHours + ClockToHours(day);
    }
    figures.workedHours = workedHours;

    figures.childAllowanceTotal = inputs.childAllowance * children;
    figures.paidOffDays = inputs.halfDays * 0.5 + inputs.holidays;
    figures.hourlyRate = inputs.dailyWage / hoursPerDay;
    figures.expectedHours = (inputs.monthDays - figures.paidOffDays) * hoursPerDay;

    const double rate = figures.hourlyRate;
    const double paidOffDays = figures.paidOffDays;
    const double expected = figures.expectedHours;
    // The hours of holidays and of the free halves of half-time days are paid in both cases,
    // on top of the worked hours. A NaN in E or W fits neither comparison and leaves all four
    // figures at 0.
    if (expected >= workedHours) {
        figures.regularHours = workedHours;
        figures.regularAmount = rate * (workedHours + paidOffDays * hoursPerDay);
        figures.overtimeHours = 0;
        figures.overtimeAmount = 0;
    } else if (expected < workedHours) {
        // R is W - O rather than a copy of E: the two agree whenever W is at most twice E and
        // may differ in the last digits beyond that.
        figures.overtimeHours = workedHours - expected;
        figures.regularHours = workedHours - figures.overtimeHours;
        figures.regularAmount = rate * (paidOffDays * hoursPerDay + figures.regularHours);
        figures.overtimeAmount = rate * ((figures.overtimeHours * 140) / 100);
    }

    figures.earnedAmount = figures.overtimeAmount + figures.regularAmount;
    figures.insurableGross = figures.earnedAmount + inputs.housingAllowance;
    figures.employeeInsurance = (figures.insurableGross * inputs.insurancePercent) / 100;
    // The employer pays 30 % of the insurable gross less the employee's share, and only when
    // the employee pays a positive amount (a NaN share counts as none).
    figures.employerInsuranceShare =
        figures.employeeInsurance > 0
            ? (figures.insurableGross * 30) / 100 - figures.employeeInsurance
            : 0;

    const double paidOut = figures.childAllowanceTotal + inputs.housingAllowance + inputs.benefit1 +
                           inputs.benefit2 + figures.earnedAmount;
    const double deducted =
        figures.employeeInsurance + inputs.advance + inputs.loanInstalment + inputs.otherDeduction;
    figures.netPay = paidOut - deducted;
    return figures;
}
