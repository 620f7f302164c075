// One creation hook gives the controls of the program's dialogs their subclass procedures, so
// that every behaviour added to a class of control is attached in the same way and place.
#include "platform/windows/control_subclasses.h"

// The subclass calls, after the system's headers.
// clang-format off
#include <commctrl.h>
// clang-format on

namespace {

constexpr UINT_PTR kSubclassId = 0x7A65;  // any number of the program's own

struct ControlSubclass {
    const wchar_t* className;
    SUBCLASSPROC procedure;
};

constexpr ControlSubclass kSubclasses[] = {
    {L"Edit", PasteAsOneLine},
    {L"Static", DrawPersianText},
    {L"Button", DrawPersianText},
};

LRESULT CALLBACK SubclassNewControls(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        auto* window = reinterpret_cast<HWND>(wParam);
        const auto* creation = reinterpret_cast<CBT_CREATEWNDW*>(lParam);
        if (HasClass(creation->lpcs->hwndParent, kDialogClassName)) {
            for (const ControlSubclass& subclass : kSubclasses) {
                if (HasClass(window, subclass.className)) {
                    SetWindowSubclass(window, subclass.procedure, kSubclassId, 0);
                }
            }
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

bool HasClass(HWND window, const wchar_t* name) {
    wchar_t className[32] = {};
    return window != nullptr && GetClassNameW(window, className, 32) != 0 &&
           lstrcmpiW(className, name) == 0;
}

void EnsureControlsSubclassed() {
    static const HHOOK hook =
        SetWindowsHookExW(WH_CBT, SubclassNewControls, nullptr, GetCurrentThreadId());
    (void)hook;
}
