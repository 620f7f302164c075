// The main form: its dialog procedure, the form reset, the footer and the calculate command.
#include "app/main_form.h"

#include <string>
#include <string_view>
#include <tuple>

#include "app/month_file.h"
#include "app/typed_work.h"
#include "dialogs/dialogs.h"
#include "payroll/clock.h"
#include "payroll/field_text.h"
#include "print/print.h"
#include "resources/resource.h"

PayrollResults g_payrollResults;

namespace {

// Form reset.

struct ResetText {
    int id;
    const wchar_t* text;
};

// Written in this order after the day fields, each as a Unicode text.
constexpr ResetText kResetTexts[] = {
    {IDC_DAILY_WAGE, L"0"},
    {IDC_EMPLOYEE_NAME, L" "},
    {IDC_EMPLOYEE_NUMBER, L"0"},
    {IDC_CHILDREN, L"0"},
    {IDC_MONTH, L"00"},
    {IDC_YEAR, L"1393"},
    {IDC_MONTH_DAYS, L"0"},
    {IDC_HALF_DAYS, L"0"},
    {IDC_HOLIDAYS, L"0"},
    {IDC_HOURS_PER_DAY, L"0"},
    {IDC_LEAVE_HOURS, L"0.00"},
    {IDC_CHILD_ALLOWANCE, L"0"},
    {IDC_HOUSING_ALLOWANCE, L"0"},
    {IDC_BENEFIT1_AMOUNT, L"0"},
    {IDC_BENEFIT2_AMOUNT, L"0"},
    {IDC_BENEFIT2_LABEL, L"پـاداش کـــار"},
    {IDC_BENEFIT1_LABEL, L"بــن مـاهـانـه"},
    {IDC_ADVANCE, L"0"},
    {IDC_INSURANCE_AMOUNT, L""},
    {IDC_LOAN_INSTALMENT, L"0"},
    {IDC_INSURANCE_PERCENT, L"0"},
    {IDC_DEDUCTION_AMOUNT, L"0"},
    {IDC_DEDUCTION_LABEL, L"ســـــايـــر"},
    {IDC_NET_PAY, L""},
    {IDC_WORK_HOURS, L""},
    {IDC_WORK_AMOUNT, L""},
    {IDC_OVERTIME_HOURS, L""},
    {IDC_OVERTIME_AMOUNT, L""},
};

constexpr const wchar_t* kDayResetText = L"0.00";
static_assert(std::tuple_size_v<decltype(MonthInputs::worked)> == kDayCount);

// Footer.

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

// Calculation.

struct InputField {
    int id;
    double MonthInputs::*value;
};

constexpr InputField kInputFields[] = {
    {IDC_DAILY_WAGE, &MonthInputs::dailyWage},
    {IDC_CHILDREN, &MonthInputs::children},
    {IDC_MONTH_DAYS, &MonthInputs::monthDays},
    {IDC_HALF_DAYS, &MonthInputs::halfDays},
    {IDC_HOLIDAYS, &MonthInputs::holidays},
    {IDC_HOURS_PER_DAY, &MonthInputs::hoursPerDay},
    {IDC_CHILD_ALLOWANCE, &MonthInputs::childAllowance},
    {IDC_HOUSING_ALLOWANCE, &MonthInputs::housingAllowance},
    {IDC_BENEFIT1_AMOUNT, &MonthInputs::benefit1},
    {IDC_BENEFIT2_AMOUNT, &MonthInputs::benefit2},
    {IDC_INSURANCE_PERCENT, &MonthInputs::insurancePercent},
    {IDC_ADVANCE, &MonthInputs::advance},
    {IDC_LOAN_INSTALMENT, &MonthInputs::loanInstalment},
    {IDC_DEDUCTION_AMOUNT, &MonthInputs::otherDeduction},
};

// Reads the field's text as narrow text, through a buffer that holds exactly the characters
// that count, and converts it.
double ReadNumber(HWND form, int id, int readLimit) {
    char buffer[kFieldReadLimit + 1] = {};
    GetWindowTextA(GetDlgItem(form, id), buffer, readLimit + 1);
    return ReadTypedNumber(buffer, readLimit);
}

// Hours are shown as a clock-time value.
std::string HoursText(double hours) {
    return ClockTimeText(HoursToClock(hours));
}

void SetFieldText(HWND form, int id, const std::string& text) {
    SetWindowTextA(GetDlgItem(form, id), text.c_str());
}

// Commands.

// The per-day dialog writes its result into the day target, so the target is set first.
void OnDayButton(HWND form, int day) {
    g_dayTarget = GetDlgItem(form, WorkedFieldId(day));
    // A transferred time is announced to screen readers, since the focus goes back to the
    // day button and does not read the field.
    if (DialogBoxParamW(nullptr, MAKEINTRESOURCEW(IDD_DAY_TIME), form, DayTimeProc, 0) == 0) {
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

// Zeroes the results kept for the payslip too, so that a payslip printed after a reset shows
// nothing of the month before.
void ResetForm(HWND form) {
    g_payrollResults.employerInsuranceShare = 0;
    g_payrollResults.childAllowanceTotal = 0;
    for (int day = 1; day <= kDayCount; ++day) {
        SetWindowTextW(GetDlgItem(form, WorkedFieldId(day)), kDayResetText);
    }
    for (const ResetText& reset : kResetTexts) {
        SetWindowTextW(GetDlgItem(form, reset.id), reset.text);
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

void OnCalculate(HWND form) {
    MonthInputs inputs;
    for (const InputField& field : kInputFields) {
        inputs.*field.value = ReadNumber(form, field.id, kFieldReadLimit);
    }
    for (int day = 1; day <= kDayCount; ++day) {
        inputs.worked[static_cast<std::size_t>(day - 1)] =
            ReadNumber(form, WorkedFieldId(day), kDayReadLimit);
    }

    // The one input the calculation corrects in the form as well: only two children are paid.
    if (inputs.children > kPaidChildrenLimit) {
        SetFieldText(form, IDC_CHILDREN, AmountText(kPaidChildrenLimit));
    }

    const MonthFigures figures = CalculateMonth(inputs);

    SetFieldText(form, IDC_WORK_HOURS, HoursText(figures.regularHours));
    SetFieldText(form, IDC_WORK_AMOUNT, AmountText(figures.regularAmount));
    SetFieldText(form, IDC_OVERTIME_HOURS, HoursText(figures.overtimeHours));
    SetFieldText(form, IDC_OVERTIME_AMOUNT, AmountText(figures.overtimeAmount));
    SetFieldText(form, IDC_INSURANCE_AMOUNT, AmountText(figures.employeeInsurance));
    SetFieldText(form, IDC_NET_PAY, AmountText(figures.netPay));
    // The focus stays where the user is; screen readers hear the net pay at once.
    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED, GetDlgItem(form, IDC_NET_PAY), OBJID_CLIENT,
                   CHILDID_SELF);

    g_payrollResults.childAllowanceTotal = figures.childAllowanceTotal;
    g_payrollResults.employerInsuranceShare = figures.employerInsuranceShare;
}
