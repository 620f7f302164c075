// Conversions between Unicode and the narrow code page (Windows-1256) used by every
// narrow text call of the layer.
#pragma once

#include <string>
#include <string_view>

// UTF-8 to Windows-1256. Farsi yeh becomes Arabic yeh, Persian and Arabic-Indic digits
// become ASCII digits, the Arabic decimal separator becomes ".", and any other character the
// code page lacks becomes "?".
std::string Utf8ToNarrow(std::string_view utf8);

// Windows-1256 to UTF-8.
std::string NarrowToUtf8(std::string_view narrow);

// UTF-32 (wchar_t on this platform) to Windows-1256, with the same best-fit step.
std::string WideToNarrow(std::wstring_view wide);
