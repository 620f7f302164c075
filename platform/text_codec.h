// The program's text conversions: UTF-8 (files, file names, messages) and code page 1256 (every
// narrow text) to and from Unicode and wide text. Standard C++ only: both builds compile this
// one module, and their layers only convert their own string types around it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// UTF-8.

// One well-formed UTF-8 sequence at the start of a text that is not empty: the character it
// stands for and its length in bytes. The length is 0 when the first byte starts no
// well-formed sequence: a continuation byte, a byte that never occurs in UTF-8, an overlong
// form, an encoded surrogate, a value past U+10FFFF or a sequence cut short.
struct Utf8Sequence {
    char32_t codePoint;
    std::size_t length;
};
Utf8Sequence DecodeUtf8Sequence(std::string_view text);

// Wide text (UTF-16 where wchar_t has 16 bits, as on Windows; UTF-32 where it has 32, as on
// Linux) to UTF-8. A lone surrogate or a value past U+10FFFF becomes U+FFFD. Unlike the code
// page conversions below, U+FEFF is kept.
std::string Utf8FromWide(std::wstring_view wide);

// UTF-8 to wide text. Each byte that starts no well-formed sequence becomes one U+FFFD, and a
// leading byte order mark is kept as U+FEFF.
std::wstring WideFromUtf8(std::string_view utf8);

// File names.

// A path given as a wide string, for the file system of the platform. On Linux a name is
// bytes: a lone surrogate U+DC80 to U+DCFF in the wide string stands for the byte 0x80 to 0xFF
// that was not UTF-8 (see WideFromPathBytes), and a backslash is part of a name.
std::filesystem::path PathFromWide(std::wstring_view wide);

// A file name's bytes as a wide string that PathFromWide turns back into the same bytes: UTF-8
// is decoded, and each byte that is not part of UTF-8 becomes the lone surrogate U+DC00 plus
// the byte.
std::wstring WideFromPathBytes(std::string_view bytes);

// A path of the platform as the wide string PathFromWide turns back into it.
std::wstring WideFromPath(const std::filesystem::path& path);

// Code page 1256 (Windows-1256), by the module's own table of the code page.

// The character a byte of the code page stands for. Byte 0xED is shown as the Persian yeh
// (U+06CC), not the Arabic yeh the code page names.
char32_t NarrowByteToCodePoint(unsigned char byte);

// Unicode characters to Windows-1256. Persian yeh and Arabic yeh both become the code page's
// yeh (0xED), Persian and Arabic-Indic digits become ASCII digits, the Arabic decimal
// separator becomes ".", and every other character of the Persian keyboard gets its nearest
// bytes: the Arabic percent sign becomes "%", heh with yeh above becomes heh, and a mark
// above or below a letter is left out. Any other character the code page lacks becomes "?".
std::string CodePointsToNarrow(std::u32string_view codePoints);

// Windows-1256 to Unicode characters, one per byte.
std::u32string NarrowToCodePoints(std::string_view narrow);

// UTF-8 to Windows-1256, with the same best-fit step. A leading byte order mark is dropped
// and each byte that starts no valid sequence counts as one character the code page lacks.
std::string Utf8ToNarrow(std::string_view utf8);

// Windows-1256 to UTF-8.
std::string NarrowToUtf8(std::string_view narrow);

// Wide text to Unicode characters, read as Utf8FromWide reads it (a lone surrogate or a value
// past U+10FFFF becomes U+FFFD), except that U+FEFF (zero width, or a byte order mark) is
// left out.
std::u32string WideToCodePoints(std::wstring_view wide);

// Wide text to Windows-1256, with the same best-fit step.
std::string WideToNarrow(std::wstring_view wide);

// Windows-1256 to wide text, one wide character per byte.
std::wstring NarrowToWide(std::string_view narrow);
