// The UTF-8 profile files: which lines are refused and why, the values read back, and the
// profile calls' semantics over real files.
#include "platform/profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/win32.h"

namespace {

// Text that Parse must refuse, with the 1-based line it must report and the exact reason string.
struct BadText {
    const char* name;
    std::string bytes;
    int line;
    const char* reason;
};

void PrintTo(const BadText& row, std::ostream* out) {
    *out << row.name;
}

class BadTextTest : public ::testing::TestWithParam<BadText> {};

// Parse returns an optional problem; a value means the text was refused.
TEST_P(BadTextTest, IsRefusedWithItsLineAndReason) {
    const BadText& row = GetParam();
    utf8_profile::Contents contents;
    const auto problem = utf8_profile::Parse(row.bytes, contents);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->line, row.line);
    EXPECT_EQ(problem->reason, row.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Profile, BadTextTest,
    ::testing::Values(
        BadText{"EmptyText", "", 1, "the file is empty"},
        BadText{"OnlyAComment", "# nothing\n", 1, "no section header such as [form]"},
        BadText{"LineWithoutEquals", "[form]\nIDC_DAILY_WAGE 80\n", 2, "not a KEY = value line"},
        BadText{"EqualsWithoutKey", "[form]\n\n = 80\n", 3, "not a KEY = value line"},
        BadText{"KeyBeforeSection", "IDC_DAILY_WAGE = 80\n[form]\n", 1,
                "a key before the first section header"},
        BadText{"UnclosedSection", "[form\n", 1, "a section header without its closing ]"},
        BadText{"LoneContinuationByte", "[form]\nA = \x80\n", 2, "not UTF-8 text"},
        BadText{"OverlongSlash", "[form]\nA = \xC0\xAF\n", 2, "not UTF-8 text"},
        BadText{"EncodedSurrogate", "[form]\nA = \xED\xA0\x80\n", 2, "not UTF-8 text"},
        BadText{"CutSequenceAtEnd", "[form]\nA = \xD8", 2, "not UTF-8 text"},
        BadText{"NulByte", std::string("[form]\nA = x\0y\n", 14), 2, "a NUL byte"},
        BadText{"ValueOf1001Letters", "[form]\nA = " + std::string(1001, 'x') + "\n", 2,
                "a value longer than 1000 characters"},
        BadText{"ValueOf1001PersianLetters",
                "[form]\nA = " +
                    [] {
                        // 1001 two-byte letters: 2002 bytes but 1001 characters, so the limit
                        // counts characters, not bytes, and is refused like 1001 ASCII letters.
                        std::string text;
                        for (int count = 0; count < 1001; ++count) {
                            text += "\xD8\xA8";  // beh
                        }
                        return text;
                    }() +
                    "\n",
                2, "a value longer than 1000 characters"}),
    [](const ::testing::TestParamInfo<BadText>& info) { return std::string(info.param.name); });

// Text that must parse, with the key to look up in section form and its expected value.
struct GoodText {
    const char* name;
    std::string bytes;
    const char* key;
    std::string value;
};

void PrintTo(const GoodText& row, std::ostream* out) {
    *out << row.name;
}

class GoodTextTest : public ::testing::TestWithParam<GoodText> {};

// Finding the section and key only after a clean parse checks both the structure and the value.
TEST_P(GoodTextTest, GivesTheValue) {
    const GoodText& row = GetParam();
    utf8_profile::Contents contents;
    const auto problem = utf8_profile::Parse(row.bytes, contents);
    // The streamed problem is only evaluated when the assertion fails, that is when it has a
    // value.
    ASSERT_FALSE(problem.has_value()) << problem->line << ": " << problem->reason;
    const utf8_profile::Section* section = utf8_profile::FindSection(contents, "form");
    ASSERT_NE(section, nullptr);
    const utf8_profile::Entry* entry = utf8_profile::FindEntry(*section, row.key);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->value, row.value);
}

