// Numbers keep their decimal point whatever the user's locale: the program reads fields
// with atof and writes them with "%.2f".
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

TEST(NumericLocaleTest, AtofAndPrintfUseADecimalPoint) {
    EXPECT_DOUBLE_EQ(std::atof("7.30"), 7.3);
    EXPECT_DOUBLE_EQ(std::atof("1393"), 1393.0);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", 8.45);
    EXPECT_STREQ(buffer, "8.45");
    std::snprintf(buffer, sizeof buffer, "%.0f", 1234567.0);
    EXPECT_STREQ(buffer, "1234567");
}

// Run by the German entry of the suite: the rest of the locale is German, numbers are not.
TEST(NumericLocaleTest, GermanLocaleIsActiveExceptForNumbers) {
    const char* wanted = std::getenv("ZEV_EXPECT_LOCALE");
    if (wanted == nullptr) {
        GTEST_SKIP() << "runs in the suite's German entry";
    }
    // The entry compiles the locale itself, so it must be in force here.
    const char* monetary = std::setlocale(LC_MONETARY, nullptr);
    ASSERT_NE(monetary, nullptr);
    ASSERT_EQ(std::string(monetary), wanted) << "the suite did not run under the German locale";
    EXPECT_STREQ(std::localeconv()->mon_decimal_point, ",");
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

}  // namespace
