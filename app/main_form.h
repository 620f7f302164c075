// The main form: its dialog procedure, its reset, its footer and the calculate command.
#pragma once

#include "payroll/month.h"
#include "platform/win32.h"

// The figures of the last calculation kept for the payslip.
extern PayrollResults g_payrollResults;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);
INT_PTR CALLBACK MainFormProc(HWND form, UINT message, WPARAM wParam, LPARAM lParam);
void ResetForm(HWND form);
void PaintFooter(HWND form);
void OnCalculate(HWND form);
