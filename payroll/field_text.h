// Field texts: reading a typed number and writing a figure, the one set of rules that the form,
// the calculators and the payslip share. It does no arithmetic of its own and knows no window.
#pragma once

#include <string>
#include <string_view>

inline constexpr int kFieldReadLimit = 19;  // characters of a form field that count
inline constexpr int kDayReadLimit = 9;     // day fields and the two calculators
inline constexpr int kNameReadLimit = 29;   // the printed employee name

// The typed text's first readLimit bytes, read as the C library's atof does, except that
// "/" between two digits is the decimal mark (8/30 reads as 8.30). Never reads past
// readLimit bytes or past a terminator.
double ReadTypedNumber(std::string_view typed, int readLimit);

// "%.0f" and "%.2f" texts; empty when the figure is not finite or its text would be longer
// than kFieldReadLimit characters.
std::string AmountText(double amount);
std::string ClockTimeText(double clockTime);

// What a cell of the payslip shows for a figure. The field text is printed as typed when it
// fits; a figure whose whole text is longer than readLimit, or wider than its cell
// (textWidth > cellWidth), shows as "####" so that it never prints cut. A text that reads as
// a number that is not finite shows as nothing.
std::string PrintedFigureText(std::string_view fieldText, int readLimit, int textWidth,
                              int cellWidth);

// The text of a computed amount on paper: as AmountText, except that a finite amount too long
// for a field shows as "####" rather than as nothing.
std::string PrintedAmountText(double amount);

// Shown in place of a figure that does not fit.
inline constexpr std::string_view kFigureDoesNotFit = "####";
