// The month calculated from any figures at all (not a number, infinities, huge and tiny values
// included): every figure the form and the payslip show is a proper one or empty.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "fuzz/fuzz_checks.h"
#include "payroll/clock.h"
#include "payroll/field_text.h"
#include "payroll/month.h"

namespace {

using fuzz_checks::Require;
using fuzz_checks::RequireShownFigure;

// Values that break arithmetic most often, picked more often than random bits would give them.
constexpr double kSpecialValues[] = {
    0.0,
    -0.0,
    1.0,
    -1.0,
    2.0,
    3.0,
    8.0,
    100.0,
    1e19,
    -1e19,
    1e300,
    -1e300,
    std::numeric_limits<double>::max(),
    -std::numeric_limits<double>::max(),
    std::numeric_limits<double>::min(),
    std::numeric_limits<double>::denorm_min(),
    -std::numeric_limits<double>::denorm_min(),
    std::numeric_limits<double>::epsilon(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(),
    -std::numeric_limits<double>::quiet_NaN(),
};

double ConsumeFigure(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return input.PickValueInArray(kSpecialValues);
        case 1: {
            // Any bit pattern: signalling NaNs and every exponent included.
            const auto bits = input.ConsumeIntegral<std::uint64_t>();
            double value = 0;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
        case 2:
            return input.ConsumeFloatingPoint<double>();
        default:
            // Small whole and clock-time values, as typed into a real form.
            return input.ConsumeIntegralInRange(-100000, 100000) / 100.0;
    }
}

bool SameBits(double first, double second) {
    return std::memcmp(&first, &second, sizeof first) == 0;
}

void RequireFormFigure(double figure, const std::string& shown) {
    RequireShownFigure(shown);
    if (!std::isfinite(figure)) {
        Require(shown.empty(), "a figure that is not finite shows empty", shown);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    MonthInputs inputs;
    for (double MonthInputs::*field :
         {&MonthInputs::dailyWage, &MonthInputs::children, &MonthInputs::monthDays,
          &MonthInputs::halfDays, &MonthInputs::holidays, &MonthInputs::hoursPerDay,
          &MonthInputs::childAllowance, &MonthInputs::housingAllowance, &MonthInputs::benefit1,
          &MonthInputs::benefit2, &MonthInputs::insurancePercent, &MonthInputs::advance,
          &MonthInputs::loanInstalment, &MonthInputs::otherDeduction}) {
        inputs.*field = ConsumeFigure(input);
    }
    for (double& day : inputs.worked) {
        day = ConsumeFigure(input);
    }

    const MonthFigures figures = CalculateMonth(inputs);
    const MonthFigures again = CalculateMonth(inputs);
    Require(SameBits(figures.netPay, again.netPay) &&
                SameBits(figures.regularHours, again.regularHours) &&
                SameBits(figures.employerInsuranceShare, again.employerInsuranceShare),
            "the same inputs give the same figures");

    // The six result fields of the form.
    for (double hours : {figures.regularHours, figures.overtimeHours}) {
        const double clockTime = HoursToClock(hours);
        RequireFormFigure(clockTime, ClockTimeText(clockTime));
    }
    for (double amount : {figures.regularAmount, figures.overtimeAmount, figures.employeeInsurance,
                          figures.netPay}) {
        RequireFormFigure(amount, AmountText(amount));
    }

    // The two results only the payslip shows: whole, "####", or nothing.
    for (double amount : {figures.employerInsuranceShare, figures.childAllowanceTotal}) {
        const std::string printed = PrintedAmountText(amount);
        RequireShownFigure(printed);
        if (!std::isfinite(amount)) {
            Require(printed.empty(), "a result that is not finite prints empty", printed);
        } else {
            Require(!printed.empty(), "a finite result always prints something", printed);
        }
    }
    return 0;
}
