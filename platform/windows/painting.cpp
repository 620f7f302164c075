// The program's own painting in pixels that follow the dialog's size. The footer's row and
// columns and the about box's lines are given in pixels of a dialog whose font is 16 pixels
// high (Arial 10 at 96 pixels per inch, 2 pixels per dialog unit); at a higher resolution the
// dialog grows with its font, and so does the paint context's scale.
#include <map>

#include "platform/windows/windows_api.h"

namespace {

// The height of the dialog's font in the program's pixels: 8 dialog units.
constexpr int kProgramPixelsPer8Units = 16;
constexpr int kOrdinaryDpi = 96;

// The paint context's own font (what the program draws in when it selects none) at the size it
// has at 96 pixels per inch, in the program's pixels, so that the scale makes it grow with the
// dialog as everything else painted does. The system's default font has already grown with
// the resolution and would grow twice. Made once and kept for the program's life.
HFONT DefaultFontInProgramPixels(HDC dc) {
    static std::map<LONG, HFONT> fonts;
    LOGFONTW font{};
    if (GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font) == 0) {
        return nullptr;
    }
    font.lfHeight = MulDiv(font.lfHeight, kOrdinaryDpi, GetDeviceCaps(dc, LOGPIXELSY));
    font.lfWidth = 0;
    auto found = fonts.find(font.lfHeight);
    if (found == fonts.end()) {
        found = fonts.emplace(font.lfHeight, CreateFontIndirectW(&font)).first;
    }
    return found->second;
}

}  // namespace

HDC ScaledBeginPaint(HWND window, PAINTSTRUCT* paint) {
    HDC dc = BeginPaint(window, paint);
    RECT eightUnits{0, 0, 4, 8};
    if (dc == nullptr || !MapDialogRect(window, &eightUnits) || eightUnits.bottom <= 0 ||
        eightUnits.bottom == kProgramPixelsPer8Units) {
        return dc;
    }
    if (HFONT font = DefaultFontInProgramPixels(dc); font != nullptr) {
        SelectObject(dc, font);
    }
    // One scale in both directions, so a line of text keeps its proportions.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, kProgramPixelsPer8Units, kProgramPixelsPer8Units, nullptr);
    SetViewportExtEx(dc, eightUnits.bottom, eightUnits.bottom, nullptr);
    return dc;
}