// Blanks around a key and value are trimmed unless quoted; # and ; start a comment only at the
// start of a line, even after blanks; only the first = splits. KeyCaseIgnored finds [FORM] and a
// through "form" and "A". 1000 characters is still allowed.
INSTANTIATE_TEST_SUITE_P(
    Profile, GoodTextTest,
    ::testing::Values(
        GoodText{"BlanksAroundEquals", "[form]\nA   =   7  \n", "A", "7"},
        GoodText{"NoBlanks", "[form]\nA=7\n", "A", "7"},
        GoodText{"WindowsLineEnds", "[form]\r\nA = 7\r\n", "A", "7"},
        GoodText{"ByteOrderMark", "\xEF\xBB\xBF[form]\nA = 7\n", "A", "7"},
        GoodText{"CommentsOfBothKinds", "# one\n; two\n[form]\n  # three\nA = 7\n", "A", "7"},
        GoodText{"SemicolonInsideValue", "[form]\nA = x ; y\n", "A", "x ; y"},
        GoodText{"QuotesKeepBlanks", "[form]\nA = \" x \"\n", "A", " x "},
        GoodText{"EqualsInsideValue", "[form]\nA = 1 = 2\n", "A", "1 = 2"},
        GoodText{"EmptyValue", "[form]\nA =\n", "A", ""},
        GoodText{"KeyCaseIgnored", "[FORM]\na = 7\n", "A", "7"},
        GoodText{"ValueOf1000Letters", "[form]\nA = " + std::string(1000, 'x') + "\n", "A",
                 std::string(1000, 'x')},
        GoodText{
            "PersianWithZwnjAndDigits",
            "[form]\nA = \xD9\x85\xDB\x8C\xE2\x80\x8C\xD8\xB1\xD9\x88\xD8\xAF \xDB\xB1\xDB\xB2\n",
            "A", "\xD9\x85\xDB\x8C\xE2\x80\x8C\xD8\xB1\xD9\x88\xD8\xAF \xDB\xB1\xDB\xB2"}),
    [](const ::testing::TestParamInfo<GoodText>& info) { return std::string(info.param.name); });

// Uses TEST_TMPDIR when set, else a profile-test folder under the system temp folder, created if
// needed.
std::filesystem::path TestFolder() {
    const char* folder = std::getenv("TEST_TMPDIR");
    std::filesystem::path path =
        folder != nullptr ? folder : std::filesystem::temp_directory_path() / "profile-test";
    std::filesystem::create_directories(path);
    return path;
}

// Binary mode keeps the bytes as written, so the exact file text can be compared.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The value with a blank at each end is written in quotes so the blanks survive; writing
// IDC_DAILY_WAGE again replaces its value instead of adding a line.
TEST(ProfileCalls, WrittenValuesReadBackAndTheFileReadsAsWritten) {
    const std::wstring file = (TestFolder() / "calls.ini").wstring();
    std::filesystem::remove(file);
    ASSERT_TRUE(WritePrivateProfileStringW(L"form", L"IDC_EMPLOYEE_NAME", L" علی‌رضا ",
                                           file.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"form", L"IDC_DAILY_WAGE", L"۸۰", file.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"form", L"IDC_DAILY_WAGE", L"90", file.c_str()));
    EXPECT_EQ(ReadAll(file),
              "[form]\nIDC_EMPLOYEE_NAME = \" \xD8\xB9\xD9\x84\xDB\x8C\xE2\x80\x8C\xD8\xB1\xD8\xB6"
              "\xD8\xA7 \"\nIDC_DAILY_WAGE = 90\n");

    wchar_t buffer[64] = {};
    EXPECT_EQ(
        GetPrivateProfileStringW(L"form", L"IDC_EMPLOYEE_NAME", L"", buffer, 64, file.c_str()), 9u);
    EXPECT_EQ(std::wstring(buffer), L" علی‌رضا ");
    // A key that is not there gives the default without its trailing blanks.
    EXPECT_EQ(GetPrivateProfileStringW(L"form", L"IDC_YEAR", L"1393  ", buffer, 64, file.c_str()),
              4u);
    EXPECT_EQ(std::wstring(buffer), L"1393");
    // A buffer too small cuts the value.
    EXPECT_EQ(GetPrivateProfileStringW(L"form", L"IDC_DAILY_WAGE", L"", buffer, 2, file.c_str()),
              1u);
    EXPECT_EQ(std::wstring(buffer), L"9");
}

