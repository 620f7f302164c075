// Help, about and the exit question, driven through their real windows.
#include <gtest/gtest.h>

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "dialog_test_support.h"
#include "dialogs/dialogs.h"
#include "platform/testing/testing.h"
#include "platform/text_codec.h"
#include "resources/resource.h"
#include "resources/templates.h"

namespace {

using dialog_tests::ClickButton;
using dialog_tests::IsOpenDialog;
using dialog_tests::Retype;
using dialog_tests::RunMainForm;
using dialog_tests::TextOf;
using dialog_tests::WhenModalRunsThenEnd;
namespace pt = platform_testing;
using Op = pt::DrawCall::Op;

// TearDown drops queued modal actions and processes pending events, so nothing left by one test
// reaches the next.
class SmallDialogs : public testing::Test {
  protected:
    static void SetUpTestSuite() { RegisterProgramResources(); }
    void TearDown() override {
        pt::ClearModalActions();
        pt::ProcessEvents();
    }
};

// Help and about.

struct BoxCase {
    const char* name;
    int button;      // on the main form
    int templateId;  // of the box
    int closeId;     // its one button
    // The dialog procedure used when a test opens the box directly with DialogBoxParamW, rather
    // than from its button on the form.
    DLGPROC procedure;
};

const BoxCase kBoxCases[] = {
    {"Help", IDC_HELP, IDD_HELP, IDC_HELP_CLOSE, HelpDialogProc},
    {"About", IDC_ABOUT, IDD_ABOUT, IDC_ABOUT_CLOSE, AboutDialogProc},
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const BoxCase& row, std::ostream* out) {
    *out << row.name;
}

class BoxTable : public SmallDialogs, public testing::WithParamInterface<BoxCase> {};

TEST_P(BoxTable, OpensFromItsButtonAndBlocksTheFormUntilClosed) {
    const BoxCase& box = GetParam();
    RunMainForm([&box](HWND form) {
        bool ran = false;
        bool stayedOpen = false;
        WhenModalRunsThenEnd(box.templateId, [&](HWND dialog) {
            ran = true;
            // Exactly one box of this template is open, and it is the one whose modal loop is
            // running.
            EXPECT_EQ(pt::OpenDialogs(box.templateId), std::vector<HWND>{dialog});
            pt::ProcessEvents();
            EXPECT_EQ(pt::FocusedControl(), GetDlgItem(dialog, box.closeId));

            // The form does not react while the box is open.
            ClickButton(form, IDC_CALCULATOR);
            pt::ProcessEvents();
            // No calculator appears, because the form takes no clicks while the box's modal loop
            // runs.
            EXPECT_TRUE(pt::OpenDialogs(IDD_TIME_CALCULATOR).empty());

            // Escape on the close button and a close request from the window frame are both tried.
            // stayedOpen records that neither one ended the box.
            pt::PressEscape(GetDlgItem(dialog, box.closeId));
            pt::RequestClose(dialog);
            pt::ProcessEvents();
            stayedOpen = IsOpenDialog(box.templateId, dialog) && pt::IsOpen(dialog);

            ClickButton(dialog, box.closeId);
            EXPECT_FALSE(IsOpenDialog(box.templateId, dialog));
        });
        // Runs the box's modal loop and returns when it ends, so ran and stayedOpen are already
        // set when they are checked.
        ClickButton(form, box.button);
        EXPECT_TRUE(ran);
        EXPECT_TRUE(stayedOpen);
        EXPECT_TRUE(pt::OpenDialogs(box.templateId).empty());

        // Once it is closed the form responds again.
        ClickButton(form, IDC_CALCULATOR);
        pt::ProcessEvents();
        // After the box is closed, the same click opens exactly one calculator.
        EXPECT_EQ(pt::OpenDialogs(IDD_TIME_CALCULATOR).size(), 1u);
    });
}

// The fallback result of 99 cannot be confused with 0. If the close button failed to end the box,
// the fallback would end it and the check would see 99.
TEST_P(BoxTable, CloseButtonEndsWithZero) {
    const BoxCase& box = GetParam();
    RunMainForm([&box](HWND form) {
        WhenModalRunsThenEnd(
            box.templateId, [&](HWND dialog) { ClickButton(dialog, box.closeId); }, 99);
        const INT_PTR result =
            DialogBoxParamW(nullptr, MAKEINTRESOURCEW(box.templateId), form, box.procedure, 0);
        EXPECT_EQ(result, 0);
    });
}

INSTANTIATE_TEST_SUITE_P(Boxes, BoxTable, testing::ValuesIn(kBoxCases),
                         [](const testing::TestParamInfo<BoxCase>& info) {
                             return std::string(info.param.name);
                         });

// The templates.

// Thirteen lines on the program's use, then five on month files, in the same style.
TEST(SmallDialogTemplates, HelpHasEighteenOverlappingOneLineLabels) {
    // The top of each of the 18 labels, in the order of the template's controls. Each label is 180
    // high and starts 10 or 15 units below the one before, so their areas overlap.
    const int kTops[] = {10,  25,  35,  45,  55,  65,  90,  105, 115,
                         125, 135, 145, 155, 165, 175, 185, 195, 205};
    // Controls 0 to 17 are the labels, and control 20 is the close button.
    ASSERT_EQ(kHelpTemplate.controlCount, 21u);
    for (std::size_t i = 0; i < std::size(kTops); ++i) {
        const DialogControl& label = kHelpTemplate.controls[i];
        EXPECT_EQ(label.controlClass, ControlClass::Static);
        EXPECT_EQ(label.style, 0x50020002u);
        EXPECT_EQ(label.x, 9);
        EXPECT_EQ(label.y, kTops[i]);
        EXPECT_EQ(label.cx, 280);
        EXPECT_EQ(label.cy, 180);
    }
    EXPECT_EQ(kHelpTemplate.controls[20].id, IDC_HELP_CLOSE);
    // The second frame and the close button moved down by the five added lines.
    EXPECT_EQ(kHelpTemplate.controls[20].y + kHelpTemplate.controls[20].cy, 245 - 8);
    EXPECT_EQ(kHelpTemplate.controls[19].y + kHelpTemplate.controls[19].cy, 245 - 4);
}

// All three templates share the same style, extended style, font and point size, and differ only
// in place, size and control count.
TEST(SmallDialogTemplates, FramesAndPlaces) {
    const struct {
        const DialogTemplate* dialog;
        int x, y, cx, cy;
        std::size_t controls;
    } kRows[] = {
        {&kHelpTemplate, 50, 50, 300, 245, 21},
        {&kAboutTemplate, 50, 50, 150, 230, 2},
        {&kExitConfirmTemplate, 100, 50, 155, 60, 4},
    };
    for (const auto& row : kRows) {
        EXPECT_EQ(row.dialog->style, 0x00C000C0u);
        EXPECT_EQ(row.dialog->exStyle, 0x00041000u);
        EXPECT_EQ(row.dialog->x, row.x);
        EXPECT_EQ(row.dialog->y, row.y);
        EXPECT_EQ(row.dialog->cx, row.cx);
        EXPECT_EQ(row.dialog->cy, row.cy);
        EXPECT_EQ(row.dialog->controlCount, row.controls);
        EXPECT_EQ(std::wstring(row.dialog->fontFace), L"Arial");
        EXPECT_EQ(row.dialog->pointSize, 10);
    }
    // The yes button is the default one, so Enter answers yes.
    EXPECT_EQ(kExitConfirmTemplate.controls[1].id, IDC_EXIT_YES);
    // The two button styles differ only in the lowest bit, the bit that makes yes the default
    // button.
    EXPECT_EQ(kExitConfirmTemplate.controls[1].style, 0x50010001u);
    EXPECT_EQ(kExitConfirmTemplate.controls[2].style, 0x50010000u);
}

// The about box's painting.

struct PaintedLine {
    int x;
    int y;
    // True only for the title. Its colour changes with each painting, so it is not compared.
    bool randomColour;  // the title
    COLORREF textColour;
    int backgroundMode;
    // Compared only when backgroundMode is OPAQUE.
    COLORREF backgroundColour;  // only for opaque lines
};

constexpr COLORREF kCyan = RGB(0, 255, 230);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kOlive = RGB(132, 118, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kDarkGreen = RGB(0, 100, 0);

// One row for each TextOut of a painting, in the order the texts are drawn. Row 0 is the title.
const PaintedLine kPaintedLines[16] = {
    {32, 20, true, 0, OPAQUE, kCyan},
    {17, 50, false, kBlack, TRANSPARENT, 0},
    {20, 70, false, kBlack, TRANSPARENT, 0},
    {30, 100, false, kRed, TRANSPARENT, 0},
    {32, 120, false, kRed, TRANSPARENT, 0},
    {32, 140, false, kRed, TRANSPARENT, 0},
    {32, 160, false, kRed, TRANSPARENT, 0},
    {26, 190, false, kOlive, TRANSPARENT, 0},
    {12, 210, false, kOlive, TRANSPARENT, 0},
    {40, 235, false, kBlue, TRANSPARENT, 0},
    {40, 255, false, kBlue, TRANSPARENT, 0},
    {15, 280, false, kBlue, TRANSPARENT, 0},
    {25, 305, false, kRed, OPAQUE, kYellow},
    {20, 330, false, kDarkGreen, TRANSPARENT, 0},
    {22, 350, false, kDarkGreen, TRANSPARENT, 0},
    {22, 370, false, kDarkGreen, TRANSPARENT, 0},
};

// What one painting drew, replayed through the state calls that precede each text.
struct TextDrawn {
    // The TextOut call itself. The three fields after it hold the state in force when it ran.
    pt::DrawCall call;
    COLORREF textColour;
    int backgroundMode;
    COLORREF backgroundColour;
};

// Replays the state calls in order and stamps each TextOut with the latest text colour, background
// mode and background colour. The starting values mark "not set". 0xFFFFFFFF equals no RGB value,
// because RGB leaves the top byte zero, and mode 0 is neither OPAQUE nor TRANSPARENT.
std::vector<TextDrawn> TextsDrawn(const std::vector<pt::DrawCall>& calls) {
    std::vector<TextDrawn> texts;
    COLORREF textColour = 0;
    COLORREF backgroundColour = 0xFFFFFFFF;
    int backgroundMode = 0;
    for (const pt::DrawCall& call : calls) {
        switch (call.op) {
            case Op::SetTextColor:
                textColour = call.color;
                break;
            case Op::SetBkColor:
                backgroundColour = call.color;
                break;
            case Op::SetBkMode:
                // For SetBkMode the recorder carries the mode in the format field.
                backgroundMode = static_cast<int>(call.format);
                break;
            case Op::TextOut:
                texts.push_back({call, textColour, backgroundMode, backgroundColour});
                break;
            default:
                break;
        }
    }
    return texts;
}

// The calls of the first painting recorded: each painting starts by selecting its font.
std::vector<pt::DrawCall> FirstPainting(const std::vector<pt::DrawCall>& calls) {
    std::vector<pt::DrawCall> first;
    for (const pt::DrawCall& call : calls) {
        if (call.op == Op::SelectFont && !first.empty()) {
            break;
        }
        first.push_back(call);
    }
    return first;
}

// The title's colour in each painting recorded: the first text colour of each.
std::vector<COLORREF> TitleColours(const std::vector<pt::DrawCall>& calls) {
    std::vector<COLORREF> colours;
    bool expectTitle = true;
    for (const pt::DrawCall& call : calls) {
        if (call.op == Op::SelectFont) {
            expectTitle = true;
        } else if (call.op == Op::SetTextColor && expectTitle) {
            colours.push_back(call.color);
            expectTitle = false;
        }
    }
    return colours;
}

// Opens the about box on its own and calls body inside its modal loop.
void WithAboutBox(const std::function<void(HWND dialog)>& body) {
    // The close button is clicked after body. If it fails, the default fallback ends the box with
    // 0, so a failing body cannot hang the test.
    WhenModalRunsThenEnd(IDD_ABOUT, [&body](HWND dialog) {
        body(dialog);
        ClickButton(dialog, IDC_ABOUT_CLOSE);
    });
    // The box has no owner. The result is not needed here.
    DialogBoxParamW(nullptr, MAKEINTRESOURCEW(IDD_ABOUT), nullptr, AboutDialogProc, 0);
    pt::ClearModalActions();
}

TEST_F(SmallDialogs, AboutBoxPaintsItsSixteenLinesInTheirColours) {
    pt::DrawingRecorder recorder;
    bool painted = false;
    WithAboutBox([&](HWND dialog) {
        // Lets the box's first painting happen, then clears it from the record, so only the forced
        // repaint below is examined.
        pt::ProcessEvents();
        recorder.Clear();
        pt::RepaintNow(dialog);
        pt::ProcessEvents();
        painted = true;
    });
    ASSERT_TRUE(painted);
    const std::vector<pt::DrawCall> calls = FirstPainting(recorder.Calls());
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().op, Op::SelectFont);

    const std::vector<TextDrawn> texts = TextsDrawn(calls);
    ASSERT_EQ(texts.size(), 16u);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        const PaintedLine& line = kPaintedLines[i];
        const TextDrawn& text = texts[i];
        EXPECT_EQ(text.call.x1, line.x);
        EXPECT_EQ(text.call.y1, line.y);
        if (!line.randomColour) {
            EXPECT_EQ(text.textColour, line.textColour);
        }
        EXPECT_EQ(text.backgroundMode, line.backgroundMode);
        if (line.backgroundMode == OPAQUE) {
            EXPECT_EQ(text.backgroundColour, line.backgroundColour);
        }
        // Drawn whole, and every character made it into code page 1256.
        EXPECT_FALSE(text.call.bytes.empty());
        // A '?' would show a character that did not convert, and a NUL would cut the text short
        // when it is drawn.
        EXPECT_EQ(text.call.bytes.find('?'), std::string::npos) << text.call.text;
        EXPECT_EQ(text.call.bytes.find('\0'), std::string::npos);
        // The recorded UTF-8 text and the bytes sent for drawing must describe the same
        // characters.
        EXPECT_EQ(Utf8ToNarrow(text.call.text), text.call.bytes);
    }
    EXPECT_EQ(texts[0].call.bytes, " Zeveruv Evidure Vavorev ");
    // The fixed line, in its code page bytes, shows with the Persian yeh.
    EXPECT_EQ(texts[11].call.text,
              "\u0646\u0648\u0639 \u0648 \u0645\u0648\u0636\u0648\u0639 \u0627\u062B\u0631 : "
              "\u06A9\u0627\u0631\u0628\u0631\u062F\u06CC/"
              "\u0645\u062F\u06CC\u0631\u06CC\u062A\u06CC/\u0627\u062F\u0627\u0631\u06CC");
    EXPECT_NE(texts[12].call.text.find("رایگان"), std::string::npos);  // free of charge
}

