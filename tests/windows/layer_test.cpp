// The Windows part of the layer under the system's own calls: narrow texts read back byte for
// byte whatever the ANSI code page, the read limits, and dialogs made from the template tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/win32.h"
#include "resources/resource.h"
#include "resources/templates.h"

namespace {

// A dialog procedure that handles nothing: the tests only read the dialog.
INT_PTR CALLBACK PassiveProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// A main form made from its table, hidden, for one test.
class FormWindow {
  public:
    FormWindow() {
        RegisterProgramResources();
        form_ = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_MAIN), nullptr, PassiveProc, 0);
    }
    ~FormWindow() {
        if (form_ != nullptr) {
            DestroyWindow(form_);
        }
    }
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;
    HWND get() const { return form_; }

  private:
    HWND form_ = nullptr;
};

// The run says which ANSI code page it gives the system; both are asserted, so a run in the
// wrong locale fails instead of testing the same thing twice.
TEST(AnsiCodePage, IsTheOneThisRunIsFor) {
    const char* expected = std::getenv("ZEV_EXPECTED_ACP");
    ASSERT_NE(expected, nullptr) << "ZEV_EXPECTED_ACP is not set";
    EXPECT_EQ(GetACP(), static_cast<UINT>(std::atoi(expected)));
}

enum class Where { EditField, ButtonCaption, DialogTitle };

struct RoundTripCase {
    const char* name;
    Where where;
    std::string bytes;
};

void PrintTo(const RoundTripCase& row, std::ostream* out) {
    *out << row.name;
}

// Every byte the code page defines above ASCII, in order.
std::string UpperHalf() {
    std::string bytes;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        bytes.push_back(static_cast<char>(byte));
    }
    return bytes;
}

HWND WindowFor(HWND form, Where where) {
    switch (where) {
        case Where::EditField:
            return GetDlgItem(form, IDC_EMPLOYEE_NAME);
        case Where::ButtonCaption:
            return GetDlgItem(form, IDC_CALCULATE);
        case Where::DialogTitle:
            return form;
    }
    return nullptr;
}

class RoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RoundTripTest, ReadsBackByteForByte) {
    FormWindow form;
    ASSERT_NE(form.get(), nullptr);
    HWND window = WindowFor(form.get(), GetParam().where);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(SetWindowTextA(window, GetParam().bytes.c_str()));
    char buffer[256] = {};
    const int count = GetWindowTextA(window, buffer, sizeof buffer);
    EXPECT_EQ(count, static_cast<int>(GetParam().bytes.size()));
    EXPECT_EQ(std::string(buffer), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(CodePage1256, RoundTripTest,
                         ::testing::Values(
                             // "salary and wages" with tatweels, as the payslip title writes it
                             RoundTripCase{
                                 "PersianWordsInField", Where::EditField,
                                 "\xCD\xDC\xDE\xE6\xDE \xE6 \xCF\xD3\xDC\xCA\xE3\xD2\xCF"},
                             RoundTripCase{"UpperHalfOnButton", Where::ButtonCaption, UpperHalf()},
                             RoundTripCase{"UpperHalfInTitle", Where::DialogTitle, UpperHalf()},
                             RoundTripCase{"DigitsAndPoint", Where::EditField, "2438.50"}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the system holds is the Unicode text, so other programs (and screen readers) read the
// letters, not the bytes.
TEST(NarrowText, SystemHoldsTheUnicodeLetters) {
    FormWindow form;
    HWND field = GetDlgItem(form.get(), IDC_EMPLOYEE_NAME);
    ASSERT_NE(field, nullptr);
    SetWindowTextA(field, "\xD3\xC7\xE1 \x81\x98");  // seen, alef, lam, peh, keheh
    wchar_t wide[16] = {};
    GetWindowTextW(field, wide, 16);
    EXPECT_EQ(std::wstring(wide), L"\u0633\u0627\u0644 \u067E\u06A9");
}

// Typed on a Persian keyboard: Farsi yeh and Persian digits arrive as the code page's bytes.
TEST(NarrowText, PersianKeyboardTextReadsAsCodePageBytes) {
    FormWindow form;
    HWND field = GetDlgItem(form.get(), IDC_EMPLOYEE_NAME);
    SetWindowTextW(field, L"\u06CC \u06F8\u06F0\u066B\u06F5");
    char buffer[16] = {};
    EXPECT_EQ(GetWindowTextA(field, buffer, sizeof buffer), 6);
    EXPECT_EQ(std::string(buffer), "\xED 80.5");
}

struct ReadLimitCase {
    const char* name;
    int bufferSize;
    const char* expected;
};

void PrintTo(const ReadLimitCase& row, std::ostream* out) {
    *out << row.name;
}

class ReadLimitTest : public ::testing::TestWithParam<ReadLimitCase> {};

// A read takes at most one byte less than the buffer, and always ends the text.
TEST_P(ReadLimitTest, CutsAtBufferSizeLessOne) {
    FormWindow form;
    HWND field = GetDlgItem(form.get(), IDC_EMPLOYEE_NAME);
    SetWindowTextA(field,
                   "\xD3"
                   "2345678901234567890123");
    char buffer[32];
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    const int count = GetWindowTextA(field, buffer, GetParam().bufferSize);
    EXPECT_EQ(std::string(buffer), GetParam().expected);
    EXPECT_EQ(count, static_cast<int>(std::string(GetParam().expected).size()));
}

INSTANTIATE_TEST_SUITE_P(CodePage1256, ReadLimitTest,
                         ::testing::Values(ReadLimitCase{"DayField", 10,
                                                         "\xD3"
                                                         "23456789"},
                                           ReadLimitCase{"FormField", 20,
                                                         "\xD3"
                                                         "234567890123456789"},
                                           ReadLimitCase{"OneByte", 1, ""},
                                           ReadLimitCase{"Whole", 32,
                                                         "\xD3"
                                                         "2345678901234567890123"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The form made from its table has its 131 controls, each of the class and style of its row.
TEST(DialogFromTable, MainFormHasEveryControl) {
    FormWindow form;
    ASSERT_NE(form.get(), nullptr);
    int children = 0;
    EnumChildWindows(
        form.get(),
        [](HWND, LPARAM counter) {
            ++*reinterpret_cast<int*>(counter);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    EXPECT_EQ(children, 131);

    struct Expected {
        int id;
        const wchar_t* className;
        DWORD style;
        DWORD exStyle;
    };
    // Written out from the form's design: the net pay is a read-only scrolling field, calculate
    // the default button, a day button flat and centred, a digits field takes digits only. The
    // system draws a field's border as a sunken client edge instead of WS_BORDER.
    const Expected expected[] = {
        {IDC_NET_PAY, L"Edit", 0x50010882, WS_EX_CLIENTEDGE},
        {IDC_CALCULATE, L"Button", 0x50010001, 0},
        {IDC_DAY_1, L"Button", 0x50018300, 0},
        {IDC_DAILY_WAGE, L"Edit", 0x50012002, WS_EX_CLIENTEDGE},
        {IDC_WORKED_17, L"Edit", 0x50010002, WS_EX_CLIENTEDGE},
        {IDC_BENEFIT1_LABEL, L"Edit", 0x50010002, WS_EX_CLIENTEDGE},
    };
    for (const Expected& control : expected) {
        HWND window = GetDlgItem(form.get(), control.id);
        ASSERT_NE(window, nullptr) << control.id;
        wchar_t className[32] = {};
        GetClassNameW(window, className, 32);
        EXPECT_EQ(_wcsicmp(className, control.className), 0) << control.id;
        const DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
        EXPECT_EQ(style & control.style, control.style) << control.id;
        const DWORD exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
        EXPECT_EQ(exStyle & control.exStyle, control.exStyle) << control.id;
    }
}

// The dialog's title and its font come from the table; the window is of the program's class.
TEST(DialogFromTable, CalculatorTitleAndClass) {
    RegisterProgramResources();
    HWND calculator =
        CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_TIME_CALCULATOR), nullptr, PassiveProc, 0);
    ASSERT_NE(calculator, nullptr);
    wchar_t title[64] = {};
    GetWindowTextW(calculator, title, 64);
    // "daily work calculations", with its tatweels and the trailing blank
    EXPECT_EQ(std::wstring(title),
              L"\u0645\u062D\u0640\u0627\u0633\u0628\u0640\u0627\u062A "
              L"\u06A9\u0640\u0627\u0631\u06A9\u0640\u0631\u062F "
              L"\u0631\u0648\u0632\u0627\u0646\u0640\u0647 ");
    wchar_t className[32] = {};
    GetClassNameW(calculator, className, 32);
    EXPECT_EQ(std::wstring(className), L"ZeveruvDialog");
    EXPECT_TRUE(IsWindowVisible(calculator)) << "the calculator's template makes it visible";
    DestroyWindow(calculator);
}

// Windows paints a read-only field on the dialog's face colour and a field to type in on the
// window colour, as the Linux layer's controls do.
TEST(DialogFromTable, ReadOnlyFieldShowsTheDialogFace) {
    RegisterProgramResources();
    HWND calculator =
        CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_TIME_CALCULATOR), nullptr, PassiveProc, 0);
    ASSERT_NE(calculator, nullptr);
    RedrawWindow(calculator, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // Fields are aligned right, so their left edge shows only the background.
    auto besideTheText = [&](int id) {
        HWND field = GetDlgItem(calculator, id);
        RECT client{};
        GetClientRect(field, &client);
        HDC dc = GetDC(field);
        const COLORREF pixel = GetPixel(dc, 3, client.bottom / 2);
        ReleaseDC(field, dc);
        return pixel;
    };
    EXPECT_EQ(besideTheText(IDC_CALC_RESULT), GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(besideTheText(IDC_CALC_ARRIVAL), GetSysColor(COLOR_WINDOW));
    EXPECT_NE(GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_WINDOW));
    DestroyWindow(calculator);
}

// A digits-only field takes the digits of every script a Persian keyboard types, and refuses
// letters, the point and other scripts' digits, as the Linux layer's fields do.
TEST(DialogFromTable, DigitsFieldTakesDigitsOfEveryScriptOnly) {
    FormWindow form;
    ASSERT_NE(form.get(), nullptr);
    HWND field = GetDlgItem(form.get(), IDC_DAILY_WAGE);
    SetWindowTextW(field, L"");
    // Typed characters arrive through the thread's queue, as the keyboard's do.
    // Devanagari, Bengali and fullwidth digits are refused, as on Linux.
    for (wchar_t typed : std::wstring(L"1a\u06F2.\u0663\u0628\u096E\u09EE\uFF18")) {
        PostMessageW(field, WM_CHAR, typed, 1);
    }
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    wchar_t text[16] = {};
    GetWindowTextW(field, text, 16);
    EXPECT_EQ(std::wstring(text), L"1\u06F2\u0663");
}

void PutOnClipboard(HWND owner, const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    ASSERT_NE(memory, nullptr);
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    EXPECT_NE(SetClipboardData(CF_UNICODETEXT, memory), nullptr);
    CloseClipboard();
}

// The system's field keeps only a pasted text's first line; the program's fields keep all of
// it, each line break (CR LF as one) turned into a blank, as the Linux layer's fields do.
TEST(DialogFromTable, PastedLineBreaksBecomeBlanks) {
    FormWindow form;
    ASSERT_NE(form.get(), nullptr);
    const struct {
        int id;
        const wchar_t* pasted;
        const wchar_t* shown;
    } rows[] = {
        {IDC_EMPLOYEE_NAME, L"\u0639\u0644\u06CC\r\nKarimi", L"\u0639\u0644\u06CC Karimi"},
        {IDC_BENEFIT1_LABEL, L"a\nb\rc\n\nd", L"a b c  d"},
        {IDC_DAILY_WAGE, L"80\r\n", L"80 "},
    };
    for (const auto& row : rows) {
        HWND field = GetDlgItem(form.get(), row.id);
        SetWindowTextW(field, L"");
        PutOnClipboard(form.get(), row.pasted);
        SendMessageW(field, WM_PASTE, 0, 0);
        wchar_t text[64] = {};
        GetWindowTextW(field, text, 64);
        EXPECT_EQ(std::wstring(text), row.shown) << "field " << row.id;
    }
}

// The test program carries the program's resources, so its dialogs show the first icon group,
// both sizes.
TEST(DialogFromTable, DialogsShowTheProgramIcon) {
    FormWindow form;
    ASSERT_NE(form.get(), nullptr);
    const auto large = reinterpret_cast<HICON>(GetClassLongPtrW(form.get(), GCLP_HICON));
    const auto small = reinterpret_cast<HICON>(GetClassLongPtrW(form.get(), GCLP_HICONSM));
    ASSERT_NE(large, nullptr);
    ASSERT_NE(small, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(small, &info));
    BITMAP picture{};
    GetObjectW(info.hbmColor, sizeof picture, &picture);
    EXPECT_EQ(picture.bmWidth, GetSystemMetrics(SM_CXSMICON));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

// A number that was never registered goes to the system, which finds no such resource.
TEST(DialogFromTable, UnregisteredNumberFails) {
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(4242), nullptr, PassiveProc, 0), -1);
}

}  // namespace
