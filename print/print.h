// The print command: the payslip of the form's current texts on one printed page.
#pragma once

#include <vector>

#include "payroll/month.h"
#include "platform/win32.h"
#include "print/payslip_draw.h"

// The printer that writes PDF files, by its Windows name.
inline constexpr const wchar_t* kPdfPrinter = L"Microsoft Print to PDF";

void OnPrint(HWND form, const PayrollResults& results);

// The same payslip written to the file output (PDF) on a printer context made without the
// dialog. False if the job failed; the file may then hold a partial page.
bool PrintPayslipToFile(HWND form, const PayrollResults& results, LPCWSTR output);

// What the payslip of the form shows now, copied from its fields and the results.
PayslipTexts TakePayslipTexts(HWND form, const PayrollResults& results);

// One PDF file with one payslip page for each of pages, in their order. False if the job
// failed; the file may then hold a partial document.
bool PrintPayslipsToFile(const std::vector<PayslipTexts>& pages, LPCWSTR output);
