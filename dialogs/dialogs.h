// The secondary dialogs opened from the main form.
#pragma once

#include "platform/win32.h"

INT_PTR CALLBACK HelpDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ExitConfirmProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TimeCalculatorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The per-day dialog: the parameter it is opened with is the field its result is written into.
INT_PTR CALLBACK DayTimeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
