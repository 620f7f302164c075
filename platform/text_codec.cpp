// The program's text conversions, shared by both builds: UTF-8 both ways with the escapes
// that carry file names which are not UTF-8, and code page 1256 by its upper half written out,
// its reverse, and the best-fit step that lets Persian keyboard input survive the trip to
// narrow text.
#include "platform/text_codec.h"

#include <array>
#include <type_traits>
#include <unordered_map>

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kZeroWidthNoBreakSpace = 0xFEFF;
// A byte of a file name that is not UTF-8 travels as this plus the byte (0xDC80 to 0xDCFF):
// lone low surrogates, which no well-formed text holds.
constexpr char32_t kEscapedByteBase = 0xDC00;

bool IsSurrogate(char32_t value) {
    return value >= 0xD800 && value <= 0xDFFF;
}

void AppendUtf8(std::string& utf8, char32_t codePoint) {
    if (codePoint < 0x80) {
        utf8.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        utf8.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        utf8.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        utf8.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        utf8.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        utf8.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        utf8.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        utf8.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        utf8.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        utf8.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// The character of wide text at index, which moves past it. Where wchar_t has 16 bits a
// surrogate pair is one character; a lone surrogate, and any value past U+10FFFF where wchar_t
// has 32 bits, is no character and becomes U+FFFD.
char32_t NextWideCharacter(std::wstring_view wide, std::size_t& index) {
    // Read through an unsigned type of wchar_t's width, so that no value sign-extends.
    using WideUnit = std::conditional_t<sizeof(wchar_t) == 2, char16_t, char32_t>;
    auto value = static_cast<char32_t>(static_cast<WideUnit>(wide[index]));
    ++index;
    if constexpr (sizeof(wchar_t) == 2) {
        if (value >= 0xD800 && value <= 0xDBFF && index < wide.size()) {
            const auto next = static_cast<char32_t>(static_cast<char16_t>(wide[index]));
            if (next >= 0xDC00 && next <= 0xDFFF) {
                value = 0x10000 + ((value - 0xD800) << 10) + (next - 0xDC00);
                ++index;
            }
        }
    }
    if (value > 0x10FFFF || IsSurrogate(value)) {
        return kReplacement;
    }
    return value;
}

// A Unicode character, or an escaped byte, as wide text: a surrogate pair where wchar_t has 16
// bits and the character lies past the Basic Multilingual Plane.
void AppendWide(std::wstring& wide, char32_t codePoint) {
    if (sizeof(wchar_t) == 2 && codePoint >= 0x10000) {
        codePoint -= 0x10000;
        wide.push_back(static_cast<wchar_t>(0xD800 + (codePoint >> 10)));
        wide.push_back(static_cast<wchar_t>(0xDC00 + (codePoint & 0x3FF)));
    } else {
        wide.push_back(static_cast<wchar_t>(codePoint));
    }
}

constexpr unsigned char kYehByte = 0xED;

// Bytes 0x80 to 0xFF. The lower half is ASCII.
constexpr std::array<char32_t, 128> kUpperHalf = {
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0679, 0x2039, 0x0152, 0x0686, 0x0698, 0x0688,  // 0x88
    0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x06A9, 0x2122, 0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA,  // 0x98
    0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // 0xA0
    0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,  // 0xA8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F,  // 0xB8
    0x06C1, 0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627,  // 0xC0
    0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D, 0x062E, 0x062F,  // 0xC8
    0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7,  // 0xD0
    0x0637, 0x0638, 0x0639, 0x063A, 0x0640, 0x0641, 0x0642, 0x0643,  // 0xD8
    0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7,  // 0xE0
    // The program is Persian: its one yeh (0xED) is shown as the Persian yeh, which has no
    // dots in final position, on screen and on paper alike.
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x06CC, 0x00EE, 0x00EF,  // 0xE8
    0x064B, 0x064C, 0x064D, 0x064E, 0x00F4, 0x064F, 0x0650, 0x00F7,  // 0xF0
    0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2,  // 0xF8
};
static_assert(kUpperHalf[kYehByte - 0x80] == 0x06CC);

const std::unordered_map<char32_t, unsigned char>& EncodeTable() {
    static const std::unordered_map<char32_t, unsigned char> table = [] {
        std::unordered_map<char32_t, unsigned char> built;
        for (int byte = 0; byte < 256; ++byte) {
            built.emplace(NarrowByteToCodePoint(static_cast<unsigned char>(byte)),
                          static_cast<unsigned char>(byte));
        }
        return built;
    }();
    return table;
}

// Characters the code page lacks, each with what a reader takes for the same thing. Together
// with the code page itself this covers every key of the Persian keyboard layout (xkb's "ir"
// layout, keypad included), so nothing a Persian user types turns into "?". Marks that only
// sit on a letter are left out, which keeps the letter.
struct BestFitRow {
    char32_t codePoint;
    const char* bytes;
};

constexpr BestFitRow kBestFit[] = {
    {0x066A, "%"},                 // Arabic percent sign
    {0x066B, "."},                 // Arabic decimal separator
    {0x066C, ","},                 // Arabic thousands separator
    {0x0653, ""},                  // maddah above
    {0x0654, ""},                  // hamza above, as in the ezafe of "بیمهٔ"
    {0x0655, ""},                  // hamza below
    {0x0656, ""},                  // subscript alef
    {0x0670, ""},                  // superscript alef
    {0x0671, "\xC7"},              // alef wasla: alef
    {0x06C0, "\xE5"},              // heh with yeh above: heh, as the ezafe is left out
    {0x2010, "-"},                 // hyphen
    {0x2212, "-"},                 // minus sign
    {0x202A, "\xFD"},              // left-to-right embedding: left-to-right mark
    {0x202D, "\xFD"},              // left-to-right override: left-to-right mark
    {0x202B, "\xFE"},              // right-to-left embedding: right-to-left mark
    {0x202E, "\xFE"},              // right-to-left override: right-to-left mark
    {0x202C, ""},                  // pop directional formatting
    {0x202F, "\xA0"},              // narrow no-break space: no-break space
    {0xFD3E, ")"},                 // ornate parentheses: in Persian text the one that closes
    {0xFD3F, "("},                 // and the one that opens
    {0xFDFC, "\xD1\xED\xC7\xE1"},  // rial sign: the word it is written for
};

void AppendNarrow(std::string& narrow, char32_t codePoint) {
    // Persian yeh and Arabic yeh share the code page's one yeh.
    if (codePoint == 0x06CC || codePoint == 0x064A) {
        narrow.push_back(static_cast<char>(kYehByte));
        return;
    }
    if (codePoint >= 0x06F0 && codePoint <= 0x06F9) {
        narrow.push_back(static_cast<char>('0' + (codePoint - 0x06F0)));
        return;
    }
    if (codePoint >= 0x0660 && codePoint <= 0x0669) {
        narrow.push_back(static_cast<char>('0' + (codePoint - 0x0660)));
        return;
    }
    for (const BestFitRow& row : kBestFit) {
        if (row.codePoint == codePoint) {
            narrow.append(row.bytes);
            return;
        }
    }
    const auto& encode = EncodeTable();
    auto found = encode.find(codePoint);
    narrow.push_back(found == encode.end() ? '?' : static_cast<char>(found->second));
}

}  // namespace

Utf8Sequence DecodeUtf8Sequence(std::string_view text) {
    if (text.empty()) {
        return {kReplacement, 0};
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t continuations = 0;
    char32_t codePoint = 0;
    // The second byte's range is narrower after some leads: that rules out overlong forms,
    // surrogates and values past U+10FFFF.
    unsigned char lowest = 0x80;
    unsigned char highest = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        codePoint = lead & 0x0F;
        lowest = lead == 0xE0 ? 0xA0 : 0x80;
        highest = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        codePoint = lead & 0x07;
        lowest = lead == 0xF0 ? 0x90 : 0x80;
        highest = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {kReplacement, 0};
    }
    if (text.size() <= continuations) {
        return {kReplacement, 0};
    }
    for (std::size_t index = 1; index <= continuations; ++index) {
        const auto unit = static_cast<unsigned char>(text[index]);
        if (unit < lowest || unit > highest) {
            return {kReplacement, 0};
        }
        codePoint = (codePoint << 6) | (unit & 0x3F);
        lowest = 0x80;
        highest = 0xBF;
    }
    return {codePoint, continuations + 1};
}

std::string Utf8FromWide(std::wstring_view wide) {
    std::string utf8;
    utf8.reserve(wide.size());
    for (std::size_t index = 0; index < wide.size();) {
        AppendUtf8(utf8, NextWideCharacter(wide, index));
    }
    return utf8;
}

std::wstring WideFromUtf8(std::string_view utf8) {
    std::wstring wide;
    wide.reserve(utf8.size());
    while (!utf8.empty()) {
        const Utf8Sequence sequence = DecodeUtf8Sequence(utf8);
        AppendWide(wide, sequence.codePoint);
        utf8.remove_prefix(sequence.length == 0 ? 1 : sequence.length);
    }
    return wide;
}

std::filesystem::path PathFromWide(std::wstring_view wide) {
#ifdef _WIN32
    return std::filesystem::path(std::wstring(wide));
#else
    std::string bytes;
    std::size_t start = 0;
    for (std::size_t index = 0; index <= wide.size(); ++index) {
        const bool escaped = index < wide.size() &&
                             static_cast<char32_t>(wide[index]) >= kEscapedByteBase + 0x80 &&
                             static_cast<char32_t>(wide[index]) <= kEscapedByteBase + 0xFF;
        if (escaped || index == wide.size()) {
            bytes += Utf8FromWide(wide.substr(start, index - start));
            if (escaped) {
                bytes += static_cast<char>(static_cast<char32_t>(wide[index]) - kEscapedByteBase);
            }
            start = index + 1;
        }
    }
    return std::filesystem::path(bytes);
#endif
}

std::wstring WideFromPathBytes(std::string_view bytes) {
    std::wstring wide;
    wide.reserve(bytes.size());
    while (!bytes.empty()) {
        const Utf8Sequence sequence = DecodeUtf8Sequence(bytes);
        if (sequence.length == 0) {
            wide.push_back(
                static_cast<wchar_t>(kEscapedByteBase + static_cast<unsigned char>(bytes.front())));
            bytes.remove_prefix(1);
            continue;
        }
        AppendWide(wide, sequence.codePoint);
        bytes.remove_prefix(sequence.length);
    }
    return wide;
}

std::wstring WideFromPath(const std::filesystem::path& path) {
#ifdef _WIN32
    return path.wstring();
#else
    return WideFromPathBytes(path.string());
#endif
}

char32_t NarrowByteToCodePoint(unsigned char byte) {
    return byte < 0x80 ? static_cast<char32_t>(byte) : kUpperHalf[byte - 0x80];
}

std::string CodePointsToNarrow(std::u32string_view codePoints) {
    std::string narrow;
    narrow.reserve(codePoints.size());
    for (char32_t codePoint : codePoints) {
        AppendNarrow(narrow, codePoint);
    }
    return narrow;
}

std::u32string NarrowToCodePoints(std::string_view narrow) {
    std::u32string codePoints;
    codePoints.reserve(narrow.size());
    for (char byte : narrow) {
        codePoints.push_back(NarrowByteToCodePoint(static_cast<unsigned char>(byte)));
    }
    return codePoints;
}

std::string Utf8ToNarrow(std::string_view utf8) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (utf8.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        utf8.remove_prefix(kByteOrderMark.size());
    }
    std::string narrow;
    narrow.reserve(utf8.size());
    while (!utf8.empty()) {
        const Utf8Sequence sequence = DecodeUtf8Sequence(utf8);
        AppendNarrow(narrow, sequence.codePoint);
        utf8.remove_prefix(sequence.length == 0 ? 1 : sequence.length);
    }
    return narrow;
}

