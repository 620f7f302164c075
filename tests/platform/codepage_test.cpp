// The narrow code page: Windows-1256 both ways, and the best-fit step for Persian input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <initializer_list>
#include <ostream>
#include <string>

#include "platform/text_codec.h"
#include "tests/support/hex_bytes.h"

namespace {

struct EncodeCase {
    const char* name;
    const char* utf8;
    const char* narrow;
};

void PrintTo(const EncodeCase& row, std::ostream* out) {
    *out << row.name << " (" << Hex(row.narrow) << ")";
}

class EncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeTest, Utf8ToNarrow) {
    EXPECT_EQ(Hex(Utf8ToNarrow(GetParam().utf8)), Hex(GetParam().narrow));
}

INSTANTIATE_TEST_SUITE_P(
    CodePage1256, EncodeTest,
    ::testing::Values(
        EncodeCase{"Ascii", "Zudoda 7.30", "Zudoda 7.30"},
        EncodeCase{"ArabicYeh", "\u064A", "\xED"},
        EncodeCase{"PersianYehTakesTheSameByte", "\u06CC", "\xED"},
        EncodeCase{"NameWithPersianYeh", "\u0639\u0644\u06CC \u06A9\u0631\u06CC\u0645\u06CC",
                   "\xDA\xE1\xED \x98\xD1\xED\xE3\xED"},
        EncodeCase{"NameWithArabicYeh", "\u0639\u0644\u064A \u06A9\u0631\u064A\u0645\u064A",
                   "\xDA\xE1\xED \x98\xD1\xED\xE3\xED"},
        EncodeCase{"Keheh", "\u06A9", "\x98"}, EncodeCase{"ArabicKaf", "\u0643", "\xDF"},
        EncodeCase{"Tatweel", "\u0640", "\xDC"}, EncodeCase{"Peh", "\u067E", "\x81"},
        EncodeCase{"Gaf", "\u06AF", "\x90"}, EncodeCase{"Zwnj", "\u200C", "\x9D"},
        EncodeCase{"WordWithZwnj", "\u0645\u06CC\u200C\u067E\u0631\u062F\u0627\u0632\u0646\u062F",
                   "\xE3\xED\x9D\x81\xD1\xCF\xC7\xD2\xE4\xCF"},
        EncodeCase{"Label", "\u0633\u0640\u0640\u0627\u0644", "\xD3\xDC\xDC\xC7\xE1"},
        EncodeCase{"ArabicPercentSign", "\u06F5\u066A", "5%"},
        EncodeCase{"CaptionWithPercent", "\u0639\u06CC\u062F\u06CC \u06F5\u066A",
                   "\xDA\xED\xCF\xED 5%"},
        EncodeCase{"HehWithYehAboveBecomesHeh", "\u06C0", "\xE5"},
        EncodeCase{"HamzaAboveIsLeftOut", "\u0628\u06CC\u0645\u0647\u0654 \u062E\u0627\u0646\u0647",
                   "\xC8\xED\xE3\xE5 \xCE\xC7\xE4\xE5"},
        EncodeCase{"PersianDigits", "\u06F0\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7\u06F8\u06F9",
                   "0123456789"},
        EncodeCase{"ArabicIndicDigits",
                   "\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669", "0123456789"},
        EncodeCase{"ArabicDecimalSeparator", "\u06F7\u066B\u06F3\u06F0", "7.30"},
        // The slash stays a slash here: reading it as a decimal mark is the number reader's.
        EncodeCase{"SlashBetweenPersianDigits", "\u06F8/\u06F3\u06F0", "8/30"},
        EncodeCase{"ArabicThousandsSeparatorBecomesComma", "\u06F1\u066C\u06F0\u06F0\u06F0",
                   "1,000"},
        EncodeCase{"RialSignBecomesTheWord", "\uFDFC", "\xD1\xED\xC7\xE1"},
        EncodeCase{"UnmappedBecomesQuestionMark", "a\u4E2Db\U0001F600c", "a?b?c"},
        // Text that is no valid UTF-8: each byte that starts no valid sequence is one
        // character the code page lacks.
        EncodeCase{"ByteOrderMarkAtTheStartIsDropped", "\xEF\xBB\xBF\u06F5", "5"},
        EncodeCase{"ByteOrderMarkInsideIsACharacter", "5\xEF\xBB\xBF", "5?"},
        EncodeCase{"CutSequenceAtTheEnd", "5\xD9", "5?"},
        EncodeCase{"CutThreeByteSequence", "\xE0\xA0", "??"},
        EncodeCase{"OverlongSlash", "\xC0\xAF", "??"},
        EncodeCase{"EncodedSurrogate", "\xED\xA0\x80", "???"},
        EncodeCase{"PastUnicode", "\xF4\x90\x80\x80", "????"},
        EncodeCase{"StrayContinuationBeforeLetter", "\x80\xD8\xB9", "?\xDA"}),
    [](const auto& info) { return std::string(info.param.name); });

