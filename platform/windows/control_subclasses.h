// The behaviours the Windows part gives the controls of the program's dialogs beyond the
// system's own, each a subclass procedure that one creation hook attaches.
#pragma once

#include "platform/windows/windows_api.h"

// Every dialog of the program is of this class: the system's dialog window procedure with the
// program's icon, as a program with a dialog as its main window registers it.
inline constexpr wchar_t kDialogClassName[] = L"ZeveruvDialog";

// Whether the window's class has this name (compared as the system compares class names).
bool HasClass(HWND window, const wchar_t* name);

// Line breaks pasted into an edit field become blanks (pasted_line_breaks.cpp).
LRESULT CALLBACK PasteAsOneLine(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                DWORD_PTR);
// Labels and push buttons with Persian text draw it as it is measured (persian_labels.cpp).
LRESULT CALLBACK DrawPersianText(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                 UINT_PTR id, DWORD_PTR);

// Attaches the procedures above to every edit, static and button control created in one of
// the program's dialogs on this thread, from then on.
void EnsureControlsSubclassed();
