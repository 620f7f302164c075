// Clock-time conversions and the clock-time difference, from typed texts to shown texts.
#include "payroll/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "payroll/field_text.h"

namespace {

// An arrival or departure as the calculators take it: nine characters, then single precision.
float ReadClockField(const char* typed) {
    // Cutting the text to the day read limit before the float cast matters: "17.150000001" reads
    // as 17.15, and "999999.99" becomes 1000000 in single precision. The difference cases
    // therefore start from the values the calculators see.
    return static_cast<float>(ReadTypedNumber(typed, kDayReadLimit));
}

// One row of the clock-to-hours table. The clock value has whole hours before the point and
// minutes as two decimals, and hours is the expected decimal-hours value.
struct ClockToHoursCase {
    const char* name;
    double clock;
    double hours;
};

// Minutes above 59 still convert: 7.75 is 7 hours plus 75 minutes, 8.25. One decimal means tens of
// minutes: 7.5 is 7 h 50 min, 470/60. The sign covers the whole value. The last row keeps 35791394
// whole hours, whose 2147483640 minutes stay just under the 32-bit signed maximum 2147483647.
const ClockToHoursCase kClockToHoursCases[] = {
    {"HalfHour", 7.30, 7.5},
    {"ThreeQuarters", 7.45, 7.75},
    {"MinutesOnly", 0.30, 0.5},
    {"WholeHours", 8, 8},
    {"NegativeSignCoversMinutesToo", -1.30, -1.5},
    {"SeventyFiveMinutesAreNotRejected", 7.75, 8.25},
    {"OneDecimalIsTensOfMinutes", 7.5, 470.0 / 60},
    {"Zero", 0, 0},
    {"LargestSupportedHours", 35791394.30, 35791394.5},
};

// Lets gtest name a failing row by its name rather than dumping its bytes.
void PrintTo(const ClockToHoursCase& row, std::ostream* out) {
    *out << row.name;
}

class ClockToHoursTest : public testing::TestWithParam<ClockToHoursCase> {};

TEST_P(ClockToHoursTest, GivesDecimalHours) {
    EXPECT_DOUBLE_EQ(ClockToHours(GetParam().clock), GetParam().hours);
}

// Each row's name becomes the test's suffix, so names must stay unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Examples, ClockToHoursTest, testing::ValuesIn(kClockToHoursCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct HoursToClockCase {
    const char* name;
    double hours;
    double clock;
    const char* shown;  // "%.2f"
};

// Minutes go back into two decimals: 183.75 hours gives 0.75 × 60 = 45 minutes, 183.45. The value
// 7.999 gives 59.94 minutes, 7.5994, which shows as 7.60 rather than carrying into 8.00.
const HoursToClockCase kHoursToClockCases[] = {
    {"HalfHour", 7.5, 7.3, "7.30"},
    {"ThreeQuarters", 183.75, 183.45, "183.45"},
    {"OneAndAHalf", 1.5, 1.3, "1.30"},
    {"NegativeSignCoversMinutesToo", -1.5, -1.3, "-1.30"},
    {"NothingCarriedIntoTheHour", 7.999, 7.5994, "7.60"},
    {"WholeHours", 24, 24, "24.00"},
    {"Zero", 0, 0, "0.00"},
};

void PrintTo(const HoursToClockCase& row, std::ostream* out) {
    *out << row.name;
}

class HoursToClockTest : public testing::TestWithParam<HoursToClockCase> {};

