// Month files: the form's input fields kept in a profile file, and the open and save commands
// with their keys (the payslips of month files printed without a window: print_months.h).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/win32.h"

// The commands of Ctrl+O and Ctrl+S, which arrive as accelerators.
inline constexpr WORD IDM_OPEN_MONTH = 40001;
inline constexpr WORD IDM_SAVE_MONTH = 40002;
// Alt+Down or F4 in a day field: that day's time dialog, as its day button opens it.
inline constexpr WORD IDM_DAY_TIME = 40003;

// The section that holds the fields, and the extension the save dialog adds.
inline constexpr const wchar_t* kMonthSection = L"form";
inline constexpr const wchar_t* kMonthExtension = L"zeveruv";

// Ctrl+O and Ctrl+S for the main form (and the day fields' Alt+Down and F4): a message-filter
// hook with an accelerator table, installed for the lifetime of the program's form.
void InstallMonthFileKeys();
void RemoveMonthFileKeys();

// Reads the month file once and checks all of it: texts gets each key the file gives as the
// field's identifier and text, in the file's order. If the file has a problem, texts stays
// empty and problem gets "FILE:LINE: reason".
bool ReadMonthFile(LPCWSTR file, std::vector<std::pair<int, std::wstring>>& texts,
                   std::string* problem);

// Resets the form as the reset button does, then gives its fields the texts.
void ApplyMonthTexts(HWND form, const std::vector<std::pair<int, std::wstring>>& texts);

// Replaces the form's texts with those of the file, as a reset followed by the file's keys
// (a key the file leaves out keeps its start-up text; results are emptied). If the file has
// a problem nothing changes, and problem gets "FILE:LINE: reason".
bool OpenMonthFile(HWND form, LPCWSTR file, std::string* problem);

// The input fields a month file keeps, each with its key, in the order a saved file lists them.
std::vector<std::pair<int, std::string>> MonthFileKeys();

// Writes the form's input fields to the file without ever losing the old one (see
// safe_file::ReplaceFile). On failure problem gets "FILE:0: reason (the system's reason)".
bool SaveMonthFile(HWND form, LPCWSTR file, std::string* problem = nullptr);

// The commands: the file dialogs, then OpenMonthFile or SaveMonthFile; a problem is shown in
// a message box.
void OnOpenMonth(HWND form);
void OnSaveMonth(HWND form);

// A month file opened at start: the problem, if any, goes to standard error and to a message
// box, and the form keeps its start-up texts.
void OpenMonthFileAtStart(HWND form, LPCWSTR file);
