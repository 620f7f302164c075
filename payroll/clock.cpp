#include "payroll/clock.h"
double ClockToHours(double clock) { return clock; }
double HoursToClock(double hours) { return hours; }
float ClockDifference(float arrival, float departure) { return departure - arrival; }
