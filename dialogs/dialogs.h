// The secondary dialogs opened from the main form.
#pragma once

#include "platform/win32.h"

// The day field of the main form that the per-day dialog writes its result into.
extern HWND g_dayTarget;

INT_PTR CALLBACK HelpDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ExitConfirmProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TimeCalculatorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DayTimeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
