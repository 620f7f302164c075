// The main form as the user meets it: start-up through WinMain, the reset texts, the command
// buttons, keys and requests that must do nothing, the day buttons, and the painted footer.
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/dialogs.h"
#include "form_test_support.h"

namespace app_test {
namespace {

using platform_testing::DrawCall;
using platform_testing::OpenDialogs;
using platform_testing::ProcessEvents;
using platform_testing::WhenModalRuns;

// What the title shows, and the same with the direction marks that make it read in order.
const char* const kVisibleTitle = "( razadi vozida durivov ( ماشین حساب مجازی حقوق و دستمزد  ";
const char* const kTitle =
    "( razadi vozida durivov \u200F(\u200F\u200E ماشین حساب مجازی حقوق و دستمزد  ";

// Removes every U+200E and U+200F mark; each is three bytes in UTF-8, and the search starts again
// from the front after each erase. For example, kTitle loses its three marks and then equals
// kVisibleTitle, which is what the start-up test checks.
std::string WithoutDirectionMarks(std::string text) {
    // The loop variable is a std::string, so mark.size() is the mark's byte length and not the
    // size of a pointer.
    for (const std::string mark : {"\u200E", "\u200F"}) {
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
            text.erase(at, mark.size());
        }
    }
    return text;
}

// Pairs a control id with the text that control must show after start-up or a reset.
struct StartText {
    int id;
    const char* text;
};

// What the form shows after start-up and after every reset.
std::vector<StartText> StartTexts() {
    // The days come first, then the other fields in the order written; the start-up test compares
    // what it reads with this list by position, so both walk the same order.
    std::vector<StartText> texts;
    for (int day = 1; day <= kDayCount; ++day) {
        texts.push_back({WorkedFieldId(day), "0.00"});
    }
    // An empty text here means the field must be blank after start-up.
    const StartText others[] = {
        {IDC_DAILY_WAGE, "0"},
        {IDC_EMPLOYEE_NAME, " "},
        {IDC_EMPLOYEE_NUMBER, "0"},
        {IDC_CHILDREN, "0"},
        {IDC_MONTH, "00"},
        {IDC_YEAR, "1393"},
        {IDC_MONTH_DAYS, "0"},
        {IDC_HALF_DAYS, "0"},
        {IDC_HOLIDAYS, "0"},
        {IDC_HOURS_PER_DAY, "0"},
        {IDC_LEAVE_HOURS, "0.00"},
        {IDC_CHILD_ALLOWANCE, "0"},
        {IDC_HOUSING_ALLOWANCE, "0"},
        {IDC_BENEFIT1_AMOUNT, "0"},
        {IDC_BENEFIT2_AMOUNT, "0"},
        {IDC_BENEFIT2_LABEL, "پـاداش کـــار"},
        {IDC_BENEFIT1_LABEL, "بــن مـاهـانـه"},
        {IDC_ADVANCE, "0"},
        {IDC_INSURANCE_AMOUNT, ""},
        {IDC_LOAN_INSTALMENT, "0"},
        {IDC_INSURANCE_PERCENT, "0"},
        {IDC_DEDUCTION_AMOUNT, "0"},
        {IDC_DEDUCTION_LABEL, "ســـــايـــر"},
        {IDC_NET_PAY, ""},
        {IDC_WORK_HOURS, ""},
        {IDC_WORK_AMOUNT, ""},
        {IDC_OVERTIME_HOURS, ""},
        {IDC_OVERTIME_AMOUNT, ""},
    };
    texts.insert(texts.end(), std::begin(others), std::end(others));
    return texts;
}

// Every field's text, for checks that nothing changed.
std::vector<std::string> AllTexts(HWND form) {
    // Reads the fields in AllFields order, so two calls on the same form can be compared as whole
    // vectors to prove that nothing changed.
    std::vector<std::string> texts;
    for (int id : AllFields()) {
        texts.push_back(platform_testing::TextOf(GetDlgItem(form, id)));
    }
    return texts;
}

// A linear search; the lists of open dialogs it is given are short.
bool Contains(const std::vector<HWND>& windows, HWND window) {
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

// Start-up through WinMain.

class WinMainTest : public ::testing::Test {
  protected:
    // Resources are registered once for the suite, before any test calls WinMain. TearDown drops
    // queued modal handlers, so a handler that one test leaves unused cannot answer another test's
    // dialog.
    static void SetUpTestSuite() { RegisterProgramResources(); }
    void TearDown() override { platform_testing::ClearModalActions(); }
};

TEST_F(WinMainTest, StartsWithTheResetFormAndTheFocusOnTheName) {
    std::string title;
    std::vector<std::string> shown;
    int focused = 0;
    bool listed = false;
    // The handler runs when the form's modal loop starts. Everything is read inside it, because
    // once EndDialog runs the form no longer exists.
    WhenModalRuns([&](HWND form) {
        title = platform_testing::TextOf(form);
        for (const StartText& start : StartTexts()) {
            shown.push_back(platform_testing::TextOf(GetDlgItem(form, start.id)));
        }
        focused = platform_testing::ControlId(platform_testing::FocusedControl());
        listed = Contains(OpenDialogs(IDD_MAIN), form);
        EndDialog(form, 0);
    });

    // WinMain gets null handles and a show command of 1, and returns only after the handler has
    // ended the form.
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 1), 1);

