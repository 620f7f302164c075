// Month files: the form's input fields kept in a profile file, read, applied, opened and saved,
// and the commands that do so with their file dialogs.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/win32.h"

// The section that holds the fields, and the extension the save dialog adds.
inline constexpr const wchar_t* kMonthSection = L"form";
inline constexpr const wchar_t* kMonthExtension = L"zeveruv";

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

// After the exit question's yes: when the month came from a file or went to one and has
// changed since, offers to save it there first. True when the form may end.
bool MayEndForm(HWND form);
