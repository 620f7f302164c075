// The main form's fields: the reset texts, the fields a month file keeps and the calculation.
#include "app/form_fields.h"

#include <iterator>
#include <string>
#include <tuple>

#include "payroll/clock.h"
#include "payroll/field_text.h"
#include "resources/resource.h"

PayrollResults g_payrollResults;

namespace {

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

struct MonthField {
    int id;
    std::string key;  // the identifier's name, which is the key in the file
};

#define MONTH_FIELD(id) \
    MonthField {        \
        id, #id         \
    }

std::vector<MonthField> MonthFields() {
    std::vector<MonthField> fields = {
        MONTH_FIELD(IDC_EMPLOYEE_NAME), MONTH_FIELD(IDC_EMPLOYEE_NUMBER),
        MONTH_FIELD(IDC_DAILY_WAGE),    MONTH_FIELD(IDC_CHILDREN),
        MONTH_FIELD(IDC_MONTH),         MONTH_FIELD(IDC_YEAR),
        MONTH_FIELD(IDC_MONTH_DAYS),    MONTH_FIELD(IDC_HALF_DAYS),
        MONTH_FIELD(IDC_HOLIDAYS),      MONTH_FIELD(IDC_HOURS_PER_DAY),
        MONTH_FIELD(IDC_LEAVE_HOURS),
    };
    for (int day = 1; day <= kDayCount; ++day) {
        fields.push_back({WorkedFieldId(day), "IDC_WORKED_" + std::to_string(day)});
    }
    const MonthField rest[] = {
        MONTH_FIELD(IDC_BENEFIT1_LABEL),    MONTH_FIELD(IDC_BENEFIT1_AMOUNT),
        MONTH_FIELD(IDC_BENEFIT2_LABEL),    MONTH_FIELD(IDC_BENEFIT2_AMOUNT),
        MONTH_FIELD(IDC_CHILD_ALLOWANCE),   MONTH_FIELD(IDC_HOUSING_ALLOWANCE),
        MONTH_FIELD(IDC_INSURANCE_PERCENT), MONTH_FIELD(IDC_DEDUCTION_LABEL),
        MONTH_FIELD(IDC_DEDUCTION_AMOUNT),  MONTH_FIELD(IDC_ADVANCE),
        MONTH_FIELD(IDC_LOAN_INSTALMENT),
    };
    fields.insert(fields.end(), std::begin(rest), std::end(rest));
    return fields;
}

#undef MONTH_FIELD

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

}  // namespace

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

std::vector<std::pair<int, std::string>> MonthFileKeys() {
    std::vector<std::pair<int, std::string>> keys;
    for (const MonthField& field : MonthFields()) {
        keys.emplace_back(field.id, field.key);
    }
    return keys;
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