struct DecodeCase {
    const char* name;
    const char* narrow;
    const char* utf8;
};

void PrintTo(const DecodeCase& row, std::ostream* out) {
    *out << row.name << " (" << Hex(row.narrow) << ")";
}

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, NarrowToUtf8) {
    EXPECT_EQ(NarrowToUtf8(GetParam().narrow), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(
    CodePage1256, DecodeTest,
    ::testing::Values(
        DecodeCase{"Ascii", "Net 120", "Net 120"},
        // The one yeh of the code page shows as the Persian yeh, without dots when final.
        DecodeCase{"YehIsPersianYeh", "\xED", "\u06CC"},
        DecodeCase{"Name", "\xDA\xE1\xED \x98\xD1\xED\xE3\xED",
                   "\u0639\u0644\u06CC \u06A9\u0631\u06CC\u0645\u06CC"},
        DecodeCase{"Keheh", "\x98", "\u06A9"}, DecodeCase{"ArabicKaf", "\xDF", "\u0643"},
        DecodeCase{"AlefMaksuraStaysItself", "\xEC", "\u0649"},
        DecodeCase{"Tatweel", "\xDC", "\u0640"}, DecodeCase{"Zwnj", "\x9D", "\u200C"},
        DecodeCase{"PercentCaption", "\xDA\xED\xCF\xED 5%", "\u0639\u06CC\u062F\u06CC 5%"},
        DecodeCase{"PayslipLabel", "\xD4\xE3\xC7\xD1\xE5 \x81\xD1\xD3\xE4\xE1\xED",
                   "\u0634\u0645\u0627\u0631\u0647 \u067E\u0631\u0633\u0646\u0644\u06CC"},
        DecodeCase{"DecimalPointAndSlash", "7.30 8/30", "7.30 8/30"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every key of the Persian keyboard layout (xkb-data's "ir" layout: its "pes" variant with
// all levels, the Persian keypad, and the space bar with its zero-width non-joiner), with
// the characters each key types and the bytes they become. Nothing but the question mark key
// itself gives "?".
struct KeyCase {
    const char* key;   // xkb's name of the key
    const char* utf8;  // what its levels type
    const char* narrow;
};

void PrintTo(const KeyCase& row, std::ostream* out) {
    *out << "key " << row.key << " (" << Hex(row.narrow) << ")";
}

class PersianKeyboardTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PersianKeyboardTest, EveryCharacterOfTheKeyGetsItsNearestBytes) {
    const std::string typed = GetParam().utf8;
    const std::string narrow = Utf8ToNarrow(typed);
    EXPECT_EQ(Hex(narrow), Hex(GetParam().narrow));
    // Only the question mark key itself gives "?".
    EXPECT_EQ(std::count(narrow.begin(), narrow.end(), '?'),
              std::count(typed.begin(), typed.end(), '?'));
}

INSTANTIATE_TEST_SUITE_P(
    PersianLayout, PersianKeyboardTest,
    ::testing::Values(
        KeyCase{"AE01", "\u06F1!`1", "1!`1"}, KeyCase{"AE02", "\u06F2\u066C@2", "2,@2"},
        KeyCase{"AE03", "\u06F3\u066B#3", "3.#3"},
        KeyCase{"AE04", "\u06F4\uFDFC$4", "4\xD1\xED\xC7\xE1$4"},
        KeyCase{"AE05", "\u06F5\u066A%5", "5%%5"}, KeyCase{"AE06", "\u06F6\u00D7^6", "6\xD7^6"},
        KeyCase{"AE07", "\u06F7\u060C&7", "7\xA1&7"},
        KeyCase{"AE08", "\u06F8*\u20228",
                "8*\x95"
                "8"},
        KeyCase{"AE09", "\u06F9)\u200E9",
                "9)\xFD"
                "9"},
        KeyCase{"AE10", "\u06F0(\u200F0",
                "0(\xFE"
                "0"},
        KeyCase{"AD01", "\u0636\u0652\u00B0", "\xD6\xFA\xB0"},
        KeyCase{"AD02", "\u0635\u064C", "\xD5\xF1"},
        KeyCase{"AD03", "\u062B\u064D\u20AC", "\xCB\xF2\x80"},
        KeyCase{"AD04", "\u0642\u064B", "\xDE\xF0"}, KeyCase{"AD05", "\u0641\u064F", "\xDD\xF5"},
        KeyCase{"AD06", "\u063A\u0650", "\xDB\xF6"}, KeyCase{"AD07", "\u0639\u064E", "\xDA\xF3"},
        KeyCase{"AD08", "\u0647\u0651\u202D", "\xE5\xF8\xFD"},
        KeyCase{"AD09", "\u062E]\u202E", "\xCE]\xFE"}, KeyCase{"AD10", "\u062D[\u202C", "\xCD["},
        KeyCase{"AD11", "\u062C}\u202A", "\xCC}\xFD"},
        KeyCase{"AD12", "\u0686{\u202B", "\x8D{\xFE"}, KeyCase{"AC01", "\u0634\u0624", "\xD4\xC4"},
        KeyCase{"AC02", "\u0633\u0626", "\xD3\xC6"},
        KeyCase{"AC03", "\u06CC\u064A\u0649", "\xED\xED\xEC"},
        KeyCase{"AC04", "\u0628\u0625", "\xC8\xC5"}, KeyCase{"AC05", "\u0644\u0623", "\xE1\xC3"},
        KeyCase{"AC06", "\u0627\u0622\u0671", "\xC7\xC2\xC7"},
        KeyCase{"AC07", "\u062A\u0629", "\xCA\xC9"},
        KeyCase{"AC08", "\u0646\u00BB\uFD3E", "\xE4\xBB)"},
        KeyCase{"AC09", "\u0645\u00AB\uFD3F", "\xE3\xAB("}, KeyCase{"AC10", "\u06A9:;", "\x98:;"},
        KeyCase{"AC11", "\u06AF\u061B\"", "\x90\xBA\""},
        KeyCase{"AB01", "\u0638\u0643", "\xD9\xDF"}, KeyCase{"AB02", "\u0637\u0653", "\xD8"},
        KeyCase{"AB03", "\u0632\u0698", "\xD2\x8E"}, KeyCase{"AB04", "\u0631\u0670\u0656", "\xD1"},
        KeyCase{"AB05", "\u0630\u200C\u200D", "\xD0\x9D\x9E"},
        KeyCase{"AB06", "\u062F\u0654\u0655", "\xCF"},
        KeyCase{"AB07", "\u067E\u0621\u2026", "\x81\xC1\x85"},
        KeyCase{"AB08", "\u0648>,", "\xE6>,"}, KeyCase{"AB09", ".<'", ".<'"},
        KeyCase{"AB10", "/\u061F?", "/\xBF?"}, KeyCase{"TLDE", "\u200D\u00F7~", "\x9E\xF7~"},
        KeyCase{"AE11", "-\u0640_", "-\xDC_"}, KeyCase{"AE12", "=+\u2212", "=+-"},
        KeyCase{"BKSL", "\\|\u2010", "\\|-"}, KeyCase{"KPDV", "\u00F7", "\xF7"},
        KeyCase{"KPMU", "\u00D7", "\xD7"}, KeyCase{"KPSU", "\u2212", "-"},
        KeyCase{"KPAD", "+", "+"}, KeyCase{"KPEQ", "=", "="}, KeyCase{"KP7", "\u06F7", "7"},
        KeyCase{"KP8", "\u06F8", "8"}, KeyCase{"KP9", "\u06F9", "9"}, KeyCase{"KP4", "\u06F4", "4"},
        KeyCase{"KP5", "\u06F5", "5"}, KeyCase{"KP6", "\u06F6", "6"}, KeyCase{"KP1", "\u06F1", "1"},
        KeyCase{"KP2", "\u06F2", "2"}, KeyCase{"KP3", "\u06F3", "3"}, KeyCase{"KP0", "\u06F0", "0"},
        KeyCase{"KPDL", "\u066B", "."}, KeyCase{"SPCE", " \u200C\u00A0\u202F", " \x9D\xA0\xA0"}),
    [](const auto& info) { return std::string(info.param.key); });

TEST(CodePageTest, WideTextUsesTheSameBestFit) {
    EXPECT_EQ(WideToNarrow(L"\u06CC\u06F1\u066B\u06A9\u066A"),
              "\xED"
              "1."
              "\x98"
              "%");
}

// Wide text as each build has it: UTF-32 on Linux, UTF-16 on Windows. A value that is no
// Unicode character becomes one "?", never a terminator or a piece of some other character.
struct WideCase {
    const char* name;
    std::wstring wide;
    std::u32string codePoints;
    const char* narrow;
};

void PrintTo(const WideCase& row, std::ostream* out) {
    *out << row.name << " (" << Hex(row.narrow) << ")";
}

class WideTest : public ::testing::TestWithParam<WideCase> {};

TEST_P(WideTest, WideToCodePoints) {
    EXPECT_EQ(WideToCodePoints(GetParam().wide), GetParam().codePoints);
}

TEST_P(WideTest, WideToNarrow) {
    EXPECT_EQ(Hex(WideToNarrow(GetParam().wide)), Hex(GetParam().narrow));
}

std::wstring Units(std::initializer_list<unsigned> units) {
    std::wstring wide;
    for (unsigned unit : units) {
        wide.push_back(static_cast<wchar_t>(unit));
    }
    return wide;
}

const WideCase kWideCases[] = {
    WideCase{"PersianCaption", Units({0x0639, 0x06CC, 0x062F, 0x06CC, 0x20, 0x06F5, 0x066A}),
             U"\u0639\u06CC\u062F\u06CC \u06F5\u066A", "\xDA\xED\xCF\xED 5%"},
    WideCase{"LoneHighSurrogate", Units({0x61, 0xD83D, 0x62}), U"a\uFFFDb", "a?b"},
    WideCase{"LoneLowSurrogate", Units({0xDE00, 0x62}), U"\uFFFDb", "?b"},
    WideCase{"HighSurrogateAtTheEnd", Units({0x61, 0xD83D}), U"a\uFFFD", "a?"},
    WideCase{"ZeroWidthNoBreakSpaceIsLeftOut", Units({0xFEFF, 0x61, 0xFEFF, 0x62}), U"ab", "ab"},
    WideCase{"PersianName", Units({0x0639, 0x0644, 0x06CC}), U"\u0639\u0644\u06CC", "\xDA\xE1\xED"},
#if WCHAR_MAX > 0xFFFF
    // Linux: one wide character per code point, so halves of a pair are two lone ones.
    WideCase{"SurrogateHalvesAreTwoCharacters", Units({0xD83D, 0xDE00}), U"\uFFFD\uFFFD", "??"},
    WideCase{"PastUnicode", Units({0x61, 0x110000, 0x62}), U"a\uFFFDb", "a?b"},
    WideCase{"FarPastUnicode", Units({0x58A10130, 0x37}), U"\uFFFD7", "?7"},
    WideCase{"LargestValue", Units({0xFFFFFFFFu}), U"\uFFFD", "?"},
    WideCase{"OutsideTheBasicPlane", Units({0x1F600}), U"\U0001F600", "?"},
#else
    // Windows: a surrogate pair is one character, which the code page lacks.
    WideCase{"SurrogatePairIsOneCharacter", Units({0x61, 0xD83D, 0xDE00, 0x62}), U"a\U0001F600b",
             "a?b"},
    WideCase{"LargestUnit", Units({0xFFFF}), U"\uFFFF", "?"},
#endif
};

INSTANTIATE_TEST_SUITE_P(CodePage1256, WideTest, ::testing::ValuesIn(kWideCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every byte decodes to a wide character of its own, whatever the width of wchar_t.
TEST(CodePageTest, NarrowToWideIsOneCharacterPerByte) {
    EXPECT_EQ(NarrowToWide("\xDA\xED\xCF\xED 5%"),
              Units({0x0639, 0x06CC, 0x062F, 0x06CC, 0x20, 0x35, 0x25}));
    EXPECT_EQ(NarrowToWide("\x80\xFF"), Units({0x20AC, 0x06D2}));
}

// A name typed with either yeh reads back with the Persian yeh, at the same byte count.
TEST(CodePageTest, TypedNameComesBackWithThePersianYeh) {
    const std::string persian = "\u0639\u0644\u06CC \u06A9\u0631\u06CC\u0645\u06CC";
    const std::string arabic = "\u0639\u0644\u064A \u06A9\u0631\u064A\u0645\u064A";
    EXPECT_EQ(Utf8ToNarrow(persian).size(), 9u);
    EXPECT_EQ(NarrowToUtf8(Utf8ToNarrow(persian)), persian);
    EXPECT_EQ(NarrowToUtf8(Utf8ToNarrow(arabic)), persian);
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
