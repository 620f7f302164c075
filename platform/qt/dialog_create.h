// Dialogs made from templates and shown.
#pragma once

#include "platform/win32.h"

namespace platform_detail {

class DialogWindow;

// Makes the dialog from its template and sends WM_INITDIALOG; nullptr without a template
// or when the procedure destroyed the dialog. focusRequested tells what WM_INITDIALOG answered.
DialogWindow* CreateDialogWindow(LPCWSTR templateName, HWND owner, DLGPROC dialogProc,
                                 LPARAM initParam, bool* focusRequested);
// Shows a dialog made from a template and puts the focus on its first tab stop if asked.
void ShowDialog(DialogWindow* dialog, bool focusFirst);

}  // namespace platform_detail
