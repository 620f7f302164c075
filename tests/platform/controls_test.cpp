// Edit fields and control texts: what typing, pasting and the text calls do.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/testing/testing.h"
#include "platform/text_codec.h"
#include "platform/win32.h"
#include "tests/platform/test_dialogs.h"

namespace pt = platform_testing;

namespace {

// Each test gets a freshly created kFieldsDialog and destroys it afterwards, so text typed or
// written in one test never carries into the next. SetUp empties the message log before creating
// the dialog, so the log holds only this dialog's messages.
class ControlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTestDialogs();
        MessageLog().clear();
        dialog_ = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kFieldsDialog), nullptr,
                                     TestDialogProc, 0);
        ASSERT_NE(dialog_, nullptr);
        pt::ProcessEvents();
    }
    void TearDown() override {
        DestroyWindow(dialog_);
        pt::ProcessEvents();
    }
    HWND Field(int id) const { return GetDlgItem(dialog_, id); }
    // Prefills the buffer with '#' and keeps only the count that GetWindowTextA returns, so
    // neither the terminator nor leftover filler ends up in the result. For example, with size 10
    // and a 33-character text, the call copies 9 bytes and returns 9, giving "123456789".
    std::string Narrow(int id, int size = 100) const {
        std::string buffer(static_cast<std::size_t>(size), '#');
        int count = GetWindowTextA(Field(id), buffer.data(), size);
        return buffer.substr(0, static_cast<std::size_t>(count));
    }

    HWND dialog_ = nullptr;
};

// One row per typing check: the control id, the UTF-8 text typed key by key, and the text the
// field should hold afterwards.
struct TypingCase {
    const char* name;
    int field;
    const char* typed;
    const char* expected;
};

void PrintTo(const TypingCase& row, std::ostream* out) {
    *out << row.name << ": typing \"" << row.typed << "\" into field " << row.field << " keeps \""
         << row.expected << '"';
}

