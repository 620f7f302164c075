// The Windows headers and the declarations of the layer's own Windows calls, without any
// redirection: the layer's Windows files include this header, so that in them every system
// name is the system's call. The program reaches it through platform/win32.h, which adds
// redirections.h.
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

// The layer's own versions of the calls that redirections.h gives the program in place of the
// system's; that header says why each one exists.

// Narrow texts in code page 1256 over the system's Unicode calls (narrow_text.cpp).
int CodePageGetWindowTextA(HWND window, LPSTR buffer, int bufferSize);
BOOL CodePageSetWindowTextA(HWND window, LPCSTR text);
BOOL CodePageTextOutA(HDC dc, int x, int y, LPCSTR text, int byteCount);
int CodePageDrawTextA(HDC dc, LPCSTR text, int byteCount, RECT* rect, UINT format);
BOOL CodePageGetTextExtentPoint32A(HDC dc, LPCSTR text, int byteCount, SIZE* size);

// Profile files in UTF-8: the Linux layer's profile calls (../profile_calls.cpp), defined under
// these names because that file includes the redirections.
DWORD Utf8GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultText,
                                   LPWSTR returned, DWORD size, LPCWSTR fileName);
BOOL Utf8WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName);

// Dialogs from the registered template tables (dialog_templates.cpp).
INT_PTR RegisteredDialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner,
                                  DLGPROC dialogProc, LPARAM initParam);
HWND RegisteredCreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner,
                                  DLGPROC dialogProc, LPARAM initParam);

// Printing at 600 units per inch (printing.cpp).
BOOL MappedPrintDlgW(PRINTDLGW* request);
int MappedStartPage(HDC dc);

// Painting in the program's pixels at any resolution (painting.cpp).
HDC ScaledBeginPaint(HWND window, PAINTSTRUCT* paint);

// Program start.

using WinMainFunction = int(WINAPI*)(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine,
                                     int showCommand);

// Whether the program shows windows; the system makes no difference between the two.
enum class ProgramWindows { Shown, None };

// Calls winMain with this program's instance, its command line after the program name and the
// show command it was started with, and returns what winMain returns.
int RunWinMain(int argc, char** argv, WinMainFunction winMain,
               ProgramWindows windows = ProgramWindows::Shown);
