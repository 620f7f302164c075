// The print command.
#include "print/print.h"

void OnPrint(HWND, const PayrollResults&) {}
