// What protects the month typed into the form: the month file it came from or went to, its
// input texts as they were then, and the questions asked before they would be lost.
#pragma once

#include <string>

#include "platform/win32.h"

// After a reset (and at start-up): no month file, and the form as it is now counts as kept.
void ForgetMonthFile(HWND form);

// After the form was opened from the file or saved to it.
void RememberMonthFile(HWND form, LPCWSTR file);

// The month file last opened or saved, or an empty text.
const std::wstring& CurrentMonthFile();

// Whether an input field's text differs from what it was at the last open, save or reset.
bool FormChangedSinceKept(HWND form);

// Before a month replaces the form: asks whether to give up the changes, if there are any.
// True when the form may be replaced.
bool MayReplaceForm(HWND form);

// Before a save: a field longer than a month file's value may hold is named in a message box
// (with the file, if known) and the save is refused. True when every field fits.
bool EveryFieldFitsFile(HWND form, LPCWSTR file);

// The message box of a failed save: the file and the reason.
void ShowSaveFailure(HWND form, LPCWSTR file, const std::string& reason);
