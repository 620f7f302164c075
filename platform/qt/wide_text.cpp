// Wide (Unicode) control texts and the top-level window of a control.
#include <QApplication>
#include <QString>
#include <algorithm>
#include <string>

#include "platform/qt/dialog_window.h"
#include "platform/qt/window_table.h"
#include "platform/qt/window_text.h"
#include "platform/qt/windowless_dialog.h"
#include "platform/win32.h"

int GetWindowTextW(HWND window, LPWSTR buffer, int bufferSize) {
    if (buffer == nullptr || bufferSize <= 0) {
        return 0;
    }
    const std::wstring text = platform_detail::TextOfWindow(window).toStdWString();
    // The count leaves room for the terminator. For example, a 10-character text with bufferSize 5
    // copies 4 characters, writes L'\0' at index 4 and returns 4.
    const int count = std::min(static_cast<int>(text.size()), bufferSize - 1);
    std::copy_n(text.begin(), count, buffer);
    buffer[count] = L'\0';
    return count;
}

int GetWindowTextLengthW(HWND window) {
    // This counts the same wide conversion that GetWindowTextW copies, so a buffer of this length
    // plus one takes the whole text.
    return static_cast<int>(platform_detail::TextOfWindow(window).toStdWString().size());
}

// Dialogs are the layer's top-level windows; a control's root is its dialog.
HWND GetAncestor(HWND window, UINT flags) {
    // A windowless handle, whether a dialog or a control, answers GA_ROOT with its dialog's
    // handle. Any other flag gives null.
    if (platform_detail::IsWindowlessHandle(window)) {
        return flags == GA_ROOT ? platform_detail::WindowlessRoot(window) : nullptr;
    }
    const platform_detail::WindowEntry* entry = platform_detail::LookUpWindow(window);
    if (entry == nullptr || flags != GA_ROOT || entry->dialog == nullptr) {
        return nullptr;
    }
    return platform_detail::HandleOf(entry->dialog);
}

HWND GetFocus() {
    // No focus, or a focused widget that was never registered, gives null because HandleOf finds
    // no slot.
    return platform_detail::HandleOf(QApplication::focusWidget());
}
