// The dialog manager.
#include "platform/dialog_template.h"
#include "platform/win32.h"

void RegisterDialogTemplate(int, const DialogTemplate&) {}
INT_PTR DialogBoxParamW(HINSTANCE, LPCWSTR, HWND, DLGPROC, LPARAM) {
    return -1;
}
HWND CreateDialogParamW(HINSTANCE, LPCWSTR, HWND, DLGPROC, LPARAM) {
    return nullptr;
}
BOOL EndDialog(HWND, INT_PTR) {
    return FALSE;
}
BOOL DestroyWindow(HWND) {
    return FALSE;
}
HWND GetDlgItem(HWND, int) {
    return nullptr;
}
int GetWindowTextA(HWND, LPSTR buffer, int size) {
    if (buffer && size > 0)
        buffer[0] = '\0';
    return 0;
}
BOOL SetWindowTextA(HWND, LPCSTR) {
    return FALSE;
}
BOOL SetWindowTextW(HWND, LPCWSTR) {
    return FALSE;
}
LRESULT SendMessageW(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}
HDC BeginPaint(HWND, PAINTSTRUCT*) {
    return nullptr;
}
BOOL EndPaint(HWND, const PAINTSTRUCT*) {
    return TRUE;
}
