// The payslip as data: the fixed labels, the form fields it prints, and one table of drawing
// steps per band of the page, in printer units of 600 per inch.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "payroll/field_text.h"
#include "platform/win32.h"
#include "resources/resource.h"

namespace payslip {

// The fixed labels of the page.
enum class Label {
    Title,                   // payslip of salary and wages of the month
    Year,                    // year
    NameHeader,              // name and family name
    PersonnelNumberHeader,   // personnel number
    ChildrenHeader,          // number of children
    DailyWageHeader,         // daily wage
    WorkHoursHeader,         // hours worked
    OvertimeHeader,          // overtime
    LeaveHoursHeader,        // leave hours
    Benefits,                // benefits
    Deductions,              // deductions
    ChildAllowance,          // child allowance
    GroceriesHousing,        // groceries / housing
    InsuranceShare,          // insurance share
    Advance,                 // advance
    LoanInstalment,          // loan instalment
    EmployerPayments,        // total employer payments in rials
    EmployerInsuranceShare,  // employer insurance share
    TotalWorkAmount,         // total work amount
    OvertimeAmount,          // overtime amount
    NetPay,                  // net pay
    EmployeeSignature,       // employee's signature and fingerprint
    EmployerSignature,       // employer's signature and seal
    Count
};

struct LabelText {
    std::u8string_view utf8;
    std::size_t byteCount;  // its length in code page 1256, the count that is drawn
};

// Written as readable UTF-8 and converted once at run time; yeh is the Persian yeh U+06CC
// (the code page's one yeh, as it is shown) and kaf U+06A9, so that every letter, tatweels
// included, is one byte of code page 1256.
inline constexpr LabelText kLabelTexts[] = {
    {u8"فــیـــش حــقــوق و دســـتــمــزد مـــاه", 40},  // Title
    {u8"ســال", 5},                                      // Year
    {u8"نـــام و نـــام خـــانـــوادگـــی", 33},         // NameHeader
    {u8"شماره پرسنلی", 12},                              // PersonnelNumberHeader
    {u8"تعداد فرزند", 11},                               // ChildrenHeader
    {u8"دستمزد روزانه", 13},                             // DailyWageHeader
    {u8"ساعات کارکرد", 12},                              // WorkHoursHeader
    {u8"اضافه کاری", 10},                                // OvertimeHeader
    {u8"ساعت مرخصی", 10},                                // LeaveHoursHeader
    {u8"مـــــزایــــــا", 16},                          // Benefits
    {u8"کـــــســـــورات", 16},                          // Deductions
    {u8"حــق فرزنـد", 11},                               // ChildAllowance
    {u8"خواروبار/ مسکن", 14},                            // GroceriesHousing
    {u8"سـهـم بـیـمـه", 13},                             // InsuranceShare
    {u8"مــســاعـــده", 13},                             // Advance
    {u8"قسط وام", 7},                                    // LoanInstalment
    {u8"کل پرداختی های کارفرما به ریـال", 31},           // EmployerPayments
    {u8"سهم بیمه کارفرما", 16},                          // EmployerInsuranceShare
    {u8"مبلغ کل کارکرد", 14},                            // TotalWorkAmount
    {u8"مبلغ اضافه کار", 14},                            // OvertimeAmount
    {u8"خالص حقوق", 9},                                  // NetPay
    {u8"امضاء و اثر انگشت پرسنل", 23},                   // EmployeeSignature
    {u8"امضاء و مهر کارفرما", 19},                       // EmployerSignature
};
static_assert(std::size(kLabelTexts) == static_cast<std::size_t>(Label::Count));

// Every character of these labels exists in code page 1256 as one byte, so a label's byte
// count there is the number of its UTF-8 code points.
constexpr std::size_t CodePointCount(std::u8string_view utf8) {
    std::size_t count = 0;
    for (char8_t unit : utf8) {
        if ((unit & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

constexpr bool EveryLabelHasItsByteCount() {
    for (const LabelText& label : kLabelTexts) {
        if (CodePointCount(label.utf8) != label.byteCount) {
            return false;
        }
    }
    return true;
}
static_assert(EveryLabelHasItsByteCount());

// The label in code page 1256, exactly its byteCount bytes long.
const std::string& LabelBytes(Label label);

// The form fields copied before the print dialog opens, in the order they are read. The name
// and the three captions are read whole, as the form holds them: a payslip is a signed record,
// and a name cut mid-word misstates who was paid. The month and the year keep 19 characters. A
// figure is read one character further than the 19 that count, so that a figure too long to
// count whole is known on paper and printed as "####", never cut; the personnel number is one.
enum class FieldKind { Text, WholeText, Figure };

struct PrintedField {
    int id;
    int bufferSize;  // unused for a text read whole
    FieldKind kind = FieldKind::Text;
};

inline constexpr int kTextBufferSize = kFieldReadLimit + 1;
inline constexpr int kFigureBufferSize = kFieldReadLimit + 2;

constexpr PrintedField Figure(int id) {
    return {id, kFigureBufferSize, FieldKind::Figure};
}
constexpr PrintedField WholeText(int id) {
    return {id, 0, FieldKind::WholeText};
}

inline constexpr PrintedField kPrintedFields[] = {
    WholeText(IDC_EMPLOYEE_NAME),  Figure(IDC_EMPLOYEE_NUMBER),
    Figure(IDC_CHILDREN),          Figure(IDC_DAILY_WAGE),
    Figure(IDC_WORK_HOURS),        Figure(IDC_OVERTIME_HOURS),
    Figure(IDC_LEAVE_HOURS),       {IDC_MONTH, kTextBufferSize},
    {IDC_YEAR, kTextBufferSize},   Figure(IDC_HOUSING_ALLOWANCE),
    WholeText(IDC_BENEFIT1_LABEL), Figure(IDC_BENEFIT1_AMOUNT),
    WholeText(IDC_BENEFIT2_LABEL), Figure(IDC_BENEFIT2_AMOUNT),
    Figure(IDC_INSURANCE_AMOUNT),  WholeText(IDC_DEDUCTION_LABEL),
    Figure(IDC_DEDUCTION_AMOUNT),  Figure(IDC_ADVANCE),
    Figure(IDC_LOAN_INSTALMENT),   Figure(IDC_WORK_AMOUNT),
    Figure(IDC_OVERTIME_AMOUNT),   Figure(IDC_NET_PAY),
};
static_assert(std::size(kPrintedFields) == 22);

// Where the text of a step comes from.
enum class Source {
    None,
    Label,                   // a fixed label
    Field,                   // a form field's text as copied at the start
    EmployerInsuranceShare,  // the payroll results, formatted without decimals, figures too
    ChildAllowanceTotal,
};

struct Content {
    Source source = Source::None;
    Label label = Label::Count;
    int fieldId = 0;
};

constexpr Content Text(Label label) {
    return {Source::Label, label, 0};
}
constexpr Content FieldText(int fieldId) {
    return {Source::Field, Label::Count, fieldId};
}
inline constexpr Content kEmployerInsuranceShare{Source::EmployerInsuranceShare};
inline constexpr Content kChildAllowanceTotal{Source::ChildAllowanceTotal};

enum class Operation {
    Frame,        // Rectangle over the position
    TextAtPoint,  // TextOutA at the position's left and top
    Line,         // MoveToEx to the position's left and top, LineTo its right and bottom
    TextInCell,   // DrawTextA in the position, with the format
};

struct Step {
    Operation operation;
    RECT position;  // left, top, right, bottom
    UINT format = 0;
    Content content{};
};

constexpr Step Frame(LONG left, LONG top, LONG right, LONG bottom) {
    return {Operation::Frame, {left, top, right, bottom}};
}
constexpr Step TextAt(LONG x, LONG y, Content content) {
    return {Operation::TextAtPoint, {x, y, x, y}, 0, content};
}
constexpr Step Line(LONG x, LONG top, LONG bottom) {
    return {Operation::Line, {x, top, x, bottom}};
}
constexpr Step Cell(LONG left, LONG top, LONG right, LONG bottom, UINT format, Content content) {
    return {Operation::TextInCell, {left, top, right, bottom}, format, content};
}

// A cell with a text the user typed reads in Persian order: a right-to-left base direction,
// so "عیدی ۵٪" reads its word first from the right, centred all the same.
inline constexpr UINT kTypedText = DT_CENTER | DT_RTLREADING;

// The bands from top to bottom, each drawn in the order of its rows. A cell's text rectangle
// starts 100 below the band's top in the three label rows and 50 below it elsewhere, and ends
// 50 below the band's bottom; the text stands on one line at its top, cut at its sides.

inline constexpr Step kTitleBand[] = {
    Frame(50, 50, 4700, 300),
    TextAt(2230, 130, Text(Label::Title)),
    TextAt(2050, 130, FieldText(IDC_MONTH)),
    TextAt(1800, 130, Text(Label::Year)),
    TextAt(1500, 130, FieldText(IDC_YEAR)),
};

inline constexpr Step kPersonalHeaderBand[] = {
    Frame(50, 300, 4700, 600),
    Cell(3524, 400, 4700, 650, DT_CENTER, Text(Label::NameHeader)),
    Line(3524, 300, 600),
    Cell(2937, 400, 3524, 650, DT_CENTER, Text(Label::PersonnelNumberHeader)),
    Line(2937, 300, 600),
    Cell(2350, 400, 2937, 650, DT_CENTER, Text(Label::ChildrenHeader)),
    Line(2350, 300, 600),
    Cell(1761, 400, 2350, 650, DT_CENTER, Text(Label::DailyWageHeader)),
    Line(1761, 300, 600),
    Cell(1147, 400, 1761, 650, DT_CENTER, Text(Label::WorkHoursHeader)),
    Line(1147, 300, 600),
    Cell(587, 400, 1147, 650, DT_CENTER, Text(Label::OvertimeHeader)),
    Line(587, 300, 600),
    Cell(50, 400, 587, 650, DT_CENTER, Text(Label::LeaveHoursHeader)),
};

inline constexpr Step kPersonalDataBand[] = {
    Frame(50, 600, 4700, 900),
    Line(3524, 600, 900),
    Cell(3524, 650, 4700, 950, kTypedText, FieldText(IDC_EMPLOYEE_NAME)),
    Line(2937, 600, 900),
    Cell(2937, 650, 3524, 950, DT_CENTER, FieldText(IDC_EMPLOYEE_NUMBER)),
    Line(2350, 600, 900),
    Cell(2350, 650, 2937, 950, DT_CENTER, FieldText(IDC_CHILDREN)),
    Line(1761, 600, 900),
    Cell(1761, 650, 2350, 950, DT_CENTER, FieldText(IDC_DAILY_WAGE)),
    Line(1147, 600, 900),
    Cell(1147, 650, 1761, 950, DT_CENTER, FieldText(IDC_WORK_HOURS)),
    Line(587, 600, 900),
    Cell(587, 650, 1147, 950, DT_CENTER, FieldText(IDC_OVERTIME_HOURS)),
    Cell(50, 650, 587, 950, DT_CENTER, FieldText(IDC_LEAVE_HOURS)),
};

inline constexpr Step kItemHeadingBand[] = {
    Frame(50, 1050, 4700, 1300),
    Line(2350, 1050, 1300),
    Cell(2350, 1100, 4700, 1350, DT_CENTER, Text(Label::Benefits)),
    Cell(50, 1100, 2350, 1350, DT_CENTER, Text(Label::Deductions)),
};

inline constexpr Step kItemLabelBand[] = {
    Frame(50, 1300, 4700, 1600),
    Cell(4111, 1400, 4700, 1650, DT_CENTER, Text(Label::ChildAllowance)),
    Line(4111, 1300, 1600),
    Cell(3524, 1400, 4111, 1650, DT_CENTER, Text(Label::GroceriesHousing)),
    Line(3524, 1300, 1600),
    Cell(2937, 1400, 3524, 1650, kTypedText, FieldText(IDC_BENEFIT1_LABEL)),
    Line(2937, 1300, 1600),
    Cell(2350, 1400, 2937, 1650, kTypedText, FieldText(IDC_BENEFIT2_LABEL)),
    Line(2350, 1300, 1600),
    Cell(1761, 1400, 2350, 1650, DT_CENTER, Text(Label::InsuranceShare)),
    Line(1761, 1300, 1600),
    Cell(1174, 1400, 1761, 1650, kTypedText, FieldText(IDC_DEDUCTION_LABEL)),
    Line(1174, 1300, 1600),
    Cell(587, 1400, 1174, 1650, DT_CENTER, Text(Label::Advance)),
    Line(587, 1300, 1600),
    Cell(50, 1400, 587, 1650, DT_CENTER, Text(Label::LoanInstalment)),
};

inline constexpr Step kItemValueBand[] = {
    Frame(50, 1600, 4700, 1900),
    Line(4111, 1600, 1900),
    Cell(4111, 1650, 4700, 1950, DT_CENTER, kChildAllowanceTotal),
    Line(3524, 1600, 1900),
    Cell(3524, 1650, 4111, 1950, DT_CENTER, FieldText(IDC_HOUSING_ALLOWANCE)),
    Line(2937, 1600, 1900),
    Cell(2937, 1650, 3524, 1950, DT_CENTER, FieldText(IDC_BENEFIT1_AMOUNT)),
    Line(2350, 1600, 1900),
    Cell(2350, 1650, 2937, 1950, DT_CENTER, FieldText(IDC_BENEFIT2_AMOUNT)),
    Line(1761, 1600, 1900),
    Cell(1761, 1650, 2350, 1950, DT_CENTER, FieldText(IDC_INSURANCE_AMOUNT)),
    Line(1174, 1600, 1900),
    Cell(1174, 1650, 1761, 1950, DT_CENTER, FieldText(IDC_DEDUCTION_AMOUNT)),
    Line(587, 1600, 1900),
    Cell(587, 1650, 1174, 1950, DT_CENTER, FieldText(IDC_ADVANCE)),
    Cell(50, 1650, 587, 1950, DT_CENTER, FieldText(IDC_LOAN_INSTALMENT)),
};

inline constexpr Step kEmployerHeadingBand[] = {
    Frame(2350, 2050, 4700, 2300),
    Cell(2350, 2100, 4700, 2350, DT_CENTER, Text(Label::EmployerPayments)),
};

inline constexpr Step kEmployerLabelBand[] = {
    Frame(2350, 2300, 4700, 2600),
    Cell(4111, 2400, 4700, 2650, DT_CENTER, Text(Label::EmployerInsuranceShare)),
    Line(4111, 2300, 2600),
    Cell(3524, 2400, 4111, 2650, DT_CENTER, Text(Label::TotalWorkAmount)),
    Line(3524, 2300, 2600),
    Cell(2937, 2400, 3524, 2650, DT_CENTER, Text(Label::OvertimeAmount)),
    Line(2937, 2300, 2600),
    Cell(2350, 2400, 2937, 2650, DT_CENTER, Text(Label::NetPay)),
};

inline constexpr Step kEmployerValueBand[] = {
    Frame(2350, 2600, 4700, 2900),
    Line(4111, 2600, 2900),
    Cell(4111, 2650, 4700, 2950, DT_CENTER, kEmployerInsuranceShare),
    Line(3524, 2600, 2900),
    Cell(3524, 2650, 4111, 2950, DT_CENTER, FieldText(IDC_WORK_AMOUNT)),
    Line(2937, 2600, 2900),
    Cell(2937, 2650, 3524, 2950, DT_CENTER, FieldText(IDC_OVERTIME_AMOUNT)),
    Cell(2350, 2650, 2937, 2950, DT_CENTER, FieldText(IDC_NET_PAY)),
};

// Both signature labels share one rectangle inset 100 from the box: the employee's at its
// right end, the employer's at its left end.
inline constexpr Step kSignatureBand[] = {
    Frame(50, 2050, 2200, 2900),
    Cell(150, 2150, 2100, 2350, DT_RIGHT, Text(Label::EmployeeSignature)),
    Cell(150, 2150, 2100, 2350, DT_LEFT | DT_TOP, Text(Label::EmployerSignature)),
};

struct Band {
    std::string_view name;
    std::span<const Step> steps;
};

// The page is drawn band by band in this order.
inline constexpr Band kBands[] = {
    {"title", kTitleBand},
    {"personal header", kPersonalHeaderBand},
    {"personal data", kPersonalDataBand},
    {"item heading", kItemHeadingBand},
    {"item label", kItemLabelBand},
    {"item value", kItemValueBand},
    {"employer heading", kEmployerHeadingBand},
    {"employer label", kEmployerLabelBand},
    {"employer value", kEmployerValueBand},
    {"signature", kSignatureBand},
};

constexpr int CountSteps(Operation operation) {
    int count = 0;
    for (const Band& band : kBands) {
        for (const Step& step : band.steps) {
            if (step.operation == operation) {
                ++count;
            }
        }
    }
    return count;
}
static_assert(CountSteps(Operation::Frame) == 10);
static_assert(CountSteps(Operation::Line) == 33);
static_assert(CountSteps(Operation::TextAtPoint) == 4);
static_assert(CountSteps(Operation::TextInCell) == 43);

}  // namespace payslip
