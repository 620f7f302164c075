// Message-filter hooks, which see the key presses of the layer's modal loops first, and
// accelerator tables, which turn such a key press into a command.
#include "platform/qt/accelerators.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/qt/window_table.h"
#include "platform/win32.h"

// An HHOOK points at one of these. The hook list owns it, so the handle is valid until
// UnhookWindowsHookEx erases it.
struct HHOOK__ {
    HOOKPROC procedure;
};

// Holds its own copy of the entries, so the caller's array need not outlive the table.
struct HACCEL__ {
    std::vector<ACCEL> entries;
};

namespace {

// Newest first: the newest hook is called first and passes the message on.
std::vector<std::unique_ptr<HHOOK__>>& MessageFilterHooks() {
    // Built on first use and never shrunk except by UnhookWindowsHookEx.
    static std::vector<std::unique_ptr<HHOOK__>> hooks;
    return hooks;
}

// The modifiers of the key press being filtered, which GetKeyState reports during it.
Qt::KeyboardModifiers* filteredModifiers = nullptr;

// The virtual-key code of a Qt key, for the keys accelerators use; 0 for the others.
WPARAM VirtualKeyOf(int key) {
    // Qt's letter and digit key codes are contiguous ranges, mapped onto the virtual-key ranges at
    // 'A' and '0'. F keys start at 0x70, so F5 gives 0x74.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return static_cast<WPARAM>('A' + (key - Qt::Key_A));
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        return static_cast<WPARAM>('0' + (key - Qt::Key_0));
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return static_cast<WPARAM>(0x70 + (key - Qt::Key_F1));
    }
    switch (key) {
        case Qt::Key_Backspace:
            return 0x08;
        case Qt::Key_Tab:
            return 0x09;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 0x0D;
        case Qt::Key_Escape:
            return 0x1B;
        case Qt::Key_Space:
            return 0x20;
        case Qt::Key_Delete:
            return 0x2E;
        case Qt::Key_Insert:
            return 0x2D;
        case Qt::Key_Down:
            return VK_DOWN;
        default:
            // A 0 here keeps the key press from reaching the hooks at all.
            return 0;
    }
}

}  // namespace

namespace platform_detail {

bool CallMessageFilterHooks(QWidget* target, QKeyEvent* event) {
    auto& hooks = MessageFilterHooks();
    const WPARAM virtualKey = VirtualKeyOf(event->key());
    if (hooks.empty() || virtualKey == 0) {
        return false;
    }
    MSG message{};
    message.hwnd = HandleOf(target);
    // With Alt held, the message is WM_SYSKEYDOWN, as TranslateAcceleratorW also accepts.
    message.message = (event->modifiers() & Qt::AltModifier) != 0 ? WM_SYSKEYDOWN : WM_KEYDOWN;
    message.wParam = virtualKey;
    message.lParam = 1;  // repeat count
    message.time = static_cast<DWORD>(QDateTime::currentMSecsSinceEpoch());
    Qt::KeyboardModifiers modifiers = event->modifiers();
    // Points at a local only while the hook runs, then is reset. A GetKeyState call outside a hook
    // therefore reads the live keyboard.
    filteredModifiers = &modifiers;
    const LRESULT handled =
        hooks.front()->procedure(MSGF_DIALOGBOX, 0, reinterpret_cast<LPARAM>(&message));
    filteredModifiers = nullptr;
    return handled != 0;
}

}  // namespace platform_detail

HHOOK SetWindowsHookExW(int hookType, HOOKPROC procedure, HINSTANCE, DWORD threadId) {
    // Only message-filter hooks with a procedure, for thread 0 or this program's single thread id
    // 1, are accepted.
    if (hookType != WH_MSGFILTER || procedure == nullptr ||
        (threadId != 0 && threadId != GetCurrentThreadId())) {
        return nullptr;
    }
    auto& hooks = MessageFilterHooks();
    // Inserted at the front so that the newest hook is called first.
    hooks.insert(hooks.begin(), std::make_unique<HHOOK__>(HHOOK__{procedure}));
    return hooks.front().get();
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    auto& hooks = MessageFilterHooks();
    auto at =
        std::find_if(hooks.begin(), hooks.end(),
                     [hook](const std::unique_ptr<HHOOK__>& entry) { return entry.get() == hook; });
    // An unknown handle or the oldest hook gives 0, meaning not handled.
    if (at == hooks.end() || std::next(at) == hooks.end()) {
        return 0;
    }
    return (*std::next(at))->procedure(code, wParam, lParam);
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    auto& hooks = MessageFilterHooks();
    auto at =
        std::find_if(hooks.begin(), hooks.end(),
                     [hook](const std::unique_ptr<HHOOK__>& entry) { return entry.get() == hook; });
    if (at == hooks.end()) {
        return FALSE;
    }
    // Erasing frees the struct, so the handle must not be used afterward.
    hooks.erase(at);
    return TRUE;
}

// The program has one thread; any constant names it.
DWORD GetCurrentThreadId() {
    return 1;
}

// The high bit is set while the key is down.
SHORT GetKeyState(int virtualKey) {
    // Inside a hook it reports the modifiers of the event being filtered; otherwise it reports
    // Qt's current keyboard state.
    const Qt::KeyboardModifiers modifiers = filteredModifiers != nullptr
                                                ? *filteredModifiers
                                                : QGuiApplication::queryKeyboardModifiers();
    Qt::KeyboardModifier wanted = Qt::NoModifier;
    switch (virtualKey) {
        case VK_SHIFT:
            wanted = Qt::ShiftModifier;
            break;
        case VK_CONTROL:
            wanted = Qt::ControlModifier;
            break;
        case VK_MENU:
            wanted = Qt::AltModifier;
            break;
        default:
            return 0;
    }
    // -0x8000 sets only the high bit, so callers test the result with < 0.
    return (modifiers & wanted) != 0 ? static_cast<SHORT>(-0x8000) : 0;
}

HACCEL CreateAcceleratorTableW(ACCEL* entries, int count) {
    if (entries == nullptr || count <= 0) {
        return nullptr;
    }
    // Copies count entries. The caller owns the table until DestroyAcceleratorTable.
    return new HACCEL__{std::vector<ACCEL>(entries, entries + count)};
}

BOOL DestroyAcceleratorTable(HACCEL table) {
    delete table;
    // A null table deletes nothing and returns FALSE.
    return table != nullptr ? TRUE : FALSE;
}

int TranslateAcceleratorW(HWND window, HACCEL table, MSG* message) {
    if (window == nullptr || table == nullptr || message == nullptr ||
        (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)) {
        return 0;
    }
    // Read through GetKeyState, so inside a hook these are the filtered event's modifiers.
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    for (const ACCEL& entry : table->entries) {
        // Only virtual-key entries: character entries are for WM_CHAR, which never comes here.
        if ((entry.fVirt & FVIRTKEY) == 0 || entry.key != message->wParam) {
            continue;
        }
        // Modifiers must match exactly: an entry for Ctrl+S does not fire on Ctrl+Shift+S.
        if (shift != ((entry.fVirt & FSHIFT) != 0) || control != ((entry.fVirt & FCONTROL) != 0) ||
            alt != ((entry.fVirt & FALT) != 0)) {
            continue;
        }
        // The first matching entry wins. The high word 1 marks the command as coming from an
        // accelerator.
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
        return 1;
    }
    return 0;
}
