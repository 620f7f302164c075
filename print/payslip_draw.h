// The payslip page drawn from the texts copied off the form: labels, frames, rules and cells.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/win32.h"
#include "print/payslip_layout.h"

// Everything the page shows that does not come from the layout, copied before the print
// dialog opens so that nothing done while it is open changes this payslip.
struct PayslipTexts {
    std::array<std::string, std::size(payslip::kPrintedFields)> fields{};  // narrow texts
    std::array<char, payslip::kTextBufferSize> employerInsuranceShare{};
    std::array<char, payslip::kTextBufferSize> childAllowanceTotal{};
};

// The narrowest a text wider than its cell is drawn, in percent of the font's size, before it
// is cut at the cell's edges.
inline constexpr int kSmallestTextPercent = 60;

// Draws every step of every band on the device context, with the font already selected.
// Each text is drawn up to its terminator; a text wider than its cell is drawn in a smaller
// font of the same face, down to kSmallestTextPercent of its size, and only then cut.
void DrawPayslip(HDC printer, const PayslipTexts& texts);
