// Digits-only fields and the digits of a Persian keyboard. The system's edit control takes
// only the digits 0 to 9 in a field with ES_NUMBER, so the Persian keyboard's own digits
// (۰ to ۹) and the Arabic-Indic ones (٠ to ٩) would be refused, although the program reads
// them as numbers. A message hook on the program's thread types them into such a field as
// the edit control types any other character: in place of the selection, within the field's
// width and length limit, undoable.
#include "platform/windows/windows_api.h"

namespace {

bool IsOtherScriptDigit(WPARAM character) {
    return (character >= 0x0660 && character <= 0x0669) ||
           (character >= 0x06F0 && character <= 0x06F9);
}

bool IsDigitsField(HWND window) {
    wchar_t className[8] = {};
    if (GetClassNameW(window, className, 8) == 0 || lstrcmpiW(className, L"Edit") != 0) {
        return false;
    }
    const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    return (style & ES_NUMBER) != 0 && (style & ES_READONLY) == 0;
}

LRESULT CALLBACK TypeOtherScriptDigits(int code, WPARAM removal, LPARAM lParam) {
    auto* message = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && removal == PM_REMOVE && message->message == WM_CHAR &&
        IsOtherScriptDigit(message->wParam) && IsDigitsField(message->hwnd)) {
        const wchar_t typed[2] = {static_cast<wchar_t>(message->wParam), L'\0'};
        SendMessageW(message->hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(typed));
        message->message = WM_NULL;
    }
    return CallNextHookEx(nullptr, code, removal, lParam);
}

}  // namespace

void EnsureOtherScriptDigitsTyped() {
    static const HHOOK hook =
        SetWindowsHookExW(WH_GETMESSAGE, TypeOtherScriptDigits, nullptr, GetCurrentThreadId());
    (void)hook;
}