std::string NarrowToUtf8(std::string_view narrow) {
    std::string utf8;
    utf8.reserve(narrow.size() * 2);
    for (char byte : narrow) {
        AppendUtf8(utf8, NarrowByteToCodePoint(static_cast<unsigned char>(byte)));
    }
    return utf8;
}

std::u32string WideToCodePoints(std::wstring_view wide) {
    std::u32string codePoints;
    codePoints.reserve(wide.size());
    for (std::size_t index = 0; index < wide.size();) {
        const char32_t codePoint = NextWideCharacter(wide, index);
        // The zero-width no-break space (a byte order mark at the start) shows nothing and is
        // left out wherever it stands, as Qt leaves out a leading one.
        if (codePoint != kZeroWidthNoBreakSpace) {
            codePoints.push_back(codePoint);
        }
    }
    return codePoints;
}

std::string WideToNarrow(std::wstring_view wide) {
    return CodePointsToNarrow(WideToCodePoints(wide));
}

std::wstring NarrowToWide(std::string_view narrow) {
    // Every character of the code page lies in the Basic Multilingual Plane: one wide
    // character per byte with either width of wchar_t.
    std::wstring wide;
    wide.reserve(narrow.size());
    for (char byte : narrow) {
        wide.push_back(
            static_cast<wchar_t>(NarrowByteToCodePoint(static_cast<unsigned char>(byte))));
    }
    return wide;
}
