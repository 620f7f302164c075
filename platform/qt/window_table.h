// The window table: handles of the layer's windows and controls.
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "platform/win32.h"

namespace platform_detail {

class DialogWindow;

// The table of live windows. A handle names a slot and the slot's generation, so the handle
// of a destroyed window never names another window, even one at the same address.
struct WindowEntry {
    QWidget* widget = nullptr;
    DialogWindow* dialog = nullptr;  // the dialog itself, or the control's dialog
    bool isDialog = false;
    int id = 0;
};

// The entry of a live window, or nullptr (with a warning for a handle that is not null).
const WindowEntry* LookUpWindow(HWND window);
// The same without the warning, for questions whose answer may well be "none".
const WindowEntry* PeekWindow(HWND window);
HWND HandleOf(const QWidget* widget);
void RegisterWindow(QWidget* widget, DialogWindow* dialog, bool isDialog, int id);
void UnregisterWindow(const QWidget* widget);
std::vector<DialogWindow*> LiveDialogs();  // oldest first
DialogWindow* DialogOf(HWND window);

}  // namespace platform_detail
