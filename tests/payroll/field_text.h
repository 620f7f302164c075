// Reads and writes numbers the way the form and the calculators do, so that the payroll tests
// start from the texts a user types and end at the texts the form shows.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace payroll_test {

// Characters that take part of a form field and of a day field or calculator field: the
// buffers hold 20 and 10 characters with the terminator.
inline constexpr std::size_t kFieldCharacters = 19;
inline constexpr std::size_t kDayCharacters = 9;

// Only the first `limit` characters are converted; a text without a leading number gives 0.
inline double ReadNumber(std::string_view text, std::size_t limit) {
    const std::string kept(text.substr(0, limit));
    return std::atof(kept.c_str());
}

// An arrival or departure as the calculators read it: nine characters, then single precision.
inline float ReadClockField(std::string_view text) {
    return static_cast<float>(ReadNumber(text, kDayCharacters));
}

// The text a result field receives: "%.2f" for clock-time values, "%.0f" for amounts.
inline std::string Format(const char* format, double value) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace payroll_test