// A null key lists the keys in file order, each followed by a NUL with one more NUL at the end: B,
// A gives 4 characters before the final NUL. A null value deletes that key and rewrites the file
// without it.
TEST(ProfileCalls, NullKeyListsTheKeysAndNullValueDeletesOne) {
    const std::wstring file = (TestFolder() / "keys.ini").wstring();
    std::filesystem::remove(file);
    ASSERT_TRUE(WritePrivateProfileStringW(L"form", L"B", L"2", file.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"form", L"A", L"1", file.c_str()));
    wchar_t buffer[16] = {};
    ASSERT_EQ(GetPrivateProfileStringW(L"form", nullptr, L"", buffer, 16, file.c_str()), 4u);
    EXPECT_EQ(std::wstring(buffer, 5), std::wstring(L"B\0A\0\0", 5));
    ASSERT_TRUE(WritePrivateProfileStringW(L"form", L"B", nullptr, file.c_str()));
    EXPECT_EQ(ReadAll(file), "[form]\nA = 1\n");
}

// An unreadable file is treated like a missing key: the default is copied and its length, 1,
// returned.
TEST(ProfileCalls, MissingFileGivesTheDefault) {
    wchar_t buffer[8] = {};
    EXPECT_EQ(GetPrivateProfileStringW(L"form", L"A", L"x", buffer, 8, L"/nonexistent/file.ini"),
              1u);
    EXPECT_EQ(std::wstring(buffer), L"x");
}

// A file name's bytes and the wide text that carries them: bytes that are not UTF-8 become
// the lone surrogates U+DC80 to U+DCFF, and come back as the same bytes.
struct PathName {
    const char* name;
    std::string bytes;
    std::wstring wide;
};

void PrintTo(const PathName& row, std::ostream* out) {
    *out << row.name;
}

class PathNameTest : public ::testing::TestWithParam<PathName> {};

TEST_P(PathNameTest, TravelsAsWideTextAndComesBackAsTheSameBytes) {
    EXPECT_EQ(utf8_profile::WideFromPathBytes(GetParam().bytes), GetParam().wide);
    EXPECT_EQ(utf8_profile::PathFromWide(GetParam().wide).string(), GetParam().bytes);
}

// Each byte that is not valid UTF-8 maps on its own to U+DC00 plus the byte, so 0xE9 becomes
// U+DCE9, and an encoded surrogate or overlong form becomes one lone surrogate per byte. A
// backslash stays part of the name and is not taken as a separator.
INSTANTIATE_TEST_SUITE_P(
    Names, PathNameTest,
    ::testing::Values(PathName{"Utf8", "mehr/\xD9\x85\xD8\xA7\xD9\x87.zeveruv",
                               L"mehr/\u0645\u0627\u0647.zeveruv"},
                      PathName{"Latin1Byte", "n\xE9.zeveruv", L"n\xDCE9.zeveruv"},
                      PathName{"LeadByteAlone", "a\xD9", L"a\xDCD9"},
                      PathName{"EncodedSurrogate", "\xED\xA0\x80", L"\xDCED\xDCA0\xDC80"},
                      PathName{"OverlongSlash", "\xC0\xAF", L"\xDCC0\xDCAF"},
                      PathName{"BackslashIsPartOfTheName", "pay\\slip.pdf", L"pay\\slip.pdf"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
