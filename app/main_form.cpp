// The main form: its dialog procedure, the form reset, the footer and the calculate command.
#include "app/main_form.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/month_file.h"
#include "dialogs/dialogs.h"
#include "payroll/clock.h"
#include "print/print.h"
#include "resources/resource.h"

PayrollResults g_payrollResults;

namespace {

// ---- Form reset -----------------------------------------------------------------------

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
constexpr int kDayCount = 31;

// ---- Footer ---------------------------------------------------------------------------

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

// ---- Calculation ----------------------------------------------------------------------

// Each field is read through a buffer of this size, so only its first 19 characters count;
// a day field only its first 9. Longer texts are cut before conversion, on purpose.
constexpr int kFieldBufferSize = 20;
constexpr int kDayBufferSize = 10;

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

constexpr double kMaximumChildren = 2;

// Reads the field's text as narrow text into a buffer of the given size and converts it:
// a text without a leading number counts as 0.
double ReadNumber(HWND form, int id, int bufferSize) {
    char buffer[kFieldBufferSize] = {};
    GetWindowTextA(GetDlgItem(form, id), buffer, bufferSize);
    return std::atof(buffer);
}

// The figure as text, whole however long it gets; a figure that is not a number (hours per
// day of 0 divide by zero) shows as an empty field rather than "nan" or "inf".
std::string FormatFigure(double figure, const char* format) {
    if (!std::isfinite(figure)) {
        return {};
    }
    const int length = std::snprintf(nullptr, 0, format, figure);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, figure);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// Hours are shown as a clock-time value; the conversion is only made for finite hours.
std::string FormatHours(double hours) {
    if (!std::isfinite(hours)) {
        return {};
    }
    return FormatFigure(HoursToClock(hours), "%.2f");
}

std::string FormatAmount(double amount) {
    return FormatFigure(amount, "%.0f");
}

void SetFieldText(HWND form, int id, const std::string& text) {
    SetWindowTextA(GetDlgItem(form, id), text.c_str());
}

// ---- Commands -------------------------------------------------------------------------

// The per-day dialog writes its result into the day target, so the target is set first.
void OnDayButton(HWND form, int day) {
    g_dayTarget = GetDlgItem(form, IDC_WORKED_1 + day - 1);
    DialogBoxParamW(nullptr, MAKEINTRESOURCEW(IDD_DAY_TIME), form, DayTimeProc, 0);
}

// The exit question has no owner, so the form stays usable while it is asked; only the
// answer 0 ends the form. A question that cannot be shown (-1) leaves the form open.
void OnExit(HWND form) {
    const INT_PTR answer =
        DialogBoxParamW(nullptr, MAKEINTRESOURCEW(IDD_EXIT_CONFIRM), nullptr, ExitConfirmProc, 0);
    if (answer == 0) {
        EndDialog(form, 0);
    }
}

}  // namespace

INT_PTR CALLBACK MainFormProc(HWND form, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            ResetForm(form);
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
                case IDC_RESET:
                    // Through the dialog procedure, so the reset is the very one of start-up.
                    SendMessageW(form, WM_INITDIALOG, 0, 0);
                    return FALSE;
                default:
                    if (wParam >= IDC_DAY_1 && wParam <= IDC_DAY_31) {
                        OnDayButton(form, static_cast<int>(wParam) - IDC_DAY_1 + 1);
                        return TRUE;
                    }
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

// Zeroes the employer share only: the child allowance total of the last calculation stays
// for a payslip printed before the next one.
void ResetForm(HWND form) {
    g_payrollResults.employerInsuranceShare = 0;
    for (int day = 1; day <= kDayCount; ++day) {
        SetWindowTextW(GetDlgItem(form, IDC_WORKED_1 + day - 1), kDayResetText);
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
        inputs.*field.value = ReadNumber(form, field.id, kFieldBufferSize);
    }
    for (int day = 1; day <= kDayCount; ++day) {
        inputs.worked[static_cast<std::size_t>(day - 1)] =
            ReadNumber(form, IDC_WORKED_1 + day - 1, kDayBufferSize);
    }

    // The one input the calculation corrects in the form as well: only two children are paid.
    if (inputs.children > kMaximumChildren) {
        SetWindowTextA(GetDlgItem(form, IDC_CHILDREN), "2");
    }

    const MonthFigures figures = CalculateMonth(inputs);

    SetFieldText(form, IDC_WORK_HOURS, FormatHours(figures.regularHours));
    SetFieldText(form, IDC_WORK_AMOUNT, FormatAmount(figures.regularAmount));
    SetFieldText(form, IDC_OVERTIME_HOURS, FormatHours(figures.overtimeHours));
    SetFieldText(form, IDC_OVERTIME_AMOUNT, FormatAmount(figures.overtimeAmount));
    SetFieldText(form, IDC_INSURANCE_AMOUNT, FormatAmount(figures.employeeInsurance));
    SetFieldText(form, IDC_NET_PAY, FormatAmount(figures.netPay));

    g_payrollResults.childAllowanceTotal = figures.childAllowanceTotal;
    g_payrollResults.employerInsuranceShare = figures.employerInsuranceShare;
}
