// Reading a typed number: only the first bytes up to the read limit count, a terminator ends
// the text, and whatever is read shows as a proper figure or as nothing.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "payroll/field_text.h"

namespace {

using fuzz_checks::Require;
using fuzz_checks::RequireShownFigure;

// Two reads agree when they are the same number, or both not a number.
bool SameReading(double first, double second) {
    return (std::isnan(first) && std::isnan(second)) || first == second;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    constexpr int kLimits[] = {kFieldReadLimit, kDayReadLimit, kNameReadLimit, 0, -1, 1, 64};
    const int limit = input.PickValueInArray(kLimits);
    // The typed text sits alone in a buffer of exactly its size, so that any read past its end
    // is caught by the address sanitizer.
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const std::vector<char> typed(rest.begin(), rest.end());
    const std::string_view text(typed.data(), typed.size());

    const double read = ReadTypedNumber(text, limit);

    // Nothing after the limit, and nothing after a terminator, changes what is read.
    const std::size_t kept = limit > 0 ? static_cast<std::size_t>(limit) : 0;
    const std::string_view counted = text.substr(0, kept);
    Require(SameReading(read, ReadTypedNumber(counted, limit)),
            "bytes past the read limit do not count", counted);
    const std::string_view terminated = counted.substr(0, counted.find('\0'));
    Require(SameReading(read, ReadTypedNumber(terminated, limit)),
            "bytes past a terminator do not count", counted);
    if (counted.size() == kept) {
        Require(SameReading(read, ReadTypedNumber(std::string(counted) + "9/9e9", limit)),
                "bytes appended past the read limit do not count", counted);
    }

    // Without a "/" the text reads exactly as the C library reads it.
    const std::string cut(terminated);
    if (cut.find('/') == std::string::npos) {
        Require(SameReading(read, std::atof(cut.c_str())), "a text without / reads as atof", cut);
    }

    // Whatever is read, the field that shows it holds a proper figure or nothing.
    const std::string amount = AmountText(read);
    const std::string clockTime = ClockTimeText(read);
    RequireShownFigure(amount);
    RequireShownFigure(clockTime);
    if (!std::isfinite(read)) {
        Require(amount.empty() && clockTime.empty(), "a figure that is not finite shows empty",
                cut);
    }
    return 0;
}
