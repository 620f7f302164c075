// On Windows the program's calls are the system's own: this header brings in the Windows
// headers, and redirects the few calls whose behaviour the program needs pinned down to the
// layer's versions of them.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif

// The program's resource header numbers a button IDC_HELP; the system's name for the help
// cursor must not replace it, whichever of the two headers comes first.
#pragma push_macro("IDC_HELP")
#undef IDC_HELP
#include <windows.h>
// The print and file dialogs and the command line's splitting are left out of the lean set of
// headers.
#include <commdlg.h>
#include <shellapi.h>
#undef IDC_HELP
#pragma pop_macro("IDC_HELP")

// Narrow texts: always code page 1256.
// The system would read and write narrow texts in its ANSI code page, which is 1252 on an
// English Windows. These versions convert between code page 1256 and the system's Unicode
// calls instead, so the program reads the same bytes on every Windows.

int CodePageGetWindowTextA(HWND window, LPSTR buffer, int bufferSize);
BOOL CodePageSetWindowTextA(HWND window, LPCSTR text);
BOOL CodePageTextOutA(HDC dc, int x, int y, LPCSTR text, int byteCount);
int CodePageDrawTextA(HDC dc, LPCSTR text, int byteCount, RECT* rect, UINT format);
BOOL CodePageGetTextExtentPoint32A(HDC dc, LPCSTR text, int byteCount, SIZE* size);

#define GetWindowTextA CodePageGetWindowTextA
#define SetWindowTextA CodePageSetWindowTextA
#define TextOutA CodePageTextOutA
#define DrawTextA CodePageDrawTextA
#define GetTextExtentPoint32A CodePageGetTextExtentPoint32A

// Profile files in UTF-8.
// The system's profile calls read and write a file in the ANSI code page, or in UTF-16 when it
// starts with a byte order mark. Month files are UTF-8 on every system, so the program's profile
// calls are the ones the Linux layer has, built on platform/profile.h; this header renames them
// in their own source file too.

DWORD Utf8GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultText,
                                   LPWSTR returned, DWORD size, LPCWSTR fileName);
BOOL Utf8WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName);

#define GetPrivateProfileStringW Utf8GetPrivateProfileStringW
#define WritePrivateProfileStringW Utf8WritePrivateProfileStringW

// Dialogs from the registered template tables.
// A number passed as the template name looks the template up among those registered with
// RegisterDialogTemplate and creates the dialog from it with the system's indirect calls; any
// other name goes to the system as it is.

INT_PTR RegisteredDialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner,
                                  DLGPROC dialogProc, LPARAM initParam);
HWND RegisteredCreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner,
                                  DLGPROC dialogProc, LPARAM initParam);

#define DialogBoxParamW RegisteredDialogBoxParamW
#define CreateDialogParamW RegisteredCreateDialogParamW

// Printing at 600 units per inch.
// The payslip is laid out in units of 1/600 inch. The printer context the print dialog returns
// is given a mapping mode with that scale, whatever the printer's resolution, and keeps it for
// every page.

BOOL MappedPrintDlgW(PRINTDLGW* request);
int MappedStartPage(HDC dc);

#define PrintDlgW MappedPrintDlgW
#define StartPage MappedStartPage

// The program paints at pixel positions meant for a dialog of 2 pixels per dialog unit. The
// paint context of a dialog whose font makes its units larger (a higher resolution) is scaled to
// match, so what is painted keeps its place among the controls.
HDC ScaledBeginPaint(HWND window, PAINTSTRUCT* paint);

#define BeginPaint ScaledBeginPaint

// Program start.

using WinMainFunction = int(WINAPI*)(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine,
                                     int showCommand);

// Whether the program shows windows; the system makes no difference between the two.
enum class ProgramWindows { Shown, None };

// Calls winMain with this program's instance, its command line after the program name and the
// show command it was started with, and returns what winMain returns.
int RunWinMain(int argc, char** argv, WinMainFunction winMain,
               ProgramWindows windows = ProgramWindows::Shown);
