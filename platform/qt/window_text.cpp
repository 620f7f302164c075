// Window texts: a dialog's title and a control's text, read and set in narrow or Qt strings.
#include "platform/qt/window_text.h"

#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/qt/controls.h"
#include "platform/qt/qstring_text.h"
#include "platform/qt/window_table.h"
#include "platform/qt/windowless_dialog.h"
#include "platform/win32.h"

namespace platform_detail {

namespace {

// A dialog answers with its title before any type check. Line edits, push buttons, StaticText and
// GroupFrame give their text, and any other widget gives an empty string.
QString WindowText(const WindowEntry& entry) {
    QWidget* widget = entry.widget;
    if (entry.isDialog) {
        return widget->windowTitle();
    }
    if (auto* edit = dynamic_cast<QLineEdit*>(widget)) {
        return edit->text();
    }
    if (auto* button = dynamic_cast<QPushButton*>(widget)) {
        return button->text();
    }
    if (auto* label = dynamic_cast<StaticText*>(widget)) {
        return label->text;
    }
    if (auto* frame = dynamic_cast<GroupFrame*>(widget)) {
        return frame->text;
    }
    return {};
}

// A windowless handle goes to the windowless store, and an edit field is set through
// SetTextFromProgram. StaticText and GroupFrame store the text and schedule a repaint. Any other
// live widget keeps its text, yet the call still returns TRUE.
BOOL SetWindowTextQ(HWND window, const QString& text) {
    if (IsWindowlessHandle(window)) {
        return SetWindowlessText(window, text);
    }
    const WindowEntry* entry = LookUpWindow(window);
    if (entry == nullptr) {
        return FALSE;
    }
    QWidget* widget = entry->widget;
    if (entry->isDialog) {
        widget->setWindowTitle(text);
    } else if (auto* edit = dynamic_cast<EditField*>(widget)) {
        edit->SetTextFromProgram(text);
    } else if (auto* button = dynamic_cast<QPushButton*>(widget)) {
        button->setText(text);
    } else if (auto* label = dynamic_cast<StaticText*>(widget)) {
        label->text = text;
        label->update();
    } else if (auto* frame = dynamic_cast<GroupFrame*>(widget)) {
        frame->text = text;
        frame->update();
    }
    return TRUE;
}

}  // namespace

// PeekWindow is used so that asking about an unknown handle gives an empty text without a warning.
QString TextOfWindow(HWND window) {
    if (IsWindowlessHandle(window)) {
        return WindowlessText(window);
    }
    const WindowEntry* entry = PeekWindow(window);
    return entry != nullptr ? WindowText(*entry) : QString();
}

}  // namespace platform_detail

int GetWindowTextA(HWND window, LPSTR buffer, int bufferSize) {
    if (buffer == nullptr || bufferSize <= 0) {
        return 0;
    }
    // The buffer is emptied first, so an unknown handle leaves an empty string along with the 0
    // result.
    buffer[0] = '\0';
    QString text;
    if (platform_detail::IsWindowlessHandle(window)) {
        text = platform_detail::WindowlessText(window);
    } else if (const auto* entry = platform_detail::LookUpWindow(window)) {
        text = platform_detail::WindowText(*entry);
    } else {
        return 0;
    }
    std::string narrow = platform_detail::QStringToNarrow(text);
    // The limit counts code-page bytes. For example, a 12-byte text with bufferSize 8 copies 7
    // bytes and returns 7.
    std::size_t count = std::min(narrow.size(), static_cast<std::size_t>(bufferSize - 1));
    std::copy_n(narrow.data(), count, buffer);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

BOOL SetWindowTextA(HWND window, LPCSTR text) {
    // A null text gives byteCount 0 and so an empty string, which clears the text.
    return platform_detail::SetWindowTextQ(
        window, platform_detail::NarrowToQString(
                    text, text != nullptr ? static_cast<int>(std::strlen(text)) : 0));
}

BOOL SetWindowTextW(HWND window, LPCWSTR text) {
    // A null text also becomes an empty string here.
    return platform_detail::SetWindowTextQ(window, platform_detail::WideToQString(text));
}
