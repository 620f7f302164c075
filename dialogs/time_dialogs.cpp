// The per-day dialog and the free-standing calculator.
#include "dialogs/dialogs.h"

HWND g_dayTarget = nullptr;

INT_PTR CALLBACK TimeCalculatorProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
INT_PTR CALLBACK DayTimeProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
