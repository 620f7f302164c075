// The main form: its dialog procedure, the footer and the commands it dispatches.
#include "app/main_form.h"

#include <string_view>

#include "app/form_fields.h"
#include "app/month_commands.h"
#include "app/typed_work.h"
#include "dialogs/dialogs.h"
#include "print/print.h"
#include "resources/resource.h"

HWND g_dayTarget = nullptr;

namespace {

struct FooterText {
    int x;
    COLORREF color;
    std::string_view text;
};

// Positions are device pixels of the client area: they do not follow the dialog font.
constexpr int kFooterY = 674;
constexpr FooterText kFooterTexts[] = {
    {10, RGB(255, 0, 0), "www.zeveruv.example"},
    {262, RGB(255, 255, 255), "Zeveruv Evidure Vavorev"},
    {562, RGB(30, 235, 30), "mail.zeveruv.example"},
};

// The per-day dialog writes its result into the day target, which it is given when it opens.
void OnDayButton(HWND form, int day) {
    g_dayTarget = GetDlgItem(form, WorkedFieldId(day));
    // A transferred time is announced to screen readers, since the focus goes back to the
    // day button and does not read the field.
    if (DialogBoxParamW(nullptr, MAKEINTRESOURCEW(IDD_DAY_TIME), form, DayTimeProc,
                        reinterpret_cast<LPARAM>(g_dayTarget)) == 0) {
        NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, g_dayTarget, OBJID_CLIENT, CHILDID_SELF);
    }
}

// From the keyboard, in a day field: the same dialog for the field's day. Elsewhere the key
// does nothing.
void OnDayTimeKey(HWND form) {
    const HWND focus = GetFocus();
    for (int day = 1; day <= kDayCount; ++day) {
        if (focus != nullptr && focus == GetDlgItem(form, WorkedFieldId(day))) {
            OnDayButton(form, day);
            return;
        }
    }
}

// The exit question has no owner, so the form stays usable while it is asked; only the
// answer 0 ends the form. A question that cannot be shown (-1) leaves the form open. A month
// kept in a file and changed since is offered to be saved first.
void OnExit(HWND form) {
    const INT_PTR answer =
        DialogBoxParamW(nullptr, MAKEINTRESOURCEW(IDD_EXIT_CONFIRM), nullptr, ExitConfirmProc, 0);
    if (answer == 0 && MayEndForm(form)) {
        EndDialog(form, 0);
    }
}

}  // namespace

INT_PTR CALLBACK MainFormProc(HWND form, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            ResetForm(form);
            ForgetMonthFile(form);
            // The program passes the month file named on its command line, if any.
            if (lParam != 0) {
                OpenMonthFileAtStart(form, reinterpret_cast<LPCWSTR>(lParam));
            }
            return TRUE;
        case WM_PAINT:
            PaintFooter(form);
            return FALSE;
        case WM_COMMAND:
            // Only a click carries the bare identifier; edit notifications have a code in
            // the high word and match nothing here.
            switch (wParam) {
                case IDC_CALCULATE:
                    OnCalculate(form);
                    return FALSE;
                case IDC_PRINT:
                    OnPrint(form, g_payrollResults);
                    return FALSE;
                case IDC_CALCULATOR:
                    CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_TIME_CALCULATOR), form,
                                       TimeCalculatorProc, 0);
                    return FALSE;
                case IDC_HELP:
                    DialogBoxParamW(nullptr, MAKEINTRESOURCEW(IDD_HELP), form, HelpDialogProc, 0);
                    return FALSE;
                case IDC_ABOUT:
                    DialogBoxParamW(nullptr, MAKEINTRESOURCEW(IDD_ABOUT), form, AboutDialogProc, 0);
                    return FALSE;
                case IDC_EXIT:
                    OnExit(form);
                    return FALSE;
                case MAKEWPARAM(IDM_OPEN_MONTH, 1):
                    OnOpenMonth(form);
                    return FALSE;
                case MAKEWPARAM(IDM_SAVE_MONTH, 1):
                    OnSaveMonth(form);
                    return FALSE;
                case MAKEWPARAM(IDM_DAY_TIME, 1):
                    OnDayTimeKey(form);
                    return FALSE;
                case IDC_RESET:
                    // Through the dialog procedure, so the reset is the very one of start-up.
                    SendMessageW(form, WM_INITDIALOG, 0, 0);
                    return FALSE;
                default:
                    if (wParam >= DayButtonId(1) && wParam <= DayButtonId(kDayCount)) {
                        OnDayButton(form, static_cast<int>(wParam) - DayButtonId(1) + 1);
                        return TRUE;
                    }
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

// No font is selected: the footer appears in the paint context's default font.
void PaintFooter(HWND form) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(form, &paint);
    for (const FooterText& footer : kFooterTexts) {
        SetTextColor(dc, footer.color);
        SetBkMode(dc, TRANSPARENT);
        TextOutA(dc, footer.x, kFooterY, footer.text.data(), static_cast<int>(footer.text.size()));
    }
    EndPaint(form, &paint);
}
