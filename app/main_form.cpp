// The main form.
#include "app/main_form.h"

PayrollResults g_payrollResults;

INT_PTR CALLBACK MainFormProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
void ResetForm(HWND) {}
void PaintFooter(HWND) {}
void OnCalculate(HWND) {}
