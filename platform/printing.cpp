// Printing.
#include "platform/win32.h"

// Each call returns FALSE, SP_ERROR or 0 at once, ignoring its arguments.
BOOL PrintDlgW(PRINTDLGW*) {
    return FALSE;
}
int StartDocW(HDC, const DOCINFOW*) {
    return SP_ERROR;
}
int StartPage(HDC) {
    return 0;
}
int EndPage(HDC) {
    return 0;
}
int EndDoc(HDC) {
    return 0;
}
BOOL DeleteDC(HDC) {
    return FALSE;
}
