// The message filter that turns the main form's keys into its commands and gives the
// calculators their dialog keys.
#include "app/keyboard.h"

#include <iterator>

#include "platform/win32.h"
#include "resources/resource.h"

namespace {

HHOOK g_messageFilter = nullptr;
HACCEL g_monthKeys = nullptr;

// Ctrl+O and Ctrl+S become commands of the window they are typed in: the main form handles
// them, other dialogs ignore them.
//
// The filter also gives a calculator its dialog keys (Tab above all). The program's only
// message loop is the modal one of the form or of a dialog over it, and a modal loop handles
// dialog keys for its own dialog alone; the modeless calculators get theirs here, as a program
// with modeless dialogs gives them in its own loop. The dialog manager calls this filter again
// from within, which passes straight on.
LRESULT CALLBACK MonthKeysFilter(int code, WPARAM wParam, LPARAM lParam) {
    static bool filtering = false;
    if (code == MSGF_DIALOGBOX && !filtering) {
        MSG* message = reinterpret_cast<MSG*>(lParam);
        HWND root = GetAncestor(message->hwnd, GA_ROOT);
        filtering = true;
        const bool handled =
            root != nullptr && (TranslateAcceleratorW(root, g_monthKeys, message) != 0 ||
                                (GetDlgItem(root, IDC_CALC_ARRIVAL) != nullptr &&
                                 IsDialogMessageW(root, message) != FALSE));
        filtering = false;
        if (handled) {
            return 1;
        }
    }
    return CallNextHookEx(g_messageFilter, code, wParam, lParam);
}

}  // namespace

void InstallMonthFileKeys() {
    // Not constant: the system's call takes the table as a plain pointer, though it only
    // copies it.
    ACCEL keys[] = {
        {FVIRTKEY | FCONTROL, 'O', IDM_OPEN_MONTH},
        {FVIRTKEY | FCONTROL, 'S', IDM_SAVE_MONTH},
        {FVIRTKEY | FALT, VK_DOWN, IDM_DAY_TIME},
        {FVIRTKEY, VK_F4, IDM_DAY_TIME},
    };
    g_monthKeys = CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys)));
    g_messageFilter =
        SetWindowsHookExW(WH_MSGFILTER, MonthKeysFilter, nullptr, GetCurrentThreadId());
}

void RemoveMonthFileKeys() {
    UnhookWindowsHookEx(g_messageFilter);
    DestroyAcceleratorTable(g_monthKeys);
    g_messageFilter = nullptr;
    g_monthKeys = nullptr;
}