// Our own lines as a Persian reader reads them, with a zero-width non-joiner where Persian
// needs one. Line 2 ends with the project's version.
const char* const kOwnLines[] = {
    nullptr,
    "ماشین حساب حقوق و دستمزد - نسخه " ZEV_PROJECT_VERSION,
    "برای کارفرمایانی که مزد روزانه می\u200Cپردازند",
    "تاریخ انتشار: آذر 1405",
    "مجوز: نرم\u200Cافزار آزاد و متن\u200Cباز",
    "کد منبع: در مخزن گیت همین برنامه",
    "بدون هیچ ضمانتی، با مسئولیت کاربر",
    "تهیه\u200Cکننده: گروه توسعه این برنامه",
    "انتشار از طریق مخزن کد منبع برنامه",
    "اشکال را در همان مخزن گزارش کنید",
    "با شرح کار انجام\u200Cشده و نتیجه آن",
    nullptr,
    nullptr,
    "کپی و توزیع این نسخه آزاد است",
    "به شرط حفظ نام برنامه و مجوز آن",
    "جز پرونده ماهی که ذخیره کنید چیزی نمی\u200Cماند",
};

// Accepts the block U+0621 to U+064A and six single letters. U+064A counts as a letter here, so
// the line just below excludes it separately.
bool IsArabicLetter(char32_t c) {
    return (c >= 0x0621 && c <= 0x064A) || c == 0x067E || c == 0x0686 || c == 0x0698 ||
           c == 0x06A9 || c == 0x06AF || c == 0x06CC;
}

