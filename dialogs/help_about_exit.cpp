// Help, about and the exit question.
#include "dialogs/dialogs.h"

INT_PTR CALLBACK HelpDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
INT_PTR CALLBACK AboutDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
INT_PTR CALLBACK ExitConfirmProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
