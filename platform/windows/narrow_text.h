// What the Windows part of the layer shares between its files about narrow texts.
#pragma once

#include <string>
#include <string_view>

// The code page of every narrow text of the program.
inline constexpr unsigned kNarrowCodePage = 1256;

// Windows-1256 to UTF-16, one unit per byte; a byte the code page leaves undefined becomes
// U+FFFD.
std::wstring NarrowToWide(std::string_view narrow);
