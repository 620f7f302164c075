// Clock-time conversions and the clock-time difference of the work-time calculators.
#include "payroll/clock.h"

#include <cmath>
#include <cstdint>

namespace {

// Whole hours of a clock-time value: the value truncated toward zero into a 32-bit integer.
// A value that no such integer holds (NaN, an infinity, a magnitude of 2^31 or more) cannot be
// converted without undefined behaviour, so it is truncated in floating point instead: NaN and
// the infinities pass through unchanged and huge hours follow the same rule as ordinary ones.
// Every value the integer holds gives exactly that integer, and any multiple of it by 60 below
// is then an exact product, as the integer arithmetic would give it.
double WholeHours(double value) {
    if (value > -2147483649.0 && value < 2147483648.0) {
        return static_cast<std::int32_t>(value);
    }
    return std::trunc(value);
}

}  // namespace

// The fraction is read as minutes: (f × 100 + 60 × i) ÷ 60, computed in exactly that order,
// because the month's figures are defined by it: another order rounds differently in the last
// bit, and 7.45 must give the same hours in every calculation that reads it.
double ClockToHours(double clock) {
    const double wholeHours = WholeHours(clock);
    const double minutesPart = clock - wholeHours;
    return (minutesPart * 100 + 60 * wholeHours) / 60;
}

// The fraction of an hour becomes minutes written as hundredths; nothing is carried into the
// hour, so 7.999 gives 7.5994 and shows as 7.60.
double HoursToClock(double hours) {
    const double wholeHours = WholeHours(hours);
    return wholeHours + ((hours - wholeHours) * 60) / 100;
}

// Subtracts in clock-time notation, borrowing 0.60 for an hour. The minutes parts, the rests of
// the hour and the borrowed minutes are each rounded to single precision when formed, while the
// sums within a step are taken in double precision; this is what makes 22.15 to 6.30 give
// -15.85 and 0 to 999999.99 give 1000000.00.
//
// Which case applies is decided on the minute digits as typed, the minutes part rounded to two
// decimals, rather than on the single-precision rests: 8.30 and 17.30 hold different binary
// fractions, yet the same minutes must always give whole hours.
float ClockDifference(float arrival, float departure) {
    const double arrivalHours = WholeHours(arrival);
    const double departureHours = WholeHours(departure);
    const float arrivalMinutes = static_cast<float>(arrival - arrivalHours);
    const float departureMinutes = static_cast<float>(departure - departureHours);
    const float arrivalRest = static_cast<float>(0.60 - arrivalMinutes);
    const float departureRest = static_cast<float>(0.60 - departureMinutes);

    // NaN digits (from a NaN or infinite value) compare neither way and take the whole-hours
    // case, whose hours carry the NaN or infinity into the result.
    const double arrivalDigits = std::round(static_cast<double>(arrivalMinutes) * 100);
    const double departureDigits = std::round(static_cast<double>(departureMinutes) * 100);

    double difference;
    if (departureDigits < arrivalDigits) {
        const float borrowedMinutes = static_cast<float>(arrivalRest + 0.60 - departureRest);
        difference = borrowedMinutes + (departureHours - 1 - arrivalHours);
    } else if (departureDigits > arrivalDigits) {
        difference = static_cast<double>(departure) - static_cast<double>(arrival);
    } else {
        difference = departureHours - arrivalHours;
    }
    return static_cast<float>(difference);
}
