// Help, about and the exit question: three small modal dialogs of the main form.
#include <array>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <string>

#include "dialogs/dialogs.h"
#include "platform/text_codec.h"
#include "resources/resource.h"
#include "resources/version.h"

namespace {

// 10 points at 96 pixels per inch, the size the dialogs' own Arial 10 has on a screen of
// ordinary resolution; the lines' corners below are in the same pixels. A height of 0 would
// leave the size to the system, which does not follow the screen's resolution.
constexpr int kAboutFontHeight = -(10 * 96 / 72);

struct AboutLine {
    int x;
    int y;
    const char* utf8;  // every character exists in code page 1256
    bool withVersion;  // the program's version follows the text
};

// The about box's sixteen lines, in painting order, with their top-left corners in pixels of
// the client area. They are kept as UTF-8 here and painted as code page 1256 bytes.
//
// The lines are laid out with a left-to-right base direction, so each of our own lines is
// Persian only, with digits nowhere but inside or at the end of it and no punctuation at
// either end; a sentence never leaves its colour (lines 2-3, 4-7, 8-9, 10-11, 14-16).
constexpr AboutLine kAboutLines[] = {
    // The product name, with a blank before and after
    {32, 20, " Zeveruv Evidure Vavorev ", false},
    // Payroll calculator, version ...
    {17, 50, "ماشین حساب حقوق و دستمزد - نسخه ", true},
    // ... for employers who pay a daily wage
    {20, 70, "برای کارفرمایانی که مزد روزانه می\u200Cپردازند", false},
    // Released in Azar 1405 (November and December 2026)
    {30, 100, "تاریخ انتشار: آذر 1405", false},
    // Licence: free and open-source software
    {32, 120, "مجوز: نرم\u200Cافزار آزاد و متن\u200Cباز", false},
    // Source: in this program's git repository
    {32, 140, "کد منبع: در مخزن گیت همین برنامه", false},
    // No warranty of any kind; use at your own risk
    {32, 160, "بدون هیچ ضمانتی، با مسئولیت کاربر", false},
    // Made by: the program's development team
    {26, 190, "تهیه\u200Cکننده: گروه توسعه این برنامه", false},
    // Published through the program's source repository
    {12, 210, "انتشار از طریق مخزن کد منبع برنامه", false},
    // Report a problem in that same repository ...
    {40, 235, "اشکال را در همان مخزن گزارش کنید", false},
    // ... with what was done and what came of it
    {40, 255, "با شرح کار انجام\u200Cشده و نتیجه آن", false},
    // Kind and subject of the work: applied, managerial, administrative
    {15, 280, "نوع و موضوع اثر : کاربردی/مدیریتی/اداری", false},
    // This version of the program is entirely free of charge
    {25, 305, "این نسخه از برنامه کاملا رایگان است", false},
    // Copying and handing on this version is free ...
    {20, 330, "کپی و توزیع این نسخه آزاد است", false},
    // ... as long as the program's name and licence are kept
    {22, 350, "به شرط حفظ نام برنامه و مجوز آن", false},
    // Nothing is kept but a month file the user saves
    {22, 370, "جز پرونده ماهی که ذخیره کنید چیزی نمی\u200Cماند", false},
};
constexpr std::size_t kAboutLineCount = std::size(kAboutLines);
static_assert(kAboutLineCount == 16);

const std::string& NarrowAboutLine(std::size_t index) {
    static const std::array<std::string, kAboutLineCount> narrow = [] {
        std::array<std::string, kAboutLineCount> lines;
        for (std::size_t i = 0; i < kAboutLineCount; ++i) {
            lines[i] = Utf8ToNarrow(kAboutLines[i].utf8);
            if (kAboutLines[i].withVersion) {
                lines[i] += kProgramVersion;
            }
        }
        return lines;
    }();
    return narrow[index];
}

// Paints lines first to last, counted from 1 as in the table above.
void PaintAboutLines(HDC dc, int first, int last) {
    for (int number = first; number <= last; ++number) {
        const std::size_t index = static_cast<std::size_t>(number - 1);
        const std::string& text = NarrowAboutLine(index);
        TextOutA(dc, kAboutLines[index].x, kAboutLines[index].y, text.c_str(),
                 static_cast<int>(text.size()));
    }
}

// The title takes a new colour at every painting. The generator is never seeded, so the first
// painting after start looks the same in every run; modulo 255 keeps each channel below full.
COLORREF NextTitleColour() {
    const COLORREF blue = static_cast<COLORREF>(rand() % 255);
    const COLORREF green = static_cast<COLORREF>(rand() % 255);
    const COLORREF red = static_cast<COLORREF>(rand() % 255);
    return blue * 65536 + green * 256 + red;
}

void PaintAboutBox(HWND dialog) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(dialog, &paint);
    HFONT font =
        CreateFontW(kAboutFontHeight, 0, 0, 0, FW_THIN, 0, 0, 0, ARABIC_CHARSET, OUT_TT_ONLY_PRECIS,
                    CLIP_LH_ANGLES, PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Arial");
    SelectObject(dc, font);

    SetBkColor(dc, RGB(0, 255, 230));
    SetBkMode(dc, OPAQUE);
    SetTextColor(dc, NextTitleColour());
    PaintAboutLines(dc, 1, 1);

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    PaintAboutLines(dc, 2, 3);

    SetTextColor(dc, RGB(255, 0, 0));
    PaintAboutLines(dc, 4, 7);

    SetTextColor(dc, RGB(132, 118, 0));
    PaintAboutLines(dc, 8, 9);

    SetTextColor(dc, RGB(0, 0, 255));
    PaintAboutLines(dc, 10, 12);

    SetBkColor(dc, RGB(255, 255, 0));
    SetBkMode(dc, OPAQUE);
    SetTextColor(dc, RGB(255, 0, 0));
    PaintAboutLines(dc, 13, 13);

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 100, 0));
    PaintAboutLines(dc, 14, 16);

    DeleteObject(font);
    EndPaint(dialog, &paint);
}

}  // namespace

INT_PTR CALLBACK HelpDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            switch (wParam) {
                case IDC_HELP_CLOSE:
                    EndDialog(dialog, 0);
                    return FALSE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

INT_PTR CALLBACK AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_PAINT:
            PaintAboutBox(dialog);
            return FALSE;
        case WM_COMMAND:
            switch (wParam) {
                case IDC_ABOUT_CLOSE:
                    EndDialog(dialog, 0);
                    return FALSE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

// Answers 0 for yes and 1 for no; the main form ends itself on 0.
INT_PTR CALLBACK ExitConfirmProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            switch (wParam) {
                case IDC_EXIT_YES:
                    EndDialog(dialog, 0);
                    return FALSE;
                case IDC_EXIT_NO:
                    EndDialog(dialog, 1);
                    return FALSE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}
