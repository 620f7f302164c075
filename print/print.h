// The print command: the payslip of the form's current texts on one printed page.
#pragma once

#include "payroll/month.h"
#include "platform/win32.h"

void OnPrint(HWND form, const PayrollResults& results);

// The same payslip written to the file output (PDF) on a printer context made without the
// dialog. False if the job failed; the file may then hold a partial page.
bool PrintPayslipToFile(HWND form, const PayrollResults& results, LPCWSTR output);
