// Drawing on device contexts.
#include "platform/win32.h"

// Ignores the context and the colour, and returns 0 instead of the previous colour.
COLORREF SetTextColor(HDC, COLORREF) {
    return 0;
}
COLORREF SetBkColor(HDC, COLORREF) {
    return 0;
}
int SetBkMode(HDC, int) {
    return 0;
}
BOOL TextOutA(HDC, int, int, LPCSTR, int) {
    return FALSE;
}
int DrawTextA(HDC, LPCSTR, int, RECT*, UINT) {
    return 0;
}
// Takes all fourteen arguments and returns nullptr, so no font handle is ever made.
HFONT CreateFontW(int, int, int, int, int, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                  LPCWSTR) {
    return nullptr;
}
HGDIOBJ SelectObject(HDC, HGDIOBJ) {
    return nullptr;
}
BOOL DeleteObject(HGDIOBJ) {
    return FALSE;
}
// Each drawing call from here to the end ignores its arguments and returns FALSE.
BOOL Rectangle(HDC, int, int, int, int) {
    return FALSE;
}
BOOL MoveToEx(HDC, int, int, POINT*) {
    return FALSE;
}
BOOL LineTo(HDC, int, int) {
    return FALSE;
}
