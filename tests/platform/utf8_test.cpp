// UTF-8 both ways, and file names that are not UTF-8: each row's bytes and characters are
// written out here, as the UTF-8 standard encodes them, so no row depends on the codec.
#include <gtest/gtest.h>

#include <cwchar>
#include <initializer_list>
#include <ostream>
#include <string>

#include "platform/text_codec.h"
#include "tests/support/hex_bytes.h"

namespace {

// Wide text by its units, for values a wide string literal cannot hold (lone surrogates).
std::wstring Units(std::initializer_list<unsigned> units) {
    std::wstring wide;
    for (unsigned unit : units) {
        wide.push_back(static_cast<wchar_t>(unit));
    }
    return wide;
}

// Well-formed text: the bytes, the characters they stand for, and the same characters as the
// compiler writes them in a wide string (one unit each on Linux, a surrogate pair past
// U+FFFF on Windows).
struct ValidText {
    const char* name;
    std::string bytes;
    std::u32string codePoints;
    std::wstring wide;
};

void PrintTo(const ValidText& row, std::ostream* out) {
    *out << row.name << " (" << Hex(row.bytes) << ")";
}

class Utf8ValidTest : public ::testing::TestWithParam<ValidText> {};

TEST_P(Utf8ValidTest, DecodesToItsCharacters) {
    std::string_view bytes = GetParam().bytes;
    std::u32string decoded;
    while (!bytes.empty()) {
        const Utf8Sequence sequence = DecodeUtf8Sequence(bytes);
        ASSERT_GT(sequence.length, 0u) << "at " << Hex(std::string(bytes));
        decoded.push_back(sequence.codePoint);
        bytes.remove_prefix(sequence.length);
    }
    EXPECT_EQ(decoded, GetParam().codePoints);
}

TEST_P(Utf8ValidTest, WideFromUtf8) {
    EXPECT_EQ(WideFromUtf8(GetParam().bytes), GetParam().wide);
}

TEST_P(Utf8ValidTest, Utf8FromWide) {
    EXPECT_EQ(Hex(Utf8FromWide(GetParam().wide)), Hex(GetParam().bytes));
}

TEST_P(Utf8ValidTest, FileNameTravelsAsTheSameCharacters) {
    EXPECT_EQ(WideFromPathBytes(GetParam().bytes), GetParam().wide);
#ifndef _WIN32
    EXPECT_EQ(Hex(PathFromWide(GetParam().wide).string()), Hex(GetParam().bytes));
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Utf8, Utf8ValidTest,
    ::testing::Values(
        ValidText{"Empty", "", U"", L""},
        ValidText{"Ascii", "Zudoda 7.30", U"Zudoda 7.30", L"Zudoda 7.30"},
        ValidText{"NulIsACharacter", std::string("a\0b", 3), std::u32string(U"a\0b", 3),
                  std::wstring(L"a\0b", 3)},
        ValidText{"LargestOneByte", "\x7F", U"\x7F", L"\x7F"},
        ValidText{"SmallestTwoBytes", "\xC2\x80", U"\x80", L"\x80"},
        ValidText{"Meem", "\xD9\x85", U"\u0645", L"\u0645"},
        ValidText{"PersianYeh", "\xDB\x8C", U"\u06CC", L"\u06CC"},
        ValidText{"LargestTwoBytes", "\xDF\xBF", U"\u07FF", L"\u07FF"},
        ValidText{"SmallestThreeBytes", "\xE0\xA0\x80", U"\u0800", L"\u0800"},
        ValidText{"ZeroWidthNonJoiner", "\xE2\x80\x8C", U"\u200C", L"\u200C"},
        ValidText{"LastBeforeTheSurrogates", "\xED\x9F\xBF", U"\uD7FF", L"\uD7FF"},
        ValidText{"FirstAfterTheSurrogates", "\xEE\x80\x80", U"\uE000", L"\uE000"},
        ValidText{"RialSign", "\xEF\xB7\xBC", U"\uFDFC", L"\uFDFC"},
        ValidText{"ByteOrderMarkIsKept",
                  "\xEF\xBB\xBF"
                  "a",
                  U"\uFEFFa", L"\uFEFFa"},
        ValidText{"ReplacementCharacter", "\xEF\xBF\xBD", U"\uFFFD", L"\uFFFD"},
        ValidText{"LargestThreeBytes", "\xEF\xBF\xBF", U"\uFFFF", L"\uFFFF"},
        ValidText{"SmallestFourBytes", "\xF0\x90\x80\x80", U"\U00010000", L"\U00010000"},
        ValidText{"Emoji", "\xF0\x9F\x98\x80", U"\U0001F600", L"\U0001F600"},
        ValidText{"LargestCharacter", "\xF4\x8F\xBF\xBF", U"\U0010FFFF", L"\U0010FFFF"},
        ValidText{"PersianWordWithZwnj", "\xD9\x85\xDB\x8C\xE2\x80\x8C\xD8\xB1\xD9\x88\xD8\xAF",
                  U"\u0645\u06CC\u200C\u0631\u0648\u062F", L"\u0645\u06CC\u200C\u0631\u0648\u062F"},
        ValidText{"MixedLengths", "a\xD9\x85\xE2\x80\x8C\xF0\x9F\x98\x80z",
                  U"a\u0645\u200C\U0001F600z", L"a\u0645\u200C\U0001F600z"}),
    [](const auto& info) { return std::string(info.param.name); });

// Bytes that are not UTF-8. Each byte that starts no well-formed sequence is one character:
// U+FFFD for text, and for a file name the lone surrogate U+DC00 plus the byte, which turns
// back into the same byte.
struct InvalidBytes {
    const char* name;
    std::string bytes;
    std::wstring asFileName;
    std::wstring asText;
};

void PrintTo(const InvalidBytes& row, std::ostream* out) {
    *out << row.name << " (" << Hex(row.bytes) << ")";
}

class Utf8InvalidBytesTest : public ::testing::TestWithParam<InvalidBytes> {};

TEST_P(Utf8InvalidBytesTest, FileNameKeepsEveryByte) {
    EXPECT_EQ(WideFromPathBytes(GetParam().bytes), GetParam().asFileName);
#ifndef _WIN32
    EXPECT_EQ(Hex(PathFromWide(GetParam().asFileName).string()), Hex(GetParam().bytes));
    EXPECT_EQ(WideFromPath(std::filesystem::path(GetParam().bytes)), GetParam().asFileName);
#endif
}

TEST_P(Utf8InvalidBytesTest, TextGetsOneReplacementPerByte) {
    EXPECT_EQ(WideFromUtf8(GetParam().bytes), GetParam().asText);
}

constexpr unsigned kReplacement = 0xFFFD;

INSTANTIATE_TEST_SUITE_P(
    Utf8, Utf8InvalidBytesTest,
    ::testing::Values(
        InvalidBytes{"LoneContinuationByte", "\x80", Units({0xDC80}), Units({kReplacement})},
        InvalidBytes{"LastContinuationByte", "\xBF", Units({0xDCBF}), Units({kReplacement})},
        InvalidBytes{"LeadByteAtTheEnd", "a\xD9", Units({0x61, 0xDCD9}),
                     Units({0x61, kReplacement})},
        InvalidBytes{"LeadByteBeforeAscii",
                     "\xC3"
                     "A",
                     Units({0xDCC3, 0x41}), Units({kReplacement, 0x41})},
        InvalidBytes{"CutThreeByteSequence", "\xE0\xA0", Units({0xDCE0, 0xDCA0}),
                     Units({kReplacement, kReplacement})},
        InvalidBytes{"CutFourByteSequence", "\xF0\x9F\x98", Units({0xDCF0, 0xDC9F, 0xDC98}),
                     Units({kReplacement, kReplacement, kReplacement})},
        InvalidBytes{"OverlongSlash", "\xC0\xAF", Units({0xDCC0, 0xDCAF}),
                     Units({kReplacement, kReplacement})},
        InvalidBytes{"OverlongTwoBytesC1", "\xC1\xBF", Units({0xDCC1, 0xDCBF}),
                     Units({kReplacement, kReplacement})},
        InvalidBytes{"OverlongThreeByteNul", "\xE0\x80\x80", Units({0xDCE0, 0xDC80, 0xDC80}),
                     Units({kReplacement, kReplacement, kReplacement})},
        InvalidBytes{"OverlongFourBytes", "\xF0\x8F\xBF\xBF",
                     Units({0xDCF0, 0xDC8F, 0xDCBF, 0xDCBF}),
                     Units({kReplacement, kReplacement, kReplacement, kReplacement})},
        InvalidBytes{"EncodedHighSurrogate", "\xED\xA0\x80", Units({0xDCED, 0xDCA0, 0xDC80}),
                     Units({kReplacement, kReplacement, kReplacement})},
        InvalidBytes{"EncodedLowSurrogate", "\xED\xBF\xBF", Units({0xDCED, 0xDCBF, 0xDCBF}),
                     Units({kReplacement, kReplacement, kReplacement})},
        InvalidBytes{"EncodedSurrogatePair", "\xED\xA0\xBD\xED\xB8\x80",
                     Units({0xDCED, 0xDCA0, 0xDCBD, 0xDCED, 0xDCB8, 0xDC80}),
                     Units({kReplacement, kReplacement, kReplacement, kReplacement, kReplacement,
                            kReplacement})},
        InvalidBytes{"PastUnicode", "\xF4\x90\x80\x80", Units({0xDCF4, 0xDC90, 0xDC80, 0xDC80}),
                     Units({kReplacement, kReplacement, kReplacement, kReplacement})},
        InvalidBytes{"LeadF5", "\xF5\x80\x80\x80", Units({0xDCF5, 0xDC80, 0xDC80, 0xDC80}),
                     Units({kReplacement, kReplacement, kReplacement, kReplacement})},
        InvalidBytes{"ByteFE", "\xFE", Units({0xDCFE}), Units({kReplacement})},
        InvalidBytes{"ByteFF", "\xFF", Units({0xDCFF}), Units({kReplacement})},
        InvalidBytes{"BetweenTwoLetters", "\xD9\x85\xFF\xD9\x85", Units({0x0645, 0xDCFF, 0x0645}),
                     Units({0x0645, kReplacement, 0x0645})},
        InvalidBytes{"Latin1Name", "n\xE9.txt", Units({0x6E, 0xDCE9, 0x2E, 0x74, 0x78, 0x74}),
                     Units({0x6E, kReplacement, 0x2E, 0x74, 0x78, 0x74})}),
    [](const auto& info) { return std::string(info.param.name); });

// Wide text as each build reads it: a place that holds no character becomes U+FFFD (EF BF BD).
struct InvalidWide {
    const char* name;
    std::wstring wide;
    std::string utf8;
};

void PrintTo(const InvalidWide& row, std::ostream* out) {
    *out << row.name << " (" << Hex(row.utf8) << ")";
}

class Utf8FromInvalidWideTest : public ::testing::TestWithParam<InvalidWide> {};

TEST_P(Utf8FromInvalidWideTest, Utf8FromWide) {
    EXPECT_EQ(Hex(Utf8FromWide(GetParam().wide)), Hex(GetParam().utf8));
}

const InvalidWide kInvalidWide[] = {
    InvalidWide{"LoneHighSurrogate", Units({0x61, 0xD83D, 0x62}),
                "a\xEF\xBF\xBD"
                "b"},
    InvalidWide{"LoneLowSurrogate", Units({0xDE00, 0x62}),
                "\xEF\xBF\xBD"
                "b"},
    InvalidWide{"HighSurrogateAtTheEnd", Units({0x61, 0xD83D}), "a\xEF\xBF\xBD"},
    InvalidWide{"PairInTheWrongOrder", Units({0xDE00, 0xD83D}), "\xEF\xBF\xBD\xEF\xBF\xBD"},
    // Only a file name turns an escaped byte back into the byte.
    InvalidWide{"EscapedByteInText", Units({0xDC80}), "\xEF\xBF\xBD"},
#if WCHAR_MAX > 0xFFFF
    // Linux: one wide character per code point, so halves of a pair are two lone ones.
    InvalidWide{"SurrogateHalvesAreTwoCharacters", Units({0xD83D, 0xDE00}),
                "\xEF\xBF\xBD\xEF\xBF\xBD"},
    InvalidWide{"PastUnicode", Units({0x61, 0x110000}), "a\xEF\xBF\xBD"},
    InvalidWide{"LargestValue", Units({0xFFFFFFFFu}), "\xEF\xBF\xBD"},
#else
    // Windows: a surrogate pair is one character.
    InvalidWide{"SurrogatePairIsOneCharacter", Units({0x61, 0xD83D, 0xDE00}), "a\xF0\x9F\x98\x80"},
    InvalidWide{"LargestUnit", Units({0xFFFF}), "\xEF\xBF\xBF"},
#endif
};

INSTANTIATE_TEST_SUITE_P(Utf8, Utf8FromInvalidWideTest, ::testing::ValuesIn(kInvalidWide),
                         [](const auto& info) { return std::string(info.param.name); });

#ifndef _WIN32
// On Linux only U+DC80 to U+DCFF stand for bytes in a file name; any other value that is no
// character becomes U+FFFD there as in text.
TEST(Utf8FileNames, OtherLoneSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(Hex(PathFromWide(Units({0x61, 0xD800, 0xDC7F, 0xDD00, 0x62})).string()),
              Hex("a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                  "b"));
}
#endif

}  // namespace
