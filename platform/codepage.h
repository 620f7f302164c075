// Conversions between Unicode and the narrow code page (Windows-1256) used by every narrow
// text of the program. Standard C++ only: both builds compile this one module, and their
// layers only convert their own string types around it.
#pragma once

#include <string>
#include <string_view>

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

// Wide text to Unicode characters: UTF-16 where wchar_t has 16 bits (Windows), UTF-32 where
// it has 32 (Linux). A lone surrogate or a value past U+10FFFF becomes U+FFFD; U+FEFF (zero
// width, or a byte order mark) is left out.
std::u32string WideToCodePoints(std::wstring_view wide);

// Wide text to Windows-1256, with the same best-fit step.
std::string WideToNarrow(std::wstring_view wide);

// Windows-1256 to wide text, one wide character per byte.
std::wstring NarrowToWide(std::string_view narrow);
