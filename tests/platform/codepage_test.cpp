// The narrow code page: Windows-1256 both ways, and the best-fit step for Persian input.
#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct EncodeCase {
    const char* name;
    const char* utf8;
    const char* narrow;
};

class EncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeTest, Utf8ToNarrow) {
    EXPECT_EQ(Utf8ToNarrow(GetParam().utf8), GetParam().narrow);
}

INSTANTIATE_TEST_SUITE_P(
    CodePage1256, EncodeTest,
    ::testing::Values(
        EncodeCase{"Ascii", "Zudoda 7.30", "Zudoda 7.30"},
        EncodeCase{"ArabicYeh", "\u064A", "\xED"}, EncodeCase{"Keheh", "\u06A9", "\x98"},
        EncodeCase{"Tatweel", "\u0640", "\xDC"}, EncodeCase{"Peh", "\u067E", "\x81"},
        EncodeCase{"Gaf", "\u06AF", "\x90"}, EncodeCase{"Zwnj", "\u200C", "\x9D"},
        EncodeCase{"Label", "\u0633\u0640\u0640\u0627\u0644", "\xD3\xDC\xDC\xC7\xE1"},
        // Best fit: what a Persian keyboard types that the code page lacks.
        EncodeCase{"FarsiYehBecomesArabicYeh", "\u06CC", "\xED"},
        EncodeCase{"PersianDigits", "\u06F0\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7\u06F8\u06F9",
                   "0123456789"},
        EncodeCase{"ArabicIndicDigits",
                   "\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669", "0123456789"},
        EncodeCase{"ArabicDecimalSeparator", "\u06F7\u066B\u06F3\u06F0", "7.30"},
        EncodeCase{"UnmappedBecomesQuestionMark", "a\u4E2Db\U0001F600c", "a?b?c"},
        EncodeCase{"ArabicThousandsSeparatorIsUnmapped", "\u066C", "?"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CodePageTest, WideTextUsesTheSameBestFit) {
    EXPECT_EQ(WideToNarrow(L"\u06CC\u06F1\u066B\u06A9"),
              "\xED"
              "1."
              "\x98");
}

TEST(CodePageTest, DecodesLettersOfTheLabels) {
    EXPECT_EQ(NarrowToUtf8("\xED\x98\xDC"), "\u064A\u06A9\u0640");
    EXPECT_EQ(NarrowToUtf8("Net 120"), "Net 120");
}

// Every byte the code page defines comes back as itself after a trip through UTF-8.
TEST(CodePageTest, EveryHighByteRoundTrips) {
    int defined = 0;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const std::string narrow(1, static_cast<char>(byte));
        const std::string utf8 = NarrowToUtf8(narrow);
        if (utf8 == "\uFFFD") {
            continue;
        }
        ++defined;
        EXPECT_EQ(Utf8ToNarrow(utf8), narrow) << "byte 0x" << std::hex << byte;
    }
    // Windows-1256 leaves no byte undefined.
    EXPECT_EQ(defined, 128);
}

TEST(CodePageTest, NulBytesAreKeptInCountedText) {
    EXPECT_EQ(NarrowToUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}

}  // namespace