// Under a left-to-right base direction a Persian line reads right only if it starts with a
// Persian letter, ends with a letter or digits, and holds no Latin letters.
TEST_F(SmallDialogs, AboutBoxOwnLinesReadRightToLeft) {
    pt::DrawingRecorder recorder;
    bool painted = false;
    WithAboutBox([&](HWND dialog) {
        pt::ProcessEvents();
        recorder.Clear();
        pt::RepaintNow(dialog);
        pt::ProcessEvents();
        painted = true;
    });
    ASSERT_TRUE(painted);
    const std::vector<TextDrawn> texts = TextsDrawn(FirstPainting(recorder.Calls()));
    ASSERT_EQ(texts.size(), 16u);
    // Starts at 1 to skip the title. Rows that are null in kOwnLines are checked only for the
    // dotted final yeh.
    for (std::size_t i = 1; i < texts.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        const std::string& shown = texts[i].call.text;
        EXPECT_EQ(shown.find("\u064A"), std::string::npos);  // no dotted final yeh
        if (kOwnLines[i] == nullptr) {
            continue;
        }
        EXPECT_EQ(shown, kOwnLines[i]);
        // Converted to UTF-32 so that front() and back() are whole characters, not single UTF-8
        // bytes.
        const std::u32string line = QString::fromStdString(shown).toStdU32String();
        ASSERT_FALSE(line.empty());
        EXPECT_TRUE(IsArabicLetter(line.front()));
        // A final digit is accepted. For example, the line with the publishing year ends in '5'.
        EXPECT_TRUE(IsArabicLetter(line.back()) || (line.back() >= U'0' && line.back() <= U'9'));
        for (char32_t c : line) {
            EXPECT_FALSE((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'));
        }
    }
}

// The texts the three dialogs show from their templates carry the Persian yeh only.
TEST(SmallDialogTemplates, ShowNoArabicYeh) {
    // Both the title and every control text are searched. Controls with no text are skipped.
    for (const DialogTemplate* dialog : {&kHelpTemplate, &kAboutTemplate, &kExitConfirmTemplate}) {
        EXPECT_EQ(std::wstring(dialog->title).find(L'\u064A'), std::wstring::npos);
        for (std::size_t i = 0; i < dialog->controlCount; ++i) {
            const wchar_t* text = dialog->controls[i].text;
            if (text != nullptr) {
                EXPECT_EQ(std::wstring(text).find(L'\u064A'), std::wstring::npos) << i;
            }
        }
    }
}

// The expected colours come from replaying the generator with the same seed. Each painting takes
// three numbers in the order blue, green, red, each taken % 255, so every channel lies from 0 to
// 254.
TEST_F(SmallDialogs, EachPaintingTakesTheNextThreeNumbers) {
    constexpr int kPaintings = 200;
    constexpr unsigned kSeed = 20261212;
    std::vector<COLORREF> expected;
    srand(kSeed);
    for (int painting = 0; painting < kPaintings; ++painting) {
        const COLORREF blue = static_cast<COLORREF>(rand() % 255);
        const COLORREF green = static_cast<COLORREF>(rand() % 255);
        const COLORREF red = static_cast<COLORREF>(rand() % 255);
        expected.push_back(
            RGB(static_cast<BYTE>(red), static_cast<BYTE>(green), static_cast<BYTE>(blue)));
    }

    pt::DrawingRecorder recorder;
    WithAboutBox([&](HWND dialog) {
        // Reseeded inside the box, after its first painting has already taken numbers, so the
        // first recorded painting starts the sequence.
        srand(kSeed);
        recorder.Clear();
        for (int painting = 0; painting < kPaintings; ++painting) {
            // The painting is delivered by the event loop, as on screen.
            pt::RepaintNow(dialog);
            pt::ProcessEvents();
        }
    });
    const std::vector<COLORREF> colours = TitleColours(recorder.Calls());
    // At least as many title colours as forced paintings. Only the first kPaintings of them are
    // compared.
    ASSERT_GE(colours.size(), static_cast<std::size_t>(kPaintings));
    for (int painting = 0; painting < kPaintings; ++painting) {
        const COLORREF colour = colours[static_cast<std::size_t>(painting)];
        EXPECT_EQ(colour, expected[static_cast<std::size_t>(painting)]) << "painting " << painting;
        EXPECT_LT(GetRValue(colour), 255);
        EXPECT_LT(GetGValue(colour), 255);
        EXPECT_LT(GetBValue(colour), 255);
    }
}

// Opens the about box in a fresh process and exits with 0 when its first painting's title has
// the colour of the generator's unseeded sequence, 1 when not.
[[noreturn]] void CheckFirstPaintingAndExit() {
    // Matches no value built from three bytes, so a box that never painted makes the process exit
    // with 1.
    COLORREF first = 0xFFFFFFFF;
    {
        pt::DrawingRecorder recorder;
        WithAboutBox([&](HWND dialog) {
            pt::ProcessEvents();
            // Forces one painting if none was recorded while the events were processed.
            if (TitleColours(recorder.Calls()).empty()) {
                pt::RepaintNow(dialog);
                pt::ProcessEvents();
            }
        });
        const std::vector<COLORREF> colours = TitleColours(recorder.Calls());
        if (!colours.empty()) {
            first = colours.front();
        }
    }
    // The C standard makes rand() behave as if seeded with 1 until srand is called.
    srand(1);  // the sequence a program that never seeds gets
    const COLORREF blue = static_cast<COLORREF>(rand() % 255);
    const COLORREF green = static_cast<COLORREF>(rand() % 255);
    const COLORREF red = static_cast<COLORREF>(rand() % 255);
    // Blue goes in the high byte and red in the low byte. Each value is below 255, so this equals
    // RGB(red, green, blue).
    const COLORREF unseeded = blue * 65536 + green * 256 + red;
    std::fprintf(stderr, "title colour %06X, unseeded sequence gives %06X\n",
                 static_cast<unsigned>(first), static_cast<unsigned>(unseeded));
    std::fflush(stderr);
    // _Exit ends at once, without destructors or atexit handlers. The death test sees only this
    // code and the line already flushed to stderr.
    std::_Exit(first == unseeded ? 0 : 1);
}

TEST_F(SmallDialogs, FirstPaintingHasTheSameTitleColourInEveryRun) {
    // The threadsafe style starts the test binary again for each check, so the generator in the
    // child starts unseeded. Both runs must exit with 0 and print "title colour".
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each check runs in a new process, as a fresh start of the program would.
    EXPECT_EXIT(CheckFirstPaintingAndExit(), testing::ExitedWithCode(0), "title colour");
    EXPECT_EXIT(CheckFirstPaintingAndExit(), testing::ExitedWithCode(0), "title colour");
}

// The exit question.

TEST_F(SmallDialogs, FocusStartsOnYesAndEnterEndsTheForm) {
    bool formEnded = false;
    const INT_PTR result = RunMainForm([&](HWND form) {
        bool ran = false;
        // The fallback 1 is the "no" answer. If Enter did not end the question, the fallback would
        // keep the form open, formEnded would stay false and the test would fail.
        WhenModalRunsThenEnd(
            IDD_EXIT_CONFIRM,
            [&](HWND question) {
                ran = true;
                pt::ProcessEvents();
                HWND focus = pt::FocusedControl();
                ASSERT_EQ(focus, GetDlgItem(question, IDC_EXIT_YES));
                pt::PressEnter(focus);
            },
            1);
        ClickButton(form, IDC_EXIT);
        pt::ProcessEvents();
        EXPECT_TRUE(ran);
        formEnded = !IsOpenDialog(IDD_MAIN, form);
    });
    EXPECT_TRUE(formEnded);
    // RunMainForm returns what the form's modal run returned.
    EXPECT_EQ(result, 0);
}

TEST_F(SmallDialogs, YesButtonEndsTheForm) {
    bool formEnded = false;
    RunMainForm([&](HWND form) {
        WhenModalRunsThenEnd(
            IDD_EXIT_CONFIRM, [](HWND question) { ClickButton(question, IDC_EXIT_YES); }, 1);
        ClickButton(form, IDC_EXIT);
        pt::ProcessEvents();
        formEnded = !IsOpenDialog(IDD_MAIN, form);
    });
    EXPECT_TRUE(formEnded);
}

// Every control's text, by identifier.
std::map<int, std::string> FormTexts(HWND form) {
    std::map<int, std::string> texts;
    for (int id = IDC_WORKED_1; id <= IDC_BENEFIT1_LABEL; ++id) {
        if (GetDlgItem(form, id) != nullptr) {
            texts[id] = TextOf(form, id);
        }
    }
    for (int id = DayButtonId(1); id <= DayButtonId(kDayCount); ++id) {
        texts[id] = TextOf(form, id);
    }
    return texts;
}

TEST_F(SmallDialogs, NoLeavesTheFormAndItsTextsAsTheyWere) {
    RunMainForm([](HWND form) {
        Retype(form, IDC_EMPLOYEE_NAME, "Sara");
        Retype(form, IDC_DAILY_WAGE, "80");
        Retype(form, WorkedFieldId(10), "7.45");
        const std::map<int, std::string> before = FormTexts(form);
        // More than 60 texts, so the comparison at the end cannot pass on a nearly empty map.
        ASSERT_GT(before.size(), 60u);

        bool escapeLeftItOpen = false;
        WhenModalRunsThenEnd(
            IDD_EXIT_CONFIRM,
            [&](HWND question) {
                // Escape and a close request must both leave the question open. Only the no button
                // answers it.
                pt::PressEscape(GetDlgItem(question, IDC_EXIT_YES));
                pt::RequestClose(question);
                pt::ProcessEvents();
                escapeLeftItOpen = IsOpenDialog(IDD_EXIT_CONFIRM, question) && pt::IsOpen(question);
                ClickButton(question, IDC_EXIT_NO);
            },
            1);
        ClickButton(form, IDC_EXIT);
        pt::ProcessEvents();

        EXPECT_TRUE(escapeLeftItOpen);
        EXPECT_TRUE(IsOpenDialog(IDD_MAIN, form));
        EXPECT_TRUE(pt::IsOpen(form));
        EXPECT_EQ(FormTexts(form), before);
    });
}

// Opens the question with no owner for each button. The fallback 99 shows up if a click failed to
// end it.
TEST_F(SmallDialogs, QuestionAnswersZeroForYesAndOneForNo) {
    const struct {
        int button;
        INT_PTR answer;
    } kAnswers[] = {{IDC_EXIT_YES, 0}, {IDC_EXIT_NO, 1}};
    for (const auto& row : kAnswers) {
        WhenModalRunsThenEnd(
            IDD_EXIT_CONFIRM, [&](HWND question) { ClickButton(question, row.button); }, 99);
        EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(IDD_EXIT_CONFIRM), nullptr,
                                  ExitConfirmProc, 0),
                  row.answer);
        pt::ClearModalActions();
    }
}

