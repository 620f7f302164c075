// Code page 1256 both ways on a real edit control: any Unicode or narrow text goes in, and
// reading it back as narrow text into a buffer of any size stays inside that buffer and ends it.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "platform/testing/testing.h"
#include "platform/text_codec.h"
#include "platform/win32.h"
#include "resources/resource.h"
#include "resources/templates.h"

namespace {

using fuzz_checks::Require;

// The calculator's template gives a real edit control; its procedure handles nothing.
INT_PTR CALLBACK IgnoringProc(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

HWND g_edit = nullptr;

// Bytes past the buffer given to the call, which it must leave alone.
constexpr std::size_t kGuardBytes = 16;
constexpr unsigned char kUntouched = 0xA5;

// Reads the edit control with every buffer size from 0 to two more than the text needs and
// checks each read against the whole text. Returns the whole text.
std::string ReadBackWithEverySize() {
    std::vector<char> whole(1 << 16);
    const int wholeLength = GetWindowTextA(g_edit, whole.data(), static_cast<int>(whole.size()));
    Require(wholeLength >= 0 && static_cast<std::size_t>(wholeLength) < whole.size(),
            "the whole text fits the large buffer");
    const std::string expected(whole.data(), static_cast<std::size_t>(wholeLength));
    Require(std::strlen(whole.data()) == expected.size(), "the text holds no terminator of its own",
            expected);

    std::vector<unsigned char> buffer;
    for (int size = 0; size <= wholeLength + 2; ++size) {
        buffer.assign(static_cast<std::size_t>(size) + kGuardBytes, kUntouched);
        const int copied = GetWindowTextA(g_edit, reinterpret_cast<char*>(buffer.data()), size);
        for (std::size_t index = static_cast<std::size_t>(size); index < buffer.size(); ++index) {
            Require(buffer[index] == kUntouched, "a read never writes past its buffer", expected);
        }
        if (size == 0) {
            Require(copied == 0, "a buffer of size 0 receives nothing", expected);
            continue;
        }
        Require(copied >= 0 && copied <= size - 1, "a read copies at most size - 1 bytes",
                expected);
        Require(buffer[static_cast<std::size_t>(copied)] == '\0', "a read always ends its text",
                expected);
        Require(std::memcmp(buffer.data(), expected.data(), static_cast<std::size_t>(copied)) == 0,
                "a read copies the start of the text", expected);
        Require(copied == std::min(wholeLength, size - 1), "a read copies all that fits", expected);
    }
    return expected;
}

// Narrow text decoded and encoded again is the same text: every byte of the code page stands
// for one character that encodes back to it.
void CheckNarrowRoundTrip(const std::string& narrow) {
    const std::string utf8 = NarrowToUtf8(narrow);
    Require(Utf8ToNarrow(utf8) == narrow, "narrow text survives a trip through UTF-8", narrow);
}

// A field holds one line: each line break it is given (CR LF counting as one) becomes a blank.
template <typename Text>
Text AsOneLine(const Text& text) {
    using Character = typename Text::value_type;
    const auto isBreak = [](Character character) {
        const auto code =
            static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Character>>(character));
        return code == '\n' || code == '\r' || code == '\v' || code == '\f' ||
               (sizeof(Character) > 1 && (code == 0x85 || code == 0x2028 || code == 0x2029));
    };
    Text line;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (!isBreak(text[index])) {
            line.push_back(text[index]);
            continue;
        }
        if (text[index] == Character('\r') && index + 1 < text.size() &&
            text[index + 1] == Character('\n')) {
            ++index;
        }
        line.push_back(Character(' '));
    }
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    platform_testing::InitApplication(*argc, *argv);
    RegisterProgramResources();
    HWND calculator = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_TIME_CALCULATOR), nullptr,
                                         IgnoringProc, 0);
    g_edit = GetDlgItem(calculator, IDC_CALC_ARRIVAL);
    Require(g_edit != nullptr, "the calculator has its arrival field");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int path = input.ConsumeIntegralInRange(0, 2);
    switch (path) {
        case 0: {
            // Any UTF-32 units, invalid code points and surrogates included, as a wide text.
            std::wstring wide;
            while (input.remaining_bytes() >= sizeof(wchar_t)) {
                wide.push_back(static_cast<wchar_t>(input.ConsumeIntegral<std::uint32_t>()));
            }
            const std::wstring typed(wide.c_str());
            SetWindowTextW(g_edit, typed.c_str());
            const std::string narrow = ReadBackWithEverySize();
            Require(narrow == WideToNarrow(AsOneLine(typed)),
                    "the control keeps the text it was given, on one line", narrow);
            CheckNarrowRoundTrip(narrow);
            break;
        }
        case 1: {
            // Any bytes as narrow text, up to the first terminator as the call reads them.
            const std::string bytes = input.ConsumeRemainingBytesAsString();
            const std::string typed(bytes.c_str());
            SetWindowTextA(g_edit, typed.c_str());
            const std::string narrow = ReadBackWithEverySize();
            Require(narrow == AsOneLine(typed),
                    "narrow text comes back from the control unchanged but for its line breaks",
                    narrow);
            CheckNarrowRoundTrip(narrow);
            break;
        }
        default: {
            // Any bytes as UTF-8, valid or not, through the conversion functions alone.
            const std::string utf8 = input.ConsumeRemainingBytesAsString();
            const std::string narrow = Utf8ToNarrow(utf8);
            CheckNarrowRoundTrip(narrow);
            break;
        }
    }
    return 0;
}