// Inherits the fixture rather than bare TestWithParam, so every row runs against its own new
// dialog.
class TypingTest : public ControlsTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingTest, KeepsWhatTheFieldAccepts) {
    pt::Type(Field(GetParam().field), GetParam().typed);
    EXPECT_EQ(pt::TextOf(Field(GetParam().field)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TypingTest,
    ::testing::Values(TypingCase{"NumberFieldTakesLatinDigits", kNumberField, "1234", "1234"},
                      TypingCase{"NumberFieldRefusesLetter", kNumberField, "12a3", "123"},
                      TypingCase{"NumberFieldRefusesPoint", kNumberField, "7.30", "730"},
                      TypingCase{"NumberFieldTakesPersianDigits", kNumberField, "۱۳۹۳", "۱۳۹۳"},
                      TypingCase{"NumberFieldTakesArabicIndicDigits", kNumberField, "٤٥", "٤٥"},
                      TypingCase{"NumberFieldRefusesPersianLetter", kNumberField, "۱ب۲", "۱۲"},
                      // Digits of other scripts would print as "?" and count as 0; the
                      // Windows build refuses them too.
                      TypingCase{"NumberFieldRefusesDevanagariDigits", kNumberField, "1८०2", "12"},
                      TypingCase{"NumberFieldRefusesBengaliDigits", kNumberField, "1৮2", "12"},
                      TypingCase{"NumberFieldRefusesFullwidthDigits", kNumberField, "1８2", "12"},
                      TypingCase{"TextFieldTakesPoint", kTextField, "7.30", "7.30"},
                      TypingCase{"TextFieldTakesPersian", kTextField, "علی", "علی"},
                      TypingCase{"ReadOnlyFieldTakesNothing", kReadOnlyField, "9", "123.45"}),
    [](const auto& info) { return std::string(info.param.name); });

// kTextField has no auto-scroll, so typing stops once the visible width is full. The kept length
// must fall strictly between 3 and 60; the exact cut-off depends on the font, so the test does not
// fix it.
TEST_F(ControlsTest, FieldWithoutAutoScrollStopsAtItsWidth) {
    const std::string longText(60, '8');
    pt::Type(Field(kTextField), longText);
    std::string kept = pt::TextOf(Field(kTextField));
    EXPECT_GT(kept.size(), 3u);
    EXPECT_LT(kept.size(), longText.size());

    // One more character no longer fits, whatever it is.
    pt::Type(Field(kTextField), "1");
    EXPECT_EQ(pt::TextOf(Field(kTextField)), kept);
}

TEST_F(ControlsTest, FieldWithAutoScrollTakesLongTyping) {
    const std::string longText(60, '8');
    pt::Type(Field(kScrollingField), longText);
    EXPECT_EQ(pt::TextOf(Field(kScrollingField)), longText);
}

// Pasting skips both the number field's per-key filter and the width limit, so letters and the
// point survive. The read through a 10-byte buffer returns 9 bytes and puts the terminator at
// index 9.
TEST_F(ControlsTest, PasteKeepsLongTextAndNarrowReadCutsIt) {
    const std::string pasted = "12345678901234567890abcdefghij.ab";
    pt::Paste(Field(kNumberField), pasted);
    EXPECT_EQ(pt::TextOf(Field(kNumberField)), pasted);
    EXPECT_EQ(Narrow(kNumberField, 10), "123456789");
    char buffer[10];
    EXPECT_EQ(GetWindowTextA(Field(kNumberField), buffer, sizeof buffer), 9);
    EXPECT_EQ(buffer[9], '\0');
}

TEST_F(ControlsTest, ClearFieldEmptiesIt) {
    pt::Type(Field(kTextField), "12");
    pt::ClearField(Field(kTextField));
    EXPECT_EQ(pt::TextOf(Field(kTextField)), "");
}

TEST_F(ControlsTest, NarrowReadConvertsToCodePage1256) {
    SetWindowTextW(Field(kScrollingField), L"علی ۱۲٫۵");
    // Farsi yeh becomes Arabic yeh (0xED), Persian digits and separator become ASCII.
    EXPECT_EQ(Narrow(kScrollingField), "\xDA\xE1\xED 12.5");
}

TEST_F(ControlsTest, NarrowWriteIsReadBackUnchanged) {
    // Contains 0x98 (keheh) and 0xDC (tatweel), which decode to single characters and encode back
    // to the same bytes. That is why the narrow read must match byte for byte, and the wide text
    // must equal NarrowToUtf8 of the input.
    const std::string narrow = "\xDA\xE1\xED \x98\xDC 7.30";
    EXPECT_EQ(SetWindowTextA(Field(kScrollingField), narrow.c_str()), TRUE);
    EXPECT_EQ(Narrow(kScrollingField), narrow);
    EXPECT_EQ(pt::TextOf(Field(kScrollingField)), NarrowToUtf8(narrow));
}

// A read-only field shows the dialog's face behind its text, as Windows paints it (seen under
// Wine); a field to type in stays white.
TEST_F(ControlsTest, ReadOnlyFieldShowsTheDialogFace) {
    // Samples a point 5 pixels inside the field's left edge, at its vertical middle. This lands on
    // the background rather than on the glyphs.
    auto besideTheText = [&](int id) {
        RECT box = pt::GeometryOf(Field(id));
        return pt::PixelAt(dialog_, box.left + 5, (box.top + box.bottom) / 2);
    };
    // Pixel (1,1) of the dialog is taken as its face colour. It must differ from white, or the two
    // fields could not be told apart.
    const COLORREF face = pt::PixelAt(dialog_, 1, 1);
    EXPECT_NE(face, RGB(255, 255, 255));
    EXPECT_EQ(besideTheText(kReadOnlyField), face);
    EXPECT_EQ(besideTheText(kTextField), RGB(255, 255, 255));
}

// Programs write long results whole, even into fields that stop the user's typing.
TEST_F(ControlsTest, ProgramWritesAreNotLimitedByWidth) {
    const std::string longText(40, '5');
    SetWindowTextA(Field(kTextField), longText.c_str());
    EXPECT_EQ(Narrow(kTextField), longText);
}

struct SmallBufferCase {
    const char* name;
    int size;
    int expectedCount;
    const char* expectedText;
};

void PrintTo(const SmallBufferCase& row, std::ostream* out) {
    *out << row.name << ": a buffer of " << row.size << " gets " << row.expectedCount << " bytes";
}

class SmallBufferTest : public ControlsTest,
                        public ::testing::WithParamInterface<SmallBufferCase> {};

// The buffer is prefilled with '#' to show what the call writes. With size 0, nothing is written
// and count is 0. With size 1, only the terminator is written. With size 3, "8." plus the
// terminator is written and count is 2.
TEST_P(SmallBufferTest, CopiesAtMostSizeMinusOne) {
    SetWindowTextA(Field(kScrollingField), "8.45");
    char buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    int count = GetWindowTextA(Field(kScrollingField), buffer, GetParam().size);
    EXPECT_EQ(count, GetParam().expectedCount);
    if (GetParam().size > 0) {
        EXPECT_STREQ(buffer, GetParam().expectedText);
    } else {
        EXPECT_EQ(buffer[0], '#');
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallBufferTest,
                         ::testing::Values(SmallBufferCase{"Zero", 0, 0, ""},
                                           SmallBufferCase{"One", 1, 0, ""},
                                           SmallBufferCase{"Three", 3, 2, "8."},
                                           SmallBufferCase{"Exact", 5, 4, "8.45"},
                                           SmallBufferCase{"Larger", 16, 4, "8.45"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The dialog caption, the label and the button come back as UTF-8 with their tatweels and spaces
// intact. ControlId gives the label its dialog id, and gives 0 for the top-level dialog.
TEST_F(ControlsTest, TextsOfEveryKind) {
    EXPECT_EQ(pt::TextOf(dialog_), " راهــنــمــایــی  ");
    EXPECT_EQ(pt::TextOf(Field(kLabel)), ": نام پـرســنل");
    EXPECT_EQ(pt::TextOf(Field(kDefaultButton)), "محـاسـبـه");
    SetWindowTextW(Field(kLabel), L"بــن مـاهـانـه");
    EXPECT_EQ(pt::TextOf(Field(kLabel)), "بــن مـاهـانـه");
    EXPECT_EQ(pt::ControlId(Field(kLabel)), kLabel);
    EXPECT_EQ(pt::ControlId(dialog_), 0);
}

TEST_F(ControlsTest, EditChangesSendNotificationsInTheHighWord) {
    // The dialog's creation messages are already in the log, so it is emptied again to leave only
    // what typing one character produces.
    MessageLog().clear();
    pt::Type(Field(kTextField), "1");
    bool notified = false;
    for (const LoggedMessage& logged : MessageLog()) {
        // EN_CHANGE must arrive as the high word of wParam, with the field id in the low word. A
        // WM_COMMAND that packs them any other way does not count.
        if (logged.message == WM_COMMAND && logged.wParam == MAKEWPARAM(kTextField, EN_CHANGE)) {
            notified = true;
        }
    }
    EXPECT_TRUE(notified);
    EXPECT_TRUE(CommandsOf(dialog_).empty());
}

TEST_F(ControlsTest, UnknownHandlesFailHarmlessly) {
    char buffer[8] = "zzz";
    // The address of a local array is not a window handle, so every call below has to report
    // failure without touching anything. GetWindowTextA must still overwrite "zzz" with an empty
    // string.
    HWND bogus = reinterpret_cast<HWND>(&buffer);
    EXPECT_EQ(GetWindowTextA(bogus, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(SetWindowTextW(bogus, L"x"), FALSE);
    EXPECT_EQ(GetDlgItem(dialog_, 9999), nullptr);
    EXPECT_EQ(GetDlgItem(nullptr, kTextField), nullptr);
    EXPECT_EQ(EndDialog(bogus, 0), FALSE);
    EXPECT_EQ(SendMessageW(bogus, WM_COMMAND, 1, 0), 0);
}

}  // namespace
