// What printing without a window needs from the form: each month file filled into a form that
// is never shown and calculated there, giving the texts of its payslip. Writing the payslips
// into files is print_months.h's.
#pragma once

#include <string>
#include <vector>

#include "print/print.h"

// Reads and calculates every month, in order, each page the payslip of one file. False, after
// one line on standard error, at the first file that cannot be used.
bool CalculateMonthFiles(const std::vector<std::wstring>& files, std::vector<PayslipTexts>& pages);
