// Small dialog templates of the platform tests, and a dialog procedure that logs what it
// receives so tests can assert on the message flow.
#pragma once

#include <functional>
#include <vector>

#include "platform/win32.h"

// Template numbers, far from the program's own.
inline constexpr int kFieldsDialog = 9001;    // every control kind, Persian labels
inline constexpr int kChildDialog = 9002;     // a small modal dialog
inline constexpr int kModelessDialog = 9003;  // visible from creation, like the calculator
inline constexpr int kPaintDialog = 9004;     // painted by a test through WM_PAINT

// Controls of kFieldsDialog, in template order.
inline constexpr int kNumberField = 101;     // ES_NUMBER, no autoscroll
inline constexpr int kTextField = 102;       // no autoscroll
inline constexpr int kScrollingField = 103;  // ES_AUTOHSCROLL
inline constexpr int kReadOnlyField = 104;   // ES_READONLY
inline constexpr int kPlainButton = 105;
inline constexpr int kDefaultButton = 106;  // BS_DEFPUSHBUTTON
inline constexpr int kFlatButton = 107;     // BS_FLAT
inline constexpr int kLabel = 108;          // ": نام پـرســنل", right-aligned
// Controls of the other templates.
inline constexpr int kEndButton = 201;  // ends a dialog with kEndValue
inline constexpr int kOtherButton = 202;
inline constexpr INT_PTR kEndValue = 42;

struct LoggedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Registers the templates above (once).
void RegisterTestDialogs();

// Every message the test procedure received, oldest first.
std::vector<LoggedMessage>& MessageLog();
// The WM_COMMAND values one window received, oldest first.
std::vector<WPARAM> CommandsOf(HWND window);

// The test procedure: logs everything, answers WM_INITDIALOG with TRUE, ends the dialog
// with kEndValue on kEndButton and runs PaintHook() on WM_PAINT.
INT_PTR CALLBACK TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
std::function<void(HWND)>& PaintHook();

// Leaves nothing behind for the next test: forgets pending modal actions and destroys every
// dialog of the templates above that is still open.
void CloseTestDialogs();