    EXPECT_TRUE(listed);
    EXPECT_EQ(title, kTitle);
    EXPECT_EQ(WithoutDirectionMarks(title), kVisibleTitle);
    const std::vector<StartText> expected = StartTexts();
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(shown[index], expected[index].text) << "field " << expected[index].id;
    }
    EXPECT_EQ(focused, IDC_EMPLOYEE_NAME);
}

// In this dialog an end code of 1 is the no answer: the form stays with unchanged texts. An end
// code of 0 is the yes answer: afterwards no main dialog is listed.
TEST_F(WinMainTest, ExitEndsTheProgramOnlyOnAYes) {
    std::vector<std::string> textsBefore;
    std::vector<std::string> textsAfterNo;
    bool openAfterNo = false;
    bool questionWasExitConfirm = false;
    WhenModalRuns([&](HWND form) {
        platform_testing::Type(GetDlgItem(form, IDC_EMPLOYEE_NAME), "Sara");
        textsBefore = AllTexts(form);

        // Each handler is queued before its click, so it is already waiting when the exit question
        // opens.
        WhenModalRuns([](HWND question) { EndDialog(question, 1); });
        platform_testing::Click(GetDlgItem(form, IDC_EXIT));
        ProcessEvents();
        openAfterNo = Contains(OpenDialogs(IDD_MAIN), form);
        textsAfterNo = AllTexts(form);

        WhenModalRuns([&](HWND question) {
            questionWasExitConfirm = Contains(OpenDialogs(IDD_EXIT_CONFIRM), question);
            EndDialog(question, 0);
        });
        platform_testing::Click(GetDlgItem(form, IDC_EXIT));
        ProcessEvents();
    });

    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 1), 1);

    EXPECT_TRUE(openAfterNo);
    EXPECT_EQ(textsAfterNo, textsBefore);
    EXPECT_TRUE(questionWasExitConfirm);
    EXPECT_TRUE(OpenDialogs(IDD_MAIN).empty());
}

// A key, with whether Alt is held, that should open the per-day time dialog from a day's field.
struct DayTimeKey {
    const char* name;
    int virtualKey;
    bool alt;
};

void PrintTo(const DayTimeKey& row, std::ostream* out) {
    *out << row.name;
}

// Derives from WinMainTest to share the resource registration and the cleanup of modal handlers.
class DayTimeKeyTest : public WinMainTest, public ::testing::WithParamInterface<DayTimeKey> {};

// The key opens the day's own dialog, which writes into that day and tells screen readers
// which day it is for.
TEST_P(DayTimeKeyTest, OpensTheTimeDialogOfTheFieldsDay) {
    std::string dayDialogName;
    std::string seventhDay;
    int dayDialogsOpened = 0;
    // Times are hours.minutes: 16.30 minus 8.00 is eight hours and thirty minutes, written 8.30,
    // and that text must appear in day 7.
    WhenModalRuns([&](HWND form) {
        WhenModalRuns([&](HWND dayDialog) {
            ++dayDialogsOpened;
            dayDialogName = platform_testing::AccessibleFactsOf(dayDialog).name;
            platform_testing::ClearField(GetDlgItem(dayDialog, IDC_DAY_TIME_ARRIVAL));
            platform_testing::Type(GetDlgItem(dayDialog, IDC_DAY_TIME_ARRIVAL), "8.00");
            platform_testing::ClearField(GetDlgItem(dayDialog, IDC_DAY_TIME_DEPARTURE));
            platform_testing::Type(GetDlgItem(dayDialog, IDC_DAY_TIME_DEPARTURE), "16.30");
            platform_testing::Click(GetDlgItem(dayDialog, IDC_COMPUTE));
        });
        platform_testing::PressKey(GetDlgItem(form, WorkedFieldId(7)), GetParam().virtualKey,
                                   GetParam().alt);
        ProcessEvents();
        seventhDay = platform_testing::TextOf(GetDlgItem(form, WorkedFieldId(7)));
        // Elsewhere the key opens nothing.
        WhenModalRuns([&](HWND dayDialog) {
            ++dayDialogsOpened;
            EndDialog(dayDialog, IDCANCEL);
        });
        platform_testing::PressKey(GetDlgItem(form, IDC_DAILY_WAGE), GetParam().virtualKey,
                                   GetParam().alt);
        ProcessEvents();
        platform_testing::ClearModalActions();
        EndDialog(form, 0);
    });

    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 1), 1);

    EXPECT_EQ(dayDialogsOpened, 1);
    EXPECT_EQ(seventhDay, "8.30");
    EXPECT_EQ(dayDialogName, "ساعت ورود و خروج روز هفتم");
}

