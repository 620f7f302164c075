// The narrow text calls in code page 1256: each converts at the boundary and calls the
// system's Unicode version, so the system's ANSI code page never plays a part.
#include <algorithm>
#include <cstring>

#include "platform/text_codec.h"
#include "platform/windows/windows_api.h"

namespace {

// A count of -1 (as DrawTextA takes it) means "up to the terminator".
std::string_view NarrowBytes(LPCSTR text, int byteCount) {
    if (text == nullptr) {
        return {};
    }
    if (byteCount < 0) {
        return std::string_view(text);
    }
    return std::string_view(text, static_cast<std::size_t>(byteCount));
}

}  // namespace

// As the system's call does, copies at most bufferSize - 1 bytes and a terminator, and returns
// the number of bytes copied. Every character of the code page is one byte, so a read limit
// in bytes is one in characters.
int CodePageGetWindowTextA(HWND window, LPSTR buffer, int bufferSize) {
    if (buffer == nullptr || bufferSize <= 0) {
        return 0;
    }
    buffer[0] = '\0';
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) {
        return 0;
    }
    std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, wide.data(), length + 1);
    wide.resize(static_cast<std::size_t>(std::max(copied, 0)));
    const std::string narrow = WideToNarrow(wide);
    const std::size_t count = std::min(narrow.size(), static_cast<std::size_t>(bufferSize - 1));
    std::memcpy(buffer, narrow.data(), count);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

BOOL CodePageSetWindowTextA(HWND window, LPCSTR text) {
    const std::wstring wide = NarrowToWide(NarrowBytes(text, -1));
    return SetWindowTextW(window, wide.c_str());
}

BOOL CodePageTextOutA(HDC dc, int x, int y, LPCSTR text, int byteCount) {
    const std::wstring wide = NarrowToWide(NarrowBytes(text, std::max(byteCount, 0)));
    return TextOutW(dc, x, y, wide.c_str(), static_cast<int>(wide.size()));
}

int CodePageDrawTextA(HDC dc, LPCSTR text, int byteCount, RECT* rect, UINT format) {
    const std::wstring wide = NarrowToWide(NarrowBytes(text, byteCount));
    // The program's text is constant: the converted copy is never written back.
    return DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), rect,
                     format & ~static_cast<UINT>(DT_MODIFYSTRING));
}

BOOL CodePageGetTextExtentPoint32A(HDC dc, LPCSTR text, int byteCount, SIZE* size) {
    const std::wstring wide = NarrowToWide(NarrowBytes(text, std::max(byteCount, 0)));
    return GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), size);
}