// The question has no owner, so a second exit click while it is open opens a second question. That
// one's action is queued inside the first's, so that it applies to the next modal run, the second
// question.
TEST_F(SmallDialogs, FormRespondsWhileTheQuestionIsOpen) {
    RunMainForm([](HWND form) {
        bool secondRan = false;
        std::size_t questionsOpen = 0;
        WhenModalRunsThenEnd(
            IDD_EXIT_CONFIRM,
            [&](HWND first) {
                // The question has no owner: the form's buttons still work.
                ClickButton(form, IDC_CALCULATOR);
                pt::ProcessEvents();
                EXPECT_EQ(pt::OpenDialogs(IDD_TIME_CALCULATOR).size(), 1u);

                WhenModalRunsThenEnd(
                    IDD_EXIT_CONFIRM,
                    [&](HWND second) {
                        secondRan = true;
                        questionsOpen = pt::OpenDialogs(IDD_EXIT_CONFIRM).size();
                        EXPECT_NE(second, first);
                        ClickButton(second, IDC_EXIT_NO);
                    },
                    1);
                ClickButton(form, IDC_EXIT);
                // The first question outlives the second, whose modal run has returned by now.
                EXPECT_TRUE(IsOpenDialog(IDD_EXIT_CONFIRM, first));
                ClickButton(first, IDC_EXIT_NO);
            },
            1);
        ClickButton(form, IDC_EXIT);
        EXPECT_TRUE(secondRan);
        EXPECT_EQ(questionsOpen, 2u);
        EXPECT_TRUE(IsOpenDialog(IDD_MAIN, form));
        EXPECT_TRUE(pt::OpenDialogs(IDD_EXIT_CONFIRM).empty());
    });
}

