// The time worked between two typed clock times, as the calculators compute and show it: the
// result is a proper figure of at most 19 characters, or nothing at all.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_checks.h"
#include "payroll/clock.h"
#include "payroll/field_text.h"

namespace {

using fuzz_checks::Require;
using fuzz_checks::RequireShownFigure;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string arrivalText = input.ConsumeRandomLengthString(32);
    const std::string departureText = input.ConsumeRemainingBytesAsString();

    // Read as the calculators read: nine characters, then single precision.
    const auto arrival = static_cast<float>(ReadTypedNumber(arrivalText, kDayReadLimit));
    const auto departure = static_cast<float>(ReadTypedNumber(departureText, kDayReadLimit));
    const float worked = ClockDifference(arrival, departure);
    const std::string shown = ClockTimeText(worked);

    RequireShownFigure(shown);
    if (!std::isfinite(worked)) {
        Require(shown.empty(), "a difference that is not finite shows empty", shown);
    } else if (std::fabs(worked) < 1e15f) {
        // Short enough to fit: shown, and read back it is the difference to the hundredth.
        Require(!shown.empty(), "a difference that fits is shown", shown);
        const double readBack = std::strtod(shown.c_str(), nullptr);
        Require(
            std::fabs(readBack - static_cast<double>(worked)) <= 0.005 + 1e-9 * std::fabs(readBack),
            "the shown difference is the computed one", shown);
    }
    return 0;
}
