// Windows-1256 conversions on Windows: the decode table comes from the system's own code page
// 1256, and the best-fit step is the same as on Linux, so both builds give the same bytes.
#include "platform/codepage.h"

#include <array>
#include <string>
#include <unordered_map>

#include "platform/win32.h"
#include "platform/windows/narrow_text.h"

namespace {

// Marks a byte the code page does not define; no Unicode code point reaches this value, so it
// cannot clash with a real character.
constexpr char32_t kUndefined = 0xFFFFFFFF;

// decode maps each of the 256 bytes to its code point or to kUndefined; encode is its inverse,
// built only from the defined bytes.
struct CodePageTables {
    std::array<char32_t, 256> decode{};
    std::unordered_map<char32_t, unsigned char> encode;
};

const CodePageTables& Tables() {
    // Built once, on first use, by the initialiser of a function-local static.
    static const CodePageTables tables = [] {
        CodePageTables built;
        for (int byte = 0; byte < 256; ++byte) {
            // Bytes below 0x80 decode to themselves without asking the system.
            built.decode[byte] = byte < 0x80 ? static_cast<char32_t>(byte) : kUndefined;
            if (byte < 0x80) {
                continue;
            }
            const char input = static_cast<char>(byte);
            wchar_t output[2] = {};
            // With MB_ERR_INVALID_CHARS, a byte the code page leaves undefined makes the call
            // fail, so its entry stays kUndefined.
            if (MultiByteToWideChar(kNarrowCodePage, MB_ERR_INVALID_CHARS, &input, 1, output, 2) ==
                1) {
                built.decode[byte] = static_cast<char32_t>(output[0]);
            }
        }
        for (int byte = 0; byte < 256; ++byte) {
            if (built.decode[byte] != kUndefined) {
                // emplace keeps the first byte for a code point, so if two bytes decoded alike,
                // the lower one would be used for encoding.
                built.encode.emplace(built.decode[byte], static_cast<unsigned char>(byte));
            }
        }
        return built;
    }();
    return tables;
}

// Characters a Persian keyboard produces that the code page lacks, mapped to what a reader
// takes for the same thing.
char BestFit(char32_t codePoint) {
    if (codePoint == 0x06CC) {  // Farsi yeh: the code page's Arabic yeh
        return static_cast<char>(0xED);
    }
    // Persian digits become ASCII digits: U+06F5 gives '0' + 5, that is '5'.
    if (codePoint >= 0x06F0 && codePoint <= 0x06F9) {
        return static_cast<char>('0' + (codePoint - 0x06F0));
    }
    if (codePoint >= 0x0660 && codePoint <= 0x0669) {
        return static_cast<char>('0' + (codePoint - 0x0660));
    }
    if (codePoint == 0x066B) {  // Arabic decimal separator
        return '.';
    }
    const auto& encode = Tables().encode;
    auto found = encode.find(codePoint);
    // Anything else without a byte in the code page becomes '?'.
    return found == encode.end() ? '?' : static_cast<char>(found->second);
}

bool IsHighSurrogate(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(wchar_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

std::wstring Utf8ToWide(std::string_view utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf8.size());
    // The first call measures the UTF-16 length, and the second fills a string of exactly that
    // size.
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string WideToUtf8(std::wstring_view wide) {
    if (wide.empty()) {
        return {};
    }
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

}  // namespace

std::wstring NarrowToWide(std::string_view narrow) {
    const auto& decode = Tables().decode;
    std::wstring wide;
    wide.reserve(narrow.size());
    for (char byte : narrow) {
        const char32_t codePoint = decode[static_cast<unsigned char>(byte)];
        // An undefined byte becomes U+FFFD, the replacement character.
        wide.push_back(codePoint == kUndefined ? L'\xFFFD' : static_cast<wchar_t>(codePoint));
    }
    return wide;
}

// UTF-16 text: a surrogate pair is one character, which the code page never has.
std::string WideToNarrow(std::wstring_view wide) {
    std::string narrow;
    narrow.reserve(wide.size());
    for (std::size_t index = 0; index < wide.size(); ++index) {
        char32_t codePoint = static_cast<char32_t>(wide[index]);
        // A lone surrogate goes through as a unit of its own and ends up as '?'.
        if (IsHighSurrogate(wide[index]) && index + 1 < wide.size() &&
            IsLowSurrogate(wide[index + 1])) {
            ++index;
            // Any pair stands for a code point at or above 0x10000, which no 16-bit decode entry
            // can equal, so BestFit turns it into a single '?'. The low unit is skipped so that it
            // is not converted a second time.
            codePoint = 0x10000;
        }
        narrow.push_back(BestFit(codePoint));
    }
    return narrow;
}

// The text goes through UTF-16, so UTF-8 input gets the same best fit as wide text.
std::string Utf8ToNarrow(std::string_view utf8) {
    return WideToNarrow(Utf8ToWide(utf8));
}

std::string NarrowToUtf8(std::string_view narrow) {
    return WideToUtf8(NarrowToWide(narrow));
}
