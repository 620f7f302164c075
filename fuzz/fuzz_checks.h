// What every fuzz target checks on the texts it produces; a failed check ends the run the way a
// crash does, so that libFuzzer keeps the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz_checks {

// Stops the run with the property that failed and the text that broke it.
[[noreturn]] inline void Fail(std::string_view property, std::string_view text) {
    std::fprintf(stderr, "property failed: %.*s\ntext: \"%.*s\"\n",
                 static_cast<int>(property.size()), property.data(), static_cast<int>(text.size()),
                 text.data());
    std::abort();
}

inline void Require(bool holds, std::string_view property, std::string_view text = {}) {
    if (!holds) {
        Fail(property, text);
    }
}

// A figure as the form, the calculators or the payslip shows it: nothing at all, or at most
// 19 characters that never spell a value that is not a number.
inline void RequireShownFigure(std::string_view shown) {
    Require(shown.size() <= 19, "a shown figure has at most 19 characters", shown);
    for (std::string_view word : {"nan", "NAN", "inf", "INF"}) {
        Require(shown.find(word) == std::string_view::npos, "a shown figure is never nan or inf",
                shown);
    }
    Require(shown.find('\0') == std::string_view::npos, "a shown figure holds no terminator",
            shown);
}

}  // namespace fuzz_checks
