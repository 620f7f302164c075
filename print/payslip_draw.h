// The payslip page drawn from the texts copied off the form: labels, frames, rules and cells.
#pragma once

#include <array>
#include <cstddef>

#include "platform/win32.h"
#include "print/payslip_layout.h"

// Everything the page shows that does not come from the layout, copied before the print
// dialog opens so that nothing done while it is open changes this payslip.
struct PayslipTexts {
    std::array<std::array<char, payslip::kNameBufferSize>, std::size(payslip::kPrintedFields)>
        fields{};
    std::array<char, payslip::kTextBufferSize> employerInsuranceShare{};
    std::array<char, payslip::kTextBufferSize> childAllowanceTotal{};
};

// Draws every step of every band on the device context, with the font already selected.
// Each text is drawn up to its terminator.
void DrawPayslip(HDC printer, const PayslipTexts& texts);
