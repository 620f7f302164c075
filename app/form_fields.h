// The main form's fields: the texts a reset gives them, the input fields a month file keeps,
// and the calculation that reads the inputs and writes the results. The dialog procedure, the
// month file commands and the printing without a window all work on the form through these.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "payroll/month.h"
#include "platform/win32.h"

// The figures of the last calculation kept for the payslip.
extern PayrollResults g_payrollResults;

// Gives every field its start-up text and zeroes the payroll results.
void ResetForm(HWND form);

// The input fields a month file keeps, each with its key (the identifier's name), in the
// order a saved file lists them; results are computed, not kept.
std::vector<std::pair<int, std::string>> MonthFileKeys();

// The calculate command: reads the inputs, corrects the children beyond those paid, writes the
// six results and keeps the payroll results.
void OnCalculate(HWND form);
