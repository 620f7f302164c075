// The printer context at 600 units per inch: a mapping mode scaled from the printer's own
// resolution, set when the print dialog returns the context and again at every page.
#include "platform/windows/windows_api.h"

namespace {

constexpr int kUnitsPerInch = 600;

// Logical units of 1/600 inch, growing right and down like device pixels; the printable
// area's corner stays the origin.
void SetPrinterUnits(HDC dc) {
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, kUnitsPerInch, kUnitsPerInch, nullptr);
    SetViewportExtEx(dc, GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY), nullptr);
}

}  // namespace

BOOL MappedPrintDlgW(PRINTDLGW* request) {
    const BOOL chosen = PrintDlgW(request);
    if (chosen && request != nullptr && (request->Flags & PD_RETURNDC) != 0 &&
        request->hDC != nullptr) {
        SetPrinterUnits(request->hDC);
    }
    return chosen;
}

// Some printer drivers reset the context's attributes when a page starts.
int MappedStartPage(HDC dc) {
    const int result = StartPage(dc);
    if (result > 0) {
        SetPrinterUnits(dc);
    }
    return result;
}