TEST_P(HoursToClockTest, GivesClockTime) {
    const double clock = HoursToClock(GetParam().hours);
    EXPECT_DOUBLE_EQ(clock, GetParam().clock);
    // The clock value is also checked as text, since ClockTimeText with two decimals is how it
    // reaches the form.
    EXPECT_EQ(ClockTimeText(clock), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Examples, HoursToClockTest, testing::ValuesIn(kHoursToClockCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Values where another order of the same operations, such as i + (f × 100) ÷ 60 or
// i + (h - i) × 0.6, gives a different last bit. The expected values were worked out
// separately in double precision.
TEST(ClockConversions, FollowTheOrderOfOperationsToTheLastBit) {
    // EXPECT_EQ, not EXPECT_DOUBLE_EQ, so a single-bit difference fails; EXPECT_DOUBLE_EQ would
    // accept up to four units in the last place.
    EXPECT_EQ(ClockToHours(1.05), 1.0833333333333333);
    EXPECT_EQ(ClockToHours(1.08), 1.1333333333333333);
    EXPECT_EQ(ClockToHours(1.10), 1.166666666666667);
    EXPECT_EQ(HoursToClock(0.046875), 0.028125);
    EXPECT_EQ(HoursToClock(0.09375), 0.05625);
}

TEST(ClockConversions, NonFiniteValuesStayNonFinite) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Neither conversion may turn NaN or an infinity into a finite figure.
    EXPECT_TRUE(std::isnan(ClockToHours(nan)));
    EXPECT_TRUE(std::isnan(HoursToClock(nan)));
    EXPECT_FALSE(std::isfinite(ClockToHours(infinity)));
    EXPECT_FALSE(std::isfinite(HoursToClock(-infinity)));
}

TEST(ClockConversions, HoursBeyondThirtyTwoBitsFollowTheSameRule) {
    // 5e9 hours exceed a 32-bit integer, yet 0.30 still becomes half an hour. At 1e300 a double
    // holds no fraction at all, so the value passes through unchanged.
    EXPECT_DOUBLE_EQ(ClockToHours(5e9 + 0.30), 5e9 + 0.5);
    EXPECT_DOUBLE_EQ(HoursToClock(-5e9 - 0.5), -5e9 - 0.3);
    EXPECT_DOUBLE_EQ(ClockToHours(1e300), 1e300);
    EXPECT_DOUBLE_EQ(HoursToClock(-1e300), -1e300);
}

struct DifferenceCase {
    const char* name;
    const char* arrival;     // as typed
    const char* departure;   // as typed
    const char* difference;  // as shown
};

// The rule, checked in full by the exhaustive test below: with fewer departure minutes an hour is
// borrowed, so 8.30 to 17.15 gives 60 + 15 − 30 = 45 minutes and 17 − 1 − 8 = 8 hours, 8.45. With
// more minutes the values subtract directly, 16.45 − 8.15 = 8.30. With equal minutes only the
// hours subtract. Over midnight the result goes negative: 22.30 to 6.15 gives 45 + (6 − 1 − 22) ×
// 100 = −1655 hundredths, −16.55.
const DifferenceCase kDifferenceCases[] = {
    // Worked examples.
    {"FewerMinutesBorrowsAnHour", "8.30", "17.15", "8.45"},
    {"FewerMinutesFromQuarterToEight", "7.45", "16.15", "8.30"},
    {"FewerMinutesFromTenToEight", "7.50", "12.20", "4.30"},
    {"MoreMinutesSubtractsDirectly", "8.15", "16.45", "8.30"},
    {"SameMinutesOnTheHour", "9.00", "17.00", "8.00"},
    {"SameMinutesAtHalfPast", "8.30", "17.30", "9.00"},
    {"OneDecimalIsTensOfMinutes", "8.5", "17", "8.10"},
    {"InitialTexts", "0.00", "0.00", "0.00"},
    {"BothEmpty", "", "", "0.00"},
    // Edge cases.
    {"SameMinuteDigitsJustAfterTheHour", "0.04", "8.04", "8.00"},
    {"OverMidnightFewerMinutes", "22.30", "6.15", "-16.55"},
    {"OverMidnightMoreMinutes", "22.15", "6.30", "-15.85"},
    {"OverMidnightOnTheHour", "22.00", "6.00", "-16.00"},
    {"OneMinuteEarlier", "13.05", "13.04", "-0.41"},
    {"EmptyDepartureCountsAsZero", "8.30", "", "-8.70"},
    {"SeventyFiveMinutesAreNotRejected", "8.75", "17.00", "7.85"},
    {"OnlyNineCharactersCount", "8.30", "17.150000001", "8.45"},
    {"ColonEndsTheNumber", "8:30", "17:15", "9.00"},
    {"SinglePrecisionShowsWithLargeValues", "0", "999999.99", "1000000.00"},
    {"LettersCountAsZero", "abc", "7.30", "7.30"},
    {"LeadingBlanksAreSkipped", "  8.30", " 17.15", "8.45"},
    {"SlashIsTheDecimalMark", "8/30", "17/15", "8.45"},
    {"InfiniteDepartureShowsNothing", "0", "1e39", ""},
    {"DifferenceTooLongForAFieldShowsNothing", "0", "3e38", ""},
};

void PrintTo(const DifferenceCase& row, std::ostream* out) {
    *out << row.name;
}

class ClockDifferenceTest : public testing::TestWithParam<DifferenceCase> {};

TEST_P(ClockDifferenceTest, ShowsTheTimeBetween) {
    // Both texts go through the calculators' own read first, so each row tests the reading and the
    // rule together.
    const float difference =
        ClockDifference(ReadClockField(GetParam().arrival), ReadClockField(GetParam().departure));
    // An empty departure reads as 0, so 8.30 to it borrows an hour: 30 + (0 − 1 − 8) × 100 = −870,
    // shown as −8.70. A departure of 1e39 is infinite in single precision, and 3e38 gives a text
    // too long for a field, so both show as empty.
    EXPECT_EQ(ClockTimeText(difference), GetParam().difference);
}

INSTANTIATE_TEST_SUITE_P(Table, ClockDifferenceTest, testing::ValuesIn(kDifferenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The shown text of every pair of times of day with two-digit minutes must equal the exact
// decimal result of the rule, worked out here in whole hundredths.
TEST(ClockDifference, EveryPairOfTimesOfDayShowsTheExactResult) {
    // Each time keeps integer hours and minutes for the exact rule, and the float read from its
    // "%d.%02d" text for the code under test.
    struct TimeOfDay {
        int hours;
        int minutes;
        float value;
    };
    std::vector<TimeOfDay> times;
    // 24 × 60 = 1440 times, so the loops below check 1440 × 1440 = 2073600 pairs.
    for (int hours = 0; hours < 24; ++hours) {
        for (int minutes = 0; minutes < 60; ++minutes) {
            char text[16];
            std::snprintf(text, sizeof text, "%d.%02d", hours, minutes);
            times.push_back({hours, minutes, ReadClockField(text)});
        }
    }

    int mismatches = 0;
    for (const TimeOfDay& arrival : times) {
        for (const TimeOfDay& departure : times) {
            int hundredths;
            if (departure.minutes < arrival.minutes) {
                // The three branches mirror the rule in whole hundredths, so no rounding enters
                // the expected value.
                hundredths = (60 + departure.minutes - arrival.minutes) +
                             (departure.hours - 1 - arrival.hours) * 100;
            } else if (departure.minutes > arrival.minutes) {
                hundredths = (departure.hours * 100 + departure.minutes) -
                             (arrival.hours * 100 + arrival.minutes);
            } else {
                hundredths = (departure.hours - arrival.hours) * 100;
            }
            char expected[32];
            // The sign is written apart because integer division drops it below one hour: −41
            // hundredths gives −41 / 100 = 0, yet 13.05 to 13.04 must read −0.41.
            std::snprintf(expected, sizeof expected, "%s%d.%02d", hundredths < 0 ? "-" : "",
                          std::abs(hundredths) / 100, std::abs(hundredths) % 100);

            const std::string shown =
                ClockTimeText(ClockDifference(arrival.value, departure.value));
            // Only the first ten mismatches are reported one by one, to keep the output short. The
            // count keeps growing, and the final check fails on any mismatch.
            if (shown != expected && ++mismatches <= 10) {
                ADD_FAILURE() << arrival.hours << "." << arrival.minutes << " -> "
                              << departure.hours << "." << departure.minutes << " shows " << shown
                              << ", expected " << expected;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(ClockDifference, NonFiniteValuesGiveNonFiniteResults) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(std::isnan(ClockDifference(nan, 17.15f)));
    EXPECT_TRUE(std::isnan(ClockDifference(8.30f, nan)));
    EXPECT_EQ(ClockDifference(0, infinity), infinity);
    // With an infinite arrival the result is negative infinity, the plain departure minus arrival.
    EXPECT_EQ(ClockDifference(infinity, 0), -infinity);
}

// Hours beyond a 32-bit integer are outside clock-time use; they must still give the plain
// difference rather than anything undefined.
TEST(ClockDifference, HugeValuesGiveThePlainDifference) {
    // Read as a typed field, 3e38 stays a finite float, just below the single-precision maximum of
    // about 3.4e38.
    const float departure = ReadClockField("3e38");
    EXPECT_EQ(ClockDifference(0, departure), departure);
    // Its text would be 42 characters long, too long for any field, so it shows as nothing.
    EXPECT_EQ(ClockTimeText(ClockDifference(0, departure)), "");
    // 5e9 lies beyond a 32-bit integer; the difference must keep its exact value and sign in both
    // directions.
    EXPECT_EQ(ClockDifference(0, 5e9f), 5e9f);
    EXPECT_EQ(ClockDifference(5e9f, 0), -5e9f);
}

}  // namespace
