// Command lines split and joined by the Windows quoting rules. The same cases run against the
// Linux layer and, in the Windows build's tests under Wine, against the system's own
// CommandLineToArgvW, which thereby judges both the expected splits and our joining.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/command_line_text.h"
#include "platform/win32.h"

namespace {

std::vector<std::wstring> SplitBySystem(const wchar_t* line) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(line, &count);
    if (arguments == nullptr) {
        return {};
    }
    std::vector<std::wstring> split(arguments, arguments + count);
    LocalFree(arguments);
    return split;
}

struct CommandLine {
    const char* name;
    const wchar_t* line;
    std::vector<std::wstring> arguments;
};

void PrintTo(const CommandLine& row, std::ostream* out) {
    *out << row.name;
}

class CommandLineTest : public ::testing::TestWithParam<CommandLine> {};

// The expected splits follow the rules of the Windows call, written out by hand; how a run of
// quotes reads is its undocumented part, judged by the system itself in the Windows tests.
TEST_P(CommandLineTest, SplitsAsWindowsDoes) {
    const CommandLine& row = GetParam();
    EXPECT_EQ(SplitBySystem(row.line), row.arguments);
    EXPECT_EQ(command_line_text::SplitCommandLine(row.line), row.arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTest,
    ::testing::Values(
        CommandLine{
            "PlainWords", L"zeveruv --print a.zeveruv", {L"zeveruv", L"--print", L"a.zeveruv"}},
        CommandLine{
            "QuotedBlank", L"zeveruv \"ماه مهر.zeveruv\"", {L"zeveruv", L"ماه مهر.zeveruv"}},
        CommandLine{"EscapedQuote", L"p a\\\"b", {L"p", L"a\"b"}},
        CommandLine{"BackslashesBeforeQuote", L"p \"a\\\\\" b", {L"p", L"a\\", L"b"}},
        CommandLine{"BackslashesElsewhere", L"p a\\\\b", {L"p", L"a\\\\b"}},
        CommandLine{"ThreeBackslashesAndAQuote", L"p a\\\\\\\"b", {L"p", L"a\\\"b"}},
        CommandLine{"EmptyQuoted", L"p \"\"", {L"p", L""}},
        CommandLine{"TabsSeparate", L"p\ta\t\tb", {L"p", L"a", L"b"}},
        CommandLine{"TrailingBlanks", L"p a  ", {L"p", L"a"}},
        CommandLine{"QuotesInsideAWord", L"p a\"b c\"d", {L"p", L"ab cd"}},
        CommandLine{"DoubledQuoteInsideQuotesEndsThem", L"p \"a\"\"b\" c", {L"p", L"a\"b c"}},
        CommandLine{"DoubledQuoteOutsideQuotes", L"p a\"\"b", {L"p", L"ab"}},
        CommandLine{"TripledQuotes", L"p \"\"\"a\"\"\"", {L"p", L"\"a\""}},
        CommandLine{"FourQuotes", L"p \"\"\"\" x", {L"p", L"\" x"}},
        CommandLine{"EscapedQuoteThenClosingQuote", L"p \"a\\\"\" b", {L"p", L"a\"", L"b"}},
        CommandLine{"QuotedProgram", L"\"/opt/my app/zeveruv\" x", {L"/opt/my app/zeveruv", L"x"}},
        CommandLine{"ProgramKeepsBackslashes", L"C:\\a\\b.exe x", {L"C:\\a\\b.exe", L"x"}}),
    [](const ::testing::TestParamInfo<CommandLine>& info) { return std::string(info.param.name); });

struct Arguments {
    const char* name;
    std::vector<std::wstring> arguments;
};

void PrintTo(const Arguments& row, std::ostream* out) {
    *out << row.name;
}

class JoinedArgumentsTest : public ::testing::TestWithParam<Arguments> {};

// What the layer writes as its command line is split back into the very same arguments.
TEST_P(JoinedArgumentsTest, SplitBackUnchanged) {
    const std::wstring line = command_line_text::JoinArguments(GetParam().arguments);
    EXPECT_EQ(SplitBySystem(line.c_str()), GetParam().arguments);
    EXPECT_EQ(command_line_text::SplitCommandLine(line), GetParam().arguments);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, JoinedArgumentsTest,
    ::testing::Values(
        Arguments{"Plain", {L"zeveruv", L"mehr.zeveruv"}},
        Arguments{"PersianWithBlanks",
                  {L"/usr/bin/zeveruv", L"--print", L"حقوق مهر ۱۴۰۳.zeveruv", L"--output",
                   L"فیش مهر.pdf"}},
        Arguments{"ProgramWithBlanks", {L"C:\\Program Files\\Zeveruv\\zeveruv.exe", L"a"}},
        Arguments{"Empty", {L"zeveruv", L"", L"x"}},
        Arguments{"Quotes", {L"zeveruv", L"\"", L"a\"b", L"\"\""}},
        Arguments{"BackslashesAtTheEnd", {L"zeveruv", L"C:\\months\\", L"a b\\\\"}},
        Arguments{"BackslashesBeforeQuotes", {L"zeveruv", L"a\\\"b", L"\\\\\"", L"x\\\\\\\"y"}},
        Arguments{"TabsAndBlanks", {L"zeveruv", L"\t", L" a ", L"b\tc"}},
        Arguments{"ZeroWidthNonJoiner", {L"zeveruv", L"می\u200Cخواهم.zeveruv"}}),
    [](const ::testing::TestParamInfo<Arguments>& info) { return std::string(info.param.name); });

}  // namespace
