// The print command: the payslip of the form's current texts on one printed page.
#pragma once

#include "payroll/month.h"
#include "platform/win32.h"

void OnPrint(HWND form, const PayrollResults& results);
