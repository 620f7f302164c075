// The system calls whose behaviour the program needs pinned down, redirected to the layer's own
// versions of them. Only the program's side includes this header, through platform/win32.h:
// the program and its tests, and ../profile_calls.cpp, whose definitions take the layer's
// names from it. The layer's Windows files include windows_api.h instead, so that inside them
// each of these names is still the system's call. The redirections, and why:
//
// GetWindowTextA, SetWindowTextA, TextOutA, DrawTextA and GetTextExtentPoint32A become
// CodePage...: the system reads and writes narrow texts in its ANSI code page, which is 1252
// on an English Windows. The layer's versions convert between code page 1256 and the system's
// Unicode calls instead, so the program reads and draws the same bytes on every Windows.
//
// GetPrivateProfileStringW and WritePrivateProfileStringW become Utf8...: the system's profile
// calls read and write a file in the ANSI code page, or in UTF-16 when it starts with a byte
// order mark. Month files are UTF-8 on every system, so the program's profile calls are the
// ones the Linux layer has, built on platform/profile.h.
//
// DialogBoxParamW and CreateDialogParamW become Registered...: a number passed as the template
// name looks the template up among the tables registered with RegisterDialogTemplate and
// creates the dialog from it with the system's indirect calls; any other name goes to the
// system as it is.
//
// PrintDlgW and StartPage become Mapped...: the payslip is laid out in units of 1/600 inch.
// The printer context the print dialog returns is given a mapping mode with that scale,
// whatever the printer's resolution, and gets it again at every page, since some printer
// drivers reset it when a page starts.
//
// BeginPaint becomes ScaledBeginPaint: the program paints at pixel positions meant for a
// dialog of 2 pixels per dialog unit. The paint context of a dialog whose font makes its units
// larger (a higher resolution) is scaled to match, so what is painted keeps its place among the
// controls.
#pragma once

#include "platform/windows/windows_api.h"

#define GetWindowTextA CodePageGetWindowTextA
#define SetWindowTextA CodePageSetWindowTextA
#define TextOutA CodePageTextOutA
#define DrawTextA CodePageDrawTextA
#define GetTextExtentPoint32A CodePageGetTextExtentPoint32A

#define GetPrivateProfileStringW Utf8GetPrivateProfileStringW
#define WritePrivateProfileStringW Utf8WritePrivateProfileStringW

#define DialogBoxParamW RegisteredDialogBoxParamW
#define CreateDialogParamW RegisteredCreateDialogParamW

#define PrintDlgW MappedPrintDlgW
#define StartPage MappedStartPage

#define BeginPaint ScaledBeginPaint
