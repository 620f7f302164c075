// Windows-1256 conversions: one decode table built from glibc's iconv, its reverse, and the
// best-fit step that lets Persian keyboard input survive the trip to narrow text.
#include "platform/codepage.h"

#include <iconv.h>

#include <QString>
#include <array>
#include <unordered_map>

#include "platform/internal.h"

namespace {

constexpr char32_t kUndefined = 0xFFFFFFFF;
constexpr unsigned char kYehByte = 0xED;

struct CodePageTables {
    std::array<char32_t, 256> decode{};
    std::unordered_map<char32_t, unsigned char> encode;
};

const CodePageTables& Tables() {
    static const CodePageTables tables = [] {
        CodePageTables built;
        iconv_t converter = iconv_open("UTF-32LE", "CP1256");
        for (int byte = 0; byte < 256; ++byte) {
            built.decode[byte] = byte < 0x80 ? static_cast<char32_t>(byte) : kUndefined;
            if (byte < 0x80 || converter == reinterpret_cast<iconv_t>(-1)) {
                continue;
            }
            char input = static_cast<char>(byte);
            unsigned char output[8] = {};
            char* in = &input;
            char* out = reinterpret_cast<char*>(output);
            std::size_t inLeft = 1;
            std::size_t outLeft = sizeof output;
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
            if (iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1) &&
                sizeof output - outLeft == 4) {
                built.decode[byte] = static_cast<char32_t>(output[0]) |
                                     (static_cast<char32_t>(output[1]) << 8) |
                                     (static_cast<char32_t>(output[2]) << 16) |
                                     (static_cast<char32_t>(output[3]) << 24);
            }
        }
        if (converter != reinterpret_cast<iconv_t>(-1)) {
            iconv_close(converter);
        }
        // The program is Persian: its one yeh is shown as the Persian yeh, which has no dots
        // in final position, on screen and on paper alike.
        built.decode[kYehByte] = 0x06CC;
        for (int byte = 0; byte < 256; ++byte) {
            if (built.decode[byte] != kUndefined) {
                built.encode.emplace(built.decode[byte], static_cast<unsigned char>(byte));
            }
        }
        return built;
    }();
    return tables;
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
    const auto& encode = Tables().encode;
    auto found = encode.find(codePoint);
    narrow.push_back(found == encode.end() ? '?' : static_cast<char>(found->second));
}

std::string EncodeCodePoints(const QList<uint>& codePoints) {
    std::string narrow;
    narrow.reserve(static_cast<std::size_t>(codePoints.size()));
    for (uint codePoint : codePoints) {
        AppendNarrow(narrow, static_cast<char32_t>(codePoint));
    }
    return narrow;
}

// Qt reads wide characters as UTF-32 without checking them: a value past U+10FFFF or a lone
// surrogate comes out as a null character or as halves of other characters. Each such value
// becomes the replacement character instead.
QString FromWide(std::wstring_view wide) {
    QString text;
    text.reserve(static_cast<qsizetype>(wide.size()));
    for (wchar_t unit : wide) {
        auto codePoint = static_cast<char32_t>(unit);
        if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            codePoint = 0xFFFD;
        }
        text.append(QString::fromUcs4(&codePoint, 1));
    }
    return text;
}

}  // namespace

namespace platform_detail {

QString NarrowToQString(const char* bytes, int byteCount) {
    QString text;
    if (bytes == nullptr || byteCount <= 0) {
        return text;
    }
    const auto& decode = Tables().decode;
    text.reserve(byteCount);
    for (int index = 0; index < byteCount; ++index) {
        char32_t codePoint = decode[static_cast<unsigned char>(bytes[index])];
        if (codePoint == kUndefined) {
            codePoint = 0xFFFD;
        }
        char32_t single[1] = {codePoint};
        text.append(QString::fromUcs4(single, 1));
    }
    return text;
}

std::string QStringToNarrow(const QString& text) {
    return EncodeCodePoints(text.toUcs4());
}

QString WideToQString(const wchar_t* text) {
    return text == nullptr ? QString() : FromWide(text);
}

}  // namespace platform_detail

std::string Utf8ToNarrow(std::string_view utf8) {
    return EncodeCodePoints(
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUcs4());
}

std::string NarrowToUtf8(std::string_view narrow) {
    return platform_detail::NarrowToQString(narrow.data(), static_cast<int>(narrow.size()))
        .toStdString();
}

std::string WideToNarrow(std::wstring_view wide) {
    return EncodeCodePoints(FromWide(wide).toUcs4());
}
