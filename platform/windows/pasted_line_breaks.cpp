// Edit fields hold one line. The system's single-line edit control keeps only the first line
// of a pasted text; the program's fields take the whole text with every line break turned
// into a blank (CR LF being one), so the field shows what a month file keeps, as on Linux.
#include <string>

#include "platform/windows/control_subclasses.h"
// The subclass calls, after the system's headers.
#include <commctrl.h>

namespace {

std::wstring ClipboardText(HWND owner) {
    std::wstring text;
    if (!OpenClipboard(owner)) {
        return text;
    }
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* locked = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = locked;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

std::wstring OneLine(const std::wstring& text) {
    std::wstring line;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const wchar_t character = text[index];
        const bool lineBreak = character == L'\n' || character == L'\r' || character == L'\v' ||
                               character == L'\f' || character == 0x85 || character == 0x2028 ||
                               character == 0x2029;
        if (!lineBreak) {
            line += character;
            continue;
        }
        if (character == L'\r' && index + 1 < text.size() && text[index + 1] == L'\n') {
            ++index;
        }
        line += L' ';
    }
    return line;
}

}  // namespace

// The paste goes in as the control's own replacement of the selection: undoable, within the
// field's length limit and, without ES_AUTOHSCROLL, its width, as a pasted first line would.
LRESULT CALLBACK PasteAsOneLine(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                DWORD_PTR) {
    if (message == WM_PASTE && (GetWindowLongW(edit, GWL_STYLE) & ES_READONLY) == 0) {
        const std::wstring text = OneLine(ClipboardText(edit));
        if (!text.empty()) {
            SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
        }
        return 0;
    }
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(edit, PasteAsOneLine, id);
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}