// The whole program.

TEST_F(SmallDialogs, WinMainReturnsOneAfterYes) {
    bool answered = false;
    // The queued actions are taken in order: this one for the main form, then the one below for
    // the exit question opened by its exit click.
    pt::WhenModalRuns([](HWND form) { ClickButton(form, IDC_EXIT); });
    WhenModalRunsThenEnd(
        IDD_EXIT_CONFIRM,
        [&](HWND question) {
            answered = true;
            ClickButton(question, IDC_EXIT_YES);
        },
        1);
    // After yes, WinMain returns 1 and leaves no main form open.
    EXPECT_EQ(WinMain(nullptr, nullptr, nullptr, 0), 1);
    EXPECT_TRUE(answered);
    EXPECT_TRUE(pt::OpenDialogs(IDD_MAIN).empty());
}

// Pictures.

// Saves the three dialogs; into ZEV_PICTURE_DIR when that is set.
TEST_F(SmallDialogs, PicturesOfTheThreeDialogs) {
    const char* folder = std::getenv("ZEV_PICTURE_DIR");
    // Without ZEV_PICTURE_DIR, the pictures go to gtest's temporary folder.
    const std::string directory = folder != nullptr ? folder : testing::TempDir();
    const struct {
        int templateId;
        DLGPROC procedure;
        int closeId;
        // The fallback result, equal to what the close button gives, so a failed close ends the
        // dialog the same way.
        INT_PTR closeResult;
        const char* file;
    } kPictures[] = {
        {IDD_HELP, HelpDialogProc, IDC_HELP_CLOSE, 0, "help.png"},
        {IDD_ABOUT, AboutDialogProc, IDC_ABOUT_CLOSE, 0, "about.png"},
        {IDD_EXIT_CONFIRM, ExitConfirmProc, IDC_EXIT_NO, 1, "exit.png"},
    };
    for (const auto& picture : kPictures) {
        bool saved = false;
        WhenModalRunsThenEnd(
            picture.templateId,
            [&](HWND dialog) {
                // Taken while the dialog is open, before its close button ends it.
                saved = pt::SaveScreenshot(dialog, directory + "/" + picture.file);
                ClickButton(dialog, picture.closeId);
            },
            picture.closeResult);
        DialogBoxParamW(nullptr, MAKEINTRESOURCEW(picture.templateId), nullptr, picture.procedure,
                        0);
        pt::ClearModalActions();
        EXPECT_TRUE(saved) << picture.file;
    }
}

}  // namespace