// The test must pass with both ways of pressing the key.
const DayTimeKey kDayTimeKeys[] = {
    {"AltDown", VK_DOWN, true},
    {"F4", VK_F4, false},
};

// Each test instance is named after its row.
INSTANTIATE_TEST_SUITE_P(Keys, DayTimeKeyTest, ::testing::ValuesIn(kDayTimeKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// Commands and keys on an open form.

TEST_F(MainFormTest, EscapeCloseRequestsAndNotificationsDoNothing) {
    WithForm([&] {
        EnterAll({{IDC_EMPLOYEE_NAME, "Sara"}, {IDC_DAILY_WAGE, "80"}, {IDC_HOURS_PER_DAY, "8"}});
        const std::vector<std::string> before = AllTexts(form_);

        platform_testing::PressEscape(Field(IDC_DAILY_WAGE));
        platform_testing::PressEscape(form_);
        platform_testing::RequestClose(form_);
        // Notifications carry a code in the high word; IDOK and IDCANCEL belong to no button.
        for (WPARAM command :
             {MAKEWPARAM(IDC_CALCULATE, EN_CHANGE), MAKEWPARAM(IDC_RESET, EN_CHANGE),
              MAKEWPARAM(IDC_EXIT, EN_CHANGE), MAKEWPARAM(IDC_DAY_1, EN_CHANGE),
              MAKEWPARAM(IDC_DAILY_WAGE, EN_CHANGE), WPARAM{IDOK}, WPARAM{IDCANCEL}}) {
            // Each of these must come back unhandled (FALSE) and change nothing that the later
            // checks can see.
            EXPECT_EQ(SendMessageW(form_, WM_COMMAND, command, 0), FALSE);
        }
        ProcessEvents();

        EXPECT_TRUE(platform_testing::IsOpen(form_));
        EXPECT_TRUE(Contains(OpenDialogs(IDD_MAIN), form_));
        EXPECT_EQ(AllTexts(form_), before);
    });
}

TEST_F(MainFormTest, TypingIntoFieldsCalculatesNothing) {
    WithForm([&] {
        EnterAll(ExampleSettings());
        EnterAll(ExampleDays(worked_example::kMonth));
        // Only entering values is done here, so every result field must still be blank.
        for (int id : kResultFields) {
            EXPECT_EQ(Text(id), "") << "field " << id;
        }
    });
}

class DayButtonTest : public MainFormTest, public ::testing::WithParamInterface<int> {};

// A day button aims the per-day dialog at its own day's field and opens it over the form.
TEST_P(DayButtonTest, OpensThePerDayDialogAimedAtItsOwnField) {
    WithForm([&] {
        const int day = GetParam();
        HWND targetWhileOpen = nullptr;
        bool perDayDialog = false;
        bool ran = false;
        // g_dayTarget is read while the dialog is open, so it must already be set when the dialog
        // opens. The reset to nullptr below keeps a value left by an earlier run from passing.
        WhenModalRuns([&](HWND dialog) {
            ran = true;
            targetWhileOpen = g_dayTarget;
            perDayDialog = Contains(OpenDialogs(IDD_DAY_TIME), dialog);
            EndDialog(dialog, 0);
        });
        g_dayTarget = nullptr;

        Click(DayButtonId(day));
        ProcessEvents();

        EXPECT_EQ(g_dayTarget, Field(WorkedFieldId(day)));
        ASSERT_TRUE(ran) << "no dialog opened for day " << day;
        EXPECT_TRUE(perDayDialog);
        EXPECT_EQ(targetWhileOpen, Field(WorkedFieldId(day)));
        EXPECT_TRUE(platform_testing::IsOpen(form_));
        // The procedure reports a day button as handled.
        WhenModalRuns([](HWND dialog) { EndDialog(dialog, 0); });
        // The command is sent directly to read the procedure's return value; a handler is queued
        // first because the button opens the dialog again.
        EXPECT_EQ(SendMessageW(form_, WM_COMMAND, DayButtonId(day), 0), TRUE);
    });
}

// The chosen days include the first two, the last two and some days in between.
INSTANTIATE_TEST_SUITE_P(Form, DayButtonTest, ::testing::Values(1, 2, 7, 8, 17, 24, 30, 31));

// A day from 8.30 to 17.15 typed into the per-day dialog of day 17 lands in that day's field
// and in no other.
TEST_F(MainFormTest, PerDayResultLandsInItsOwnDayField) {
    WithForm([&] {
        WhenModalRuns([](HWND dialog) {
            // 17.15 minus 8.30 is eight hours and forty-five minutes, so day 17 must read 8.45
            // while every other day keeps 0.00.
            platform_testing::Type(GetDlgItem(dialog, IDC_DAY_TIME_ARRIVAL), "8.30");
            platform_testing::Type(GetDlgItem(dialog, IDC_DAY_TIME_DEPARTURE), "17.15");
            platform_testing::Click(GetDlgItem(dialog, IDC_COMPUTE));
            ProcessEvents();
        });
        Click(DayButtonId(17));
        ProcessEvents();

        // Pressing the compute button must also close the per-day dialog.
        EXPECT_TRUE(OpenDialogs(IDD_DAY_TIME).empty());
        for (int day = 1; day <= kDayCount; ++day) {
            EXPECT_EQ(Text(WorkedFieldId(day)), day == 17 ? "8.45" : "0.00") << "day " << day;
        }
    });
}

// A form button and the template id of the dialog it must open.
struct OwnedDialogCase {
    const char* name;
    int button;
    int dialogTemplate;
};

void PrintTo(const OwnedDialogCase& param, std::ostream* out) {
    *out << param.name;
}

class OwnedDialogTest : public MainFormTest,
                        public ::testing::WithParamInterface<OwnedDialogCase> {};

TEST_P(OwnedDialogTest, OpensItsDialogAndLeavesTheFormAsItWas) {
    WithForm([&] {
        const std::vector<std::string> before = AllTexts(form_);
        bool ofTemplate = false;
        WhenModalRuns([&](HWND dialog) {
            // Finding the dialog among the open dialogs of the template shows which dialog opened.
            ofTemplate = Contains(OpenDialogs(GetParam().dialogTemplate), dialog);
            EndDialog(dialog, 0);
        });
        Click(GetParam().button);
        ProcessEvents();
        EXPECT_TRUE(ofTemplate);
        EXPECT_TRUE(platform_testing::IsOpen(form_));
        EXPECT_EQ(AllTexts(form_), before);
    });
}

INSTANTIATE_TEST_SUITE_P(Form, OwnedDialogTest,
                         ::testing::Values(OwnedDialogCase{"Help", IDC_HELP, IDD_HELP},
                                           OwnedDialogCase{"About", IDC_ABOUT, IDD_ABOUT}),
                         [](const ::testing::TestParamInfo<OwnedDialogCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MainFormTest, EachCalculatorPressOpensAnotherCalculator) {
    WithForm([&] {
        // Counted against the calculators already open. Each press must add one that is still open
        // after events are processed, with no modal handler queued.
        const std::size_t before = OpenDialogs(IDD_TIME_CALCULATOR).size();
        for (int press = 1; press <= 3; ++press) {
            Click(IDC_CALCULATOR);
            ProcessEvents();
            EXPECT_EQ(OpenDialogs(IDD_TIME_CALCULATOR).size(), before + press);
        }
        // The calculators are destroyed here so that none outlives the form.
        for (HWND calculator : OpenDialogs(IDD_TIME_CALCULATOR)) {
            DestroyWindow(calculator);
        }
    });
}

// Footer.

struct FooterText {
    int x;
    COLORREF color;
};

// The footer texts in the order they are drawn: x position and text colour.
const FooterText kFooter[] = {
    {10, RGB(255, 0, 0)},
    {262, RGB(255, 255, 255)},
    {562, RGB(30, 235, 30)},
};
// All three texts share this baseline row, which is also the base of the pixel scan below.
constexpr int kFooterY = 674;

TEST_F(MainFormTest, FooterIsDrawnAsThreeTransparentTexts) {
    WithForm([&] {
        platform_testing::DrawingRecorder recorder;
        platform_testing::RepaintNow(form_);

        std::vector<DrawCall> texts;
        std::vector<COLORREF> colors;
        std::vector<unsigned> modes;
        std::optional<COLORREF> color;
        std::optional<unsigned> mode;
        // Colour and background mode persist until they are set again, so each TextOut is paired
        // with the most recent settings. Printer calls are skipped, so only the screen paint
        // counts.
        for (const DrawCall& call : recorder.Calls()) {
            if (call.printer) {
                continue;
            }
            if (call.op == DrawCall::Op::SetTextColor) {
                color = call.color;
            } else if (call.op == DrawCall::Op::SetBkMode) {
                mode = call.format;
            } else if (call.op == DrawCall::Op::TextOut) {
                texts.push_back(call);
                // When no colour was set, 0xFFFFFFFF stands in; it can match no RGB value because
                // RGB leaves the top byte zero. A mode of 0 likewise never equals TRANSPARENT.
                colors.push_back(color.value_or(0xFFFFFFFF));
                modes.push_back(mode.value_or(0));
            }
        }

        // Exactly three screen texts must be drawn, matched to kFooter by order.
        ASSERT_EQ(texts.size(), std::size(kFooter));
        for (std::size_t index = 0; index < texts.size(); ++index) {
            EXPECT_EQ(texts[index].x1, kFooter[index].x);
            EXPECT_EQ(texts[index].y1, kFooterY);
            EXPECT_EQ(colors[index], kFooter[index].color);
            EXPECT_EQ(modes[index], static_cast<unsigned>(TRANSPARENT));
            EXPECT_FALSE(texts[index].bytes.empty());
            // The drawn bytes must hold no NUL, so the length passed with the text counts only
            // visible characters.
            EXPECT_EQ(texts[index].bytes.find('\0'), std::string::npos);
        }
        EXPECT_EQ(texts[1].text, "Zeveruv Evidure Vavorev");
    });
}

// Allows up to 40 per channel for smoothed edges. For example, against red RGB(255,0,0), a pixel
// of (220,30,10) matches but (200,0,0) does not, since 255 minus 200 is 55.
bool CloseTo(QRgb pixel, COLORREF color) {
    return std::abs(qRed(pixel) - GetRValue(color)) <= 40 &&
           std::abs(qGreen(pixel) - GetGValue(color)) <= 40 &&
           std::abs(qBlue(pixel) - GetBValue(color)) <= 40;
}

// Also leaves the picture of a calculated month for a look by eye (main-form.png beside the
// test program).
TEST_F(MainFormTest, FooterShowsInsideTheFormInItsColours) {
    // A full month is entered and calculated so that the saved picture shows filled results as
    // well as the footer.
    WithForm([&] {
        EnterAll({{IDC_EMPLOYEE_NAME, "سارا رضایی"},
                  {IDC_EMPLOYEE_NUMBER, "1024"},
                  {IDC_MONTH, "07"},
                  {IDC_YEAR, "1403"}});
        EnterAll(ExampleSettings());
        EnterAll(ExampleDays(worked_example::kMonth));
        Click(IDC_CALCULATE);

        const std::string path = "main-form.png";
        ASSERT_TRUE(platform_testing::SaveScreenshot(form_, path));
        QImage picture(QString::fromStdString(path));
        ASSERT_FALSE(picture.isNull());
        // The scan below reads rows up to kFooterY + 17, so the picture must be taller than that.
        ASSERT_GT(picture.height(), kFooterY + 16) << "the footer must lie inside the form";

        const RECT geometry = platform_testing::GeometryOf(form_);
        EXPECT_GT(geometry.bottom - geometry.top, kFooterY + 16);

        // Scanned below the frames' bottom edges, which end on the footer's first row.
        for (const FooterText& footer : kFooter) {
            int matching = 0;
            // Rows kFooterY + 3 to kFooterY + 17 are scanned, over 160 pixels from each text's x.
            // Both loops stop at the picture's edges, and more than 20 pixels close to the colour
            // count as the text being visible.
            for (int y = kFooterY + 3; y < kFooterY + 18 && y < picture.height(); ++y) {
                for (int x = footer.x; x < footer.x + 160 && x < picture.width(); ++x) {
                    if (CloseTo(picture.pixel(x, y), footer.color)) {
                        ++matching;
                    }
                }
            }
            EXPECT_GT(matching, 20) << "footer text at x = " << footer.x;
        }
    });
}

}  // namespace
}  // namespace app_test
