// Windows-1256 conversions.
#include "platform/codepage.h"

std::string Utf8ToNarrow(std::string_view utf8) {
    return std::string(utf8);
}
std::string NarrowToUtf8(std::string_view narrow) {
    return std::string(narrow);
}
std::string WideToNarrow(std::wstring_view) {
    return {};
}
