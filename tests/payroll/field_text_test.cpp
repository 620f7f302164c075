// Field texts: typed numbers read with their read limits, figures written for fields, and
// figures on paper that either print whole or as "####".
#include "payroll/field_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

namespace {

// Shared by the figure and amount tables, where non-finite figures must give empty texts.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Reading.

struct ReadCase {
    const char* name;
    std::string_view typed;
    // An int, so the table can also pass zero and negative limits, both of which read nothing.
    int readLimit;
    double value;
};

// A slash is the decimal mark only with a digit on each side, after any blanks and sign, and not
// after another mark: "8/30/5" reads 8.30, "8.3/5" 8.3, "/30" 0 and "8 /30" 8. In "0x8/3" the
// slash ends the hexadecimal 8. The limit applies first: "12345678/9" keeps "12345678/", leaving
// no digit after the slash.
const ReadCase kReadCases[] = {
    {"WholeAmount", "2480", kFieldReadLimit, 2480},
    {"DecimalPoint", "8.30", kDayReadLimit, 8.30},
    {"SlashBetweenDigitsIsTheDecimalMark", "8/30", kDayReadLimit, 8.30},
    {"SlashAfterBlanksAndSign", "  -17/15", kDayReadLimit, -17.15},
    {"SecondSlashEndsTheNumber", "8/30/5", kDayReadLimit, 8.30},
    {"SlashAfterAPointEndsTheNumber", "8.3/5", kDayReadLimit, 8.3},
    {"SlashWithoutADigitAfterIt", "8/", kDayReadLimit, 8},
    {"SlashWithoutADigitBeforeIt", "/30", kDayReadLimit, 0},
    {"SlashAfterABlank", "8 /30", kDayReadLimit, 8},
    {"SlashInAHexadecimalNumber", "0x8/3", kDayReadLimit, 8},
    {"ColonEndsTheNumber", "8:30", kDayReadLimit, 8},
    {"OnlyTheFirstNineCharactersCount", "8.30000001234", kDayReadLimit, 8.3},
    {"DigitAfterSlashBeyondTheLimitIsNotRead", "12345678/9", kDayReadLimit, 12345678},
    {"OnlyTheFirst19CharactersCount", "0000000000000000080999999", kFieldReadLimit, 80},
    {"TerminatorEndsTheText", std::string_view("8\0/30", 5), kDayReadLimit, 8},
    {"LettersCountZero", "abc", kFieldReadLimit, 0},
    {"EmptyCountsZero", "", kFieldReadLimit, 0},
    {"ExponentNotation", "1e39", kDayReadLimit, 1e39},
    {"ZeroLimitReadsNothing", "8", 0, 0},
    {"NegativeLimitReadsNothing", "8", -1, 0},
};

void PrintTo(const ReadCase& row, std::ostream* out) {
    *out << row.name;
}

class ReadTypedNumberTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadTypedNumberTest, ReadsWhatTheLimitKeeps) {
    // EXPECT_EQ compares exactly, so "8/30" must give the very double the literal 8.30 gives.
    EXPECT_EQ(ReadTypedNumber(GetParam().typed, GetParam().readLimit), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadTypedNumberTest, testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// NaN and infinities pass through reading unchanged, and 1e999 overflows a double and reads as
// infinity.
TEST(ReadTypedNumber, NonNumbersAreReadAsTheCLibraryReadsThem) {
    EXPECT_TRUE(std::isnan(ReadTypedNumber("nan", kFieldReadLimit)));
    EXPECT_EQ(ReadTypedNumber("-inf", kFieldReadLimit), -kInfinity);
    EXPECT_EQ(ReadTypedNumber("1e999", kFieldReadLimit), kInfinity);
}

// Figures in fields.

struct FigureCase {
    const char* name;
    double figure;
    const char* amount;     // as AmountText shows it
    const char* clockTime;  // as ClockTimeText shows it
};

const FigureCase kFigureCases[] = {
    {"Zero", 0, "0", "0.00"},
    {"Ordinary", 2480.4, "2480", "2480.40"},
    {"Negative", -16.55, "-17", "-16.55"},
    {"NineteenDigitAmount", 1e18, "1000000000000000000", ""},
    {"NegativeEighteenDigitAmount", -1e17, "-100000000000000000", ""},
    {"TwentyDigitAmount", 1e19, "", ""},
    {"NineteenCharacterClockTime", 9999999999999998.0, "9999999999999998", "9999999999999998.00"},
    {"TwentyOneCharacterClockTime", 1e17, "100000000000000000", ""},
    {"SixteenCharacterClockTime", 999999999999.25, "999999999999", "999999999999.25"},
    {"NotANumber", kNaN, "", ""},
    {"Infinity", kInfinity, "", ""},
    {"NegativeInfinity", -kInfinity, "", ""},
    {"HugeFinite", 1e39, "", ""},
};

void PrintTo(const FigureCase& row, std::ostream* out) {
    *out << row.name;
}

class FigureTextTest : public testing::TestWithParam<FigureCase> {};

TEST_P(FigureTextTest, IsWholeOrEmpty) {
    EXPECT_EQ(AmountText(GetParam().figure), GetParam().amount);
    EXPECT_EQ(ClockTimeText(GetParam().figure), GetParam().clockTime);
}

INSTANTIATE_TEST_SUITE_P(Table, FigureTextTest, testing::ValuesIn(kFigureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Figures on paper.

struct PrintedCase {
    const char* name;
    const char* fieldText;
    int textWidth;
    int cellWidth;
    const char* printed;
};

// A figure prints as its field text when no wider than the cell, equal widths of 587 included. It
// prints as "####" when wider, or when the text has 20 or 21 characters whatever its width. NaN
// and infinite figures print as nothing, while text with no number prints as typed.
const PrintedCase kPrintedCases[] = {
    {"OrdinaryFigureAsTyped", "2480", 100, 587, "2480"},
    {"NineteenDigitsThatFit", "1234567890123456789", 500, 587, "1234567890123456789"},
    {"NineteenDigitsTooWide", "1234567890123456789", 600, 587, "####"},
    {"TwentyCharactersAreTooLong", "12345678901234567890", 10, 587, "####"},
    {"TwentyOneDigits", "261100000000000000000", 10, 587, "####"},
    {"LongNegativeTooWide", "-123456789012345678", 700, 587, "####"},
    {"JustAsWideAsTheCell", "80", 587, 587, "80"},
    {"NotANumber", "nan", 50, 587, ""},
    {"InfiniteInExponentNotation", "1e999", 50, 587, ""},
    {"EmptyStaysEmpty", "", 0, 587, ""},
    {"TextWithoutANumberAsTyped", "abc", 50, 587, "abc"},
};

void PrintTo(const PrintedCase& row, std::ostream* out) {
    *out << row.name;
}

class PrintedFigureTest : public testing::TestWithParam<PrintedCase> {};

TEST_P(PrintedFigureTest, NeverPrintsCut) {
    // The field text is read with the form field's read limit before it is judged as a number.
    EXPECT_EQ(PrintedFigureText(GetParam().fieldText, kFieldReadLimit, GetParam().textWidth,
                                GetParam().cellWidth),
              GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(Table, PrintedFigureTest, testing::ValuesIn(kPrintedCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct PrintedAmountCase {
    const char* name;
    double amount;
    const char* printed;
};

// Unlike AmountText, which leaves a too-long figure empty, the printed amount shows "####". −1e18
// needs 20 characters with its sign and 1e25 has 26 digits, while 1e18 fits in 19. 600.53 rounds
// to 601, and NaN and infinity print as nothing.
const PrintedAmountCase kPrintedAmountCases[] = {
    {"Ordinary", 600.53, "601"},
    {"Zero", 0, "0"},
    {"NineteenDigits", 1e18, "1000000000000000000"},
    {"TwentyCharacters", -1e18, "####"},
    {"TwentySixDigits", 1e25, "####"},
    {"NotANumber", kNaN, ""},
    {"Infinity", kInfinity, ""},
};

void PrintTo(const PrintedAmountCase& row, std::ostream* out) {
    *out << row.name;
}

class PrintedAmountTest : public testing::TestWithParam<PrintedAmountCase> {};

TEST_P(PrintedAmountTest, IsWholeHashesOrEmpty) {
    EXPECT_EQ(PrintedAmountText(GetParam().amount), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(Table, PrintedAmountTest, testing::ValuesIn(kPrintedAmountCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
