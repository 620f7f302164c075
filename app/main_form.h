// The main form: its dialog procedure, its footer, its command dispatch and the day target.
#pragma once

// The form's fields and the calculation the procedure dispatches to.
#include "app/form_fields.h"
#include "platform/win32.h"

// The day field of the main form that the per-day dialog was last opened for.
extern HWND g_dayTarget;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);
INT_PTR CALLBACK MainFormProc(HWND form, UINT message, WPARAM wParam, LPARAM lParam);
void PaintFooter(HWND form);
