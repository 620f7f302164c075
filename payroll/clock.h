// Clock-time values (H.MM, the two decimals being minutes) and their conversions.
#pragma once

// Clock-time value to decimal hours: 7.45 gives 7.75. Minutes are not validated.
double ClockToHours(double clock);

// Decimal hours to a clock-time value: 7.75 gives 7.45. Nothing is carried into the hour.
double HoursToClock(double hours);

// Time worked between an arrival and a departure, both clock-time values, subtracting in
// clock-time notation with single-precision rounding at each step.
float ClockDifference(float arrival, float departure);
