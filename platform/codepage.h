// Conversions between Unicode and the narrow code page (Windows-1256) used by every
// narrow text call of the layer.
#pragma once

#include <string>
#include <string_view>

// UTF-8 to Windows-1256. Persian yeh and Arabic yeh both become the code page's yeh (0xED),
// Persian and Arabic-Indic digits become ASCII digits, the Arabic decimal separator becomes
// ".", and every other character of the Persian keyboard gets its nearest bytes: the Arabic
// percent sign becomes "%", heh with yeh above becomes heh, and a mark above or below a
// letter is left out. Any other character the code page lacks becomes "?".
std::string Utf8ToNarrow(std::string_view utf8);

// Windows-1256 to UTF-8, with byte 0xED shown as the Persian yeh (U+06CC).
std::string NarrowToUtf8(std::string_view narrow);

// UTF-32 (wchar_t on this platform) to Windows-1256, with the same best-fit step.
std::string WideToNarrow(std::wstring_view wide);
