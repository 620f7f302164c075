// Template of the main form: the frame and its 131 controls in creation (and tab) order.
#include <array>

#include "resources/control_styles.h"
#include "resources/resource.h"
#include "resources/templates.h"

namespace {

// What a control is; each kind has one class and one style word.
enum class Kind {
    GroupBox,
    Label,
    TextField,    // free text; a decimal point can be typed
    WordsField,   // words of the user's own (a name, a caption): read right to left
    DigitsField,  // only digits can be typed
    ResultField,  // read-only, scrolls its text
    DayButton,
    CommandButton,
    DefaultButton,  // the Enter button
};

// Digits fields take only digits from the keyboard; result fields are read-only and scroll.
constexpr DWORD kDigitsFieldStyle = kEditStyle | ES_NUMBER;
constexpr DWORD kResultFieldStyle = kEditStyle | ES_AUTOHSCROLL | ES_READONLY;
constexpr DWORD kDayButtonStyle = kButtonStyle | BS_FLAT | BS_CENTER;

static_assert(kDigitsFieldStyle == 0x50812002);
static_assert(kResultFieldStyle == 0x50810882);
static_assert(kDayButtonStyle == 0x50018300);

// One control: kind, identifier (-1 for frames and labels), rectangle in dialog units, text.
struct Row {
    Kind kind;
    int id;
    int x;
    int y;
    int cx;
    int cy;
    const wchar_t* text;
};

using enum Kind;

// clang-format off
// Rows 0 to 27: particulars, settings and the headings of the days grid.
constexpr Row kRowsBeforeDays[] = {
    {GroupBox, -1, 5, 3, 390, 31, nullptr},  // 0: frame of the personnel particulars
    {Label, -1, 140, 3, 110, 8, L"مـــــشـــــخـــــصـــــات پــــرســــنــــلـــــی "},  // 1: heading: personnel particulars
    {Label, -1, 350, 19, 40, 8, L": نام پـرســنل"},  // 2: employee name
    {WordsField, IDC_EMPLOYEE_NAME, 272, 17, 80, 12, nullptr},  // 3
    {Label, -1, 224, 19, 40, 8, L": شماره پرسنلی"},  // 4: personnel number
    {TextField, IDC_EMPLOYEE_NUMBER, 180, 17, 40, 12, nullptr},  // 5
    {Label, -1, 132, 19, 40, 8, L": دستمزد روزانه"},  // 6: daily wage
    {DigitsField, IDC_DAILY_WAGE, 76, 17, 50, 12, nullptr},  // 7
    {Label, -1, 28, 19, 40, 8, L": تعداد فرزند"},  // 8: number of children
    {DigitsField, IDC_CHILDREN, 12, 17, 20, 12, nullptr},  // 9
    {GroupBox, -1, 5, 36, 390, 43, L"تـنـظـیـمات ضـروری"},  // 10: essential settings
    {Label, -1, 308, 50, 80, 8, L": حقوق و دستمزد مـاه"},  // 11: wages of month
    {DigitsField, IDC_MONTH, 315, 49, 15, 10, nullptr},  // 12
    {Label, -1, 295, 50, 15, 8, L": سال"},  // 13: year
    {DigitsField, IDC_YEAR, 267, 49, 25, 10, nullptr},  // 14
    {Label, -1, 297, 65, 90, 8, L": جـمع ساعات مرخصی در ماه"},  // 15: total leave hours in the month
    {TextField, IDC_LEAVE_HOURS, 267, 64, 38, 10, nullptr},  // 16
    {Label, -1, 168, 50, 80, 8, L": تعداد روزهای نیمه وقت در ماه"},  // 17: half-time days in the month
    {DigitsField, IDC_HALF_DAYS, 130, 49, 35, 10, nullptr},  // 18
    {Label, -1, 168, 65, 80, 8, L": تعداد روزهای تـعـطـیـل در ماه"},  // 19: holidays in the month
    {DigitsField, IDC_HOLIDAYS, 130, 64, 35, 10, nullptr},  // 20
    {Label, -1, 32, 50, 80, 8, L": تعداد کـل روزهـای مـاه"},  // 21: total days of the month
    {DigitsField, IDC_MONTH_DAYS, 12, 49, 35, 10, nullptr},  // 22
    {Label, -1, 32, 65, 80, 8, L": ساعات کارکرد در روز"},  // 23: working hours per day
    {TextField, IDC_HOURS_PER_DAY, 12, 64, 35, 10, nullptr},  // 24
    {GroupBox, -1, 5, 82, 390, 138, L"ستــــــون کـارکرد"},  // 25: attendance column
    {Label, -1, 348, 95, 40, 8, L"ایـــام مـاه "},  // 26: column heading: days of the month
    {Label, -1, 305, 95, 40, 8, L"ساعت کارکرد "},  // 27: column heading: hours worked
};

// Rows 90 to 130: benefits, deductions, commands and results.
constexpr Row kRowsAfterDays[] = {
    {GroupBox, -1, 205, 223, 190, 43, L"مزایا"},  // 90: benefits
    {Label, -1, 340, 236, 50, 8, L": حـــــــــــق اولاد"},  // 91: child allowance
    {DigitsField, IDC_CHILD_ALLOWANCE, 304, 236, 36, 10, nullptr},  // 92
    {Label, -1, 340, 251, 50, 8, L": خواروبار/ مسکن"},  // 93: groceries / housing
    {DigitsField, IDC_HOUSING_ALLOWANCE, 304, 251, 36, 10, nullptr},  // 94
    {WordsField, IDC_BENEFIT1_LABEL, 256, 236, 42, 10, nullptr},  // 95: editable caption of benefit 1
    {DigitsField, IDC_BENEFIT1_AMOUNT, 212, 236, 38, 10, nullptr},  // 96
    {WordsField, IDC_BENEFIT2_LABEL, 256, 251, 42, 10, nullptr},  // 97: editable caption of benefit 2
    {DigitsField, IDC_BENEFIT2_AMOUNT, 212, 251, 38, 10, nullptr},  // 98
    {GroupBox, -1, 5, 223, 195, 43, L"کسورات"},  // 99: deductions
    {TextField, IDC_INSURANCE_PERCENT, 176, 236, 18, 10, nullptr},  // 100: employee insurance percentage
    {Label, -1, 142, 236, 30, 8, L": بـیــمه %\u200F"},  // 101: insurance %, the sign after the word
    {ResultField, IDC_INSURANCE_AMOUNT, 96, 236, 44, 10, nullptr},  // 102: computed insurance amount
    {WordsField, IDC_DEDUCTION_LABEL, 146, 251, 48, 10, nullptr},  // 103: editable caption of the other deduction
    {DigitsField, IDC_DEDUCTION_AMOUNT, 96, 251, 44, 10, nullptr},  // 104
    {Label, -1, 48, 236, 40, 8, L": مــسـاعــده"},  // 105: advance
    {DigitsField, IDC_ADVANCE, 12, 236, 40, 10, nullptr},  // 106
    {Label, -1, 48, 251, 40, 8, L": قـســط وام"},  // 107: loan instalment
    {DigitsField, IDC_LOAN_INSTALMENT, 12, 251, 40, 10, nullptr},  // 108
    {GroupBox, -1, 5, 269, 290, 28, nullptr},  // 109: frame of the six small command buttons
    {DefaultButton, IDC_CALCULATE, 303, 273, 91, 24, L"عـمـلـیـات مـحـاسـبـه"},  // 110: calculate
    {CommandButton, IDC_RESET, 152, 278, 40, 14, L"شروع مجدد"},  // 111: restart
    {CommandButton, IDC_PRINT, 198, 278, 40, 14, L" چــاپ"},  // 112: print
    {CommandButton, IDC_CALCULATOR, 245, 278, 40, 14, L"محاسبه گر"},  // 113: calculator
    {CommandButton, IDC_HELP, 105, 278, 40, 14, L"... راهنمایی"},  // 114: help
    {CommandButton, IDC_ABOUT, 58, 278, 40, 14, L"... درباره"},  // 115: about
    {CommandButton, IDC_EXIT, 12, 278, 40, 14, L"خــروج"},  // 116: exit
    {GroupBox, -1, 303, 300, 92, 37, nullptr},  // 117: frame of the net pay
    {Label, -1, 305, 307, 80, 8, L"مــبــلـغ خـــالـص دریـافـتـــــی"},  // 118: net amount received
    {ResultField, IDC_NET_PAY, 311, 320, 76, 12, nullptr},  // 119
    {GroupBox, -1, 5, 300, 290, 37, nullptr},  // 120: frame of the hours and amounts
    {Label, -1, 246, 321, 40, 8, L": کارکرد"},  // 121: regular work
    {ResultField, IDC_WORK_HOURS, 220, 320, 40, 12, nullptr},  // 122: regular hours (clock-time value)
    {ResultField, IDC_WORK_AMOUNT, 155, 320, 60, 12, nullptr},  // 123: regular amount
    {Label, -1, 212, 309, 40, 8, L"ســـاعــت"},  // 124: column heading: hours
    {Label, -1, 157, 309, 40, 8, L"مــبــلــــغ"},  // 125: column heading: amount
    {Label, -1, 106, 321, 40, 8, L": اضافه کاری"},  // 126: overtime
    {ResultField, IDC_OVERTIME_HOURS, 67, 320, 40, 12, nullptr},  // 127: overtime hours (clock-time value)
    {ResultField, IDC_OVERTIME_AMOUNT, 12, 320, 50, 12, nullptr},  // 128: overtime amount
    {Label, -1, 60, 309, 40, 8, L"ســـاعــت"},  // 129: column heading: hours
    {Label, -1, 9, 309, 40, 8, L"مــبــلــــغ"},  // 130: column heading: amount
};

// The day buttons' captions: the Persian ordinal of each day, stretched with kashida.
constexpr const wchar_t* kDayCaptions[] = {
    L"یــــــکـــــــــم",   // 1: first
    L"د      و     م",       // 2: second
    L"ســــــــــــــوم",    // 3: third
    L"چـــــهـــــــارم",    // 4: fourth
    L"پـــــنـــجــــــم",   // 5: fifth
    L"شــــــــشــــــم",    // 6: sixth
    L"هـــــــــفـــتـــم",  // 7: seventh
    L"هـــــــشـــــتـم",    // 8: eighth
    L"نــــــــهــــــــم",  // 9: ninth
    L"دهـــــــــــــــم",   // 10: tenth
    L"یــازدهـــــــــم",    // 11: eleventh
    L"دوازدهـــــــــم",     // 12: twelfth
    L"ســـیـــزدهــــم",     // 13: thirteenth
    L"چــــهـاردهـــم",      // 14: fourteenth
    L"پــانــــزدهــــم",    // 15: fifteenth
    L"شـــانـــزدهـــم",     // 16: sixteenth
    L"هـــفــــــدهــــم",   // 17: seventeenth
    L"هــــجــــدهــــم",    // 18: eighteenth
    L"نـــــوزدهــــــم",    // 19: nineteenth
    L"بـــیــــســـتــــم",  // 20: twentieth
    L"بـیـســت و یکم",       // 21: twenty-first
    L"بـیـســت و دوم",       // 22: twenty-second
    L"بیـسـت و سـوم",        // 23: twenty-third
    L"بیسـت و چهارم",        // 24: twenty-fourth
    L"بیـسـت و پنجـم",       // 25: twenty-fifth
    L"بیـسـت و ششـم",        // 26: twenty-sixth
    L"بیـسـت و هفتـم",       // 27: twenty-seventh
    L"بیـسـت و هشتم",        // 28: twenty-eighth
    L"بیـسـت و نـهـم",       // 29: twenty-ninth
    L"ســــــــــــی ام",    // 30: thirtieth
    L"ســـی و یـکــم",       // 31: thirty-first
};
// clang-format on

// The days fill four columns from right to left; within a column each day lies one step lower.
struct DayColumn {
    int firstDay;
    int lastDay;
    int buttonX;
    int fieldX;
    int firstY;
};

constexpr DayColumn kDayColumns[] = {
    {1, 7, 348, 312, 110},  // the first row of this column holds the grid's headings
    {8, 15, 248, 212, 95},
    {16, 23, 148, 112, 95},
    {24, 31, 48, 12, 95},
};

constexpr int kDayStep = 15;
constexpr int kDayButtonWidth = 40;
constexpr int kDayButtonHeight = 9;
constexpr int kDayFieldWidth = 30;
constexpr int kDayFieldHeight = 10;

constexpr DayColumn ColumnOfDay(int day) {
    for (const DayColumn& column : kDayColumns) {
        if (day >= column.firstDay && day <= column.lastDay) {
            return column;
        }
    }
    return kDayColumns[0];
}

constexpr int DayY(int day) {
    const DayColumn column = ColumnOfDay(day);
    return column.firstY + (day - column.firstDay) * kDayStep;
}

static_assert(std::size(kDayCaptions) == kDayCount);
static_assert(DayY(7) == 200 && DayY(15) == 200 && DayY(23) == 200 && DayY(31) == 200,
              "every column of days ends at the same height");

constexpr int kControlCount = 131;
static_assert(std::size(kRowsBeforeDays) + 2 * kDayCount + std::size(kRowsAfterDays) ==
              kControlCount);

// The rows in template order: the rows before the grid, the 31 day buttons in day order,
// the 31 day fields in day order, then the rows after the grid.
constexpr std::array<Row, kControlCount> BuildRows() {
    std::array<Row, kControlCount> rows{};
    std::size_t next = 0;
    for (const Row& row : kRowsBeforeDays) {
        rows[next++] = row;
    }
    for (int day = 1; day <= kDayCount; ++day) {
        rows[next++] = {DayButton,       DayButtonId(day), ColumnOfDay(day).buttonX, DayY(day),
                        kDayButtonWidth, kDayButtonHeight, kDayCaptions[day - 1]};
    }
    for (int day = 1; day <= kDayCount; ++day) {
        rows[next++] = {TextField, WorkedFieldId(day), ColumnOfDay(day).fieldX,
                        DayY(day), kDayFieldWidth,     kDayFieldHeight,
                        nullptr};
    }
    for (const Row& row : kRowsAfterDays) {
        rows[next++] = row;
    }
    return rows;
}

constexpr std::array<Row, kControlCount> kRows = BuildRows();

constexpr int CountOf(std::initializer_list<Kind> kinds) {
    int count = 0;
    for (const Row& row : kRows) {
        for (Kind kind : kinds) {
            if (row.kind == kind) {
                ++count;
            }
        }
    }
    return count;
}

static_assert(CountOf({GroupBox}) == 8);
static_assert(CountOf({Label}) == 26);
static_assert(CountOf({TextField, WordsField, DigitsField, ResultField}) == 59);
static_assert(CountOf({WordsField}) == 4);
static_assert(CountOf({DayButton}) == kDayCount);
static_assert(CountOf({CommandButton, DefaultButton}) == 7);
static_assert(CountOf({DefaultButton}) == 1, "exactly one button answers Enter");

constexpr DialogControl ToControl(const Row& row) {
    ControlClass controlClass = ControlClass::Button;
    DWORD style = 0;
    DWORD exStyle = 0;
    switch (row.kind) {
        case GroupBox:
            style = kGroupBoxStyle;
            break;
        case Label:
            controlClass = ControlClass::Static;
            style = kRightLabelStyle;
            break;
        case TextField:
            controlClass = ControlClass::Edit;
            style = kEditStyle;
            break;
        case WordsField:
            controlClass = ControlClass::Edit;
            style = kEditStyle;
            exStyle = WS_EX_RTLREADING;
            break;
        case DigitsField:
            controlClass = ControlClass::Edit;
            style = kDigitsFieldStyle;
            break;
        case ResultField:
            controlClass = ControlClass::Edit;
            style = kResultFieldStyle;
            break;
        case DayButton:
            style = kDayButtonStyle;
            break;
        case CommandButton:
            style = kButtonStyle;
            break;
        case DefaultButton:
            style = kDefaultButtonStyle;
            break;
    }
    return {controlClass, row.id, style, row.x, row.y, row.cx, row.cy, row.text, exStyle};
}

constexpr std::array<DialogControl, kControlCount> BuildControls() {
    std::array<DialogControl, kControlCount> controls{};
    for (std::size_t index = 0; index < kRows.size(); ++index) {
        controls[index] = ToControl(kRows[index]);
    }
    return controls;
}

constexpr std::array<DialogControl, kControlCount> kControls = BuildControls();

// A caption without system menu (so no close box), not centred, opened at the screen's corner.

}  // namespace

const DialogTemplate kMainFormTemplate{
    kModalDialogStyle,
    WS_EX_RIGHT,
    0,
    0,
    400,
    346,
    L"Arial",
    10,
    // The marks keep the second bracket facing the first: it joins the right-to-left words as a
    // closing bracket, and the left-to-right mark keeps it out of their run.
    L"( razadi vozida durivov \u200F(\u200F\u200E ماشین حساب مجازی حقوق و دستمزد  ",
    kControls.data(),
    kControls.size(),
};
