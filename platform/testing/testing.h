// Seams for tests: act on the layer's real windows the way a user would, run code inside
// modal loops, answer the real print dialog, and record what is drawn on device contexts.
// They work through the layer's hooks, which InitApplication installs.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qt/hooks.h"
#include "platform/win32.h"

class QDialog;

namespace platform_testing {

// Creates the application object for a test program on the headless platform, with the
// numeric locale pinned to "C" and a private runtime folder. Call once, first thing in main.
void InitApplication(int& argc, char** argv);

// Runs the event loop until nothing is pending.
void ProcessEvents();

// Open (created, not yet destroyed or ended) dialogs made from a template, oldest first.
std::vector<HWND> OpenDialogs(int templateId);

// Whether a dialog or control still exists and is visible on screen.
bool IsOpen(HWND window);

// The dialog's title, a control's text, in UTF-8.
std::string TextOf(HWND window);

// The control's identifier, or 0 for a dialog.
int ControlId(HWND control);

// The cursor position (a character index) a click into the edit field at x pixels from its
// left edge, half-way down, would give; -1 if the control is no edit field.
int CursorPositionAt(HWND field, int x);

// The control that has the keyboard focus, or nullptr.
HWND FocusedControl();

// Gives the control the focus and types the text into it with real key events, one
// character at a time (any script). Filters of the control apply as to a user's typing.
void Type(HWND control, std::string_view utf8);

// Selects everything in an edit control and deletes it with key events.
void ClearField(HWND control);

// Puts the text on the clipboard and pastes it into the control with the paste shortcut.
void Paste(HWND control, std::string_view utf8);

// A left click in the middle of the control, delivered through the window system like a
// real mouse click (so a disabled owner does not react).
void Click(HWND control);

// Enter or Escape pressed while the given control (or dialog) has the focus.
void PressEnter(HWND focus);
void PressEscape(HWND focus);
void PressTab(HWND focus);
// A key without text (VK_DOWN or VK_F4), with Alt held or not, in the given control, which
// takes the focus first.
void PressKey(HWND focus, int virtualKey, bool alt);

// The window manager asks the dialog to close (as Alt+F4 or a title-bar button would).
void RequestClose(HWND dialog);

// Runs the action once inside the modal loop of the next DialogBoxParamW that starts, with
// that dialog's handle, after the dialog is shown and has its focus. Actions are queued:
// each modal run takes the oldest one.
void WhenModalRuns(std::function<void(HWND dialog)> action);

// Drops queued actions that no modal run took (for test tear-down).
void ClearModalActions();

// How the next print dialog is answered. The real dialog opens; the answer is given to it as
// a user would give it.
enum class PrintAnswer {
    Cancel,          // the user cancels: PrintDlgW returns 0
    PrintToPdf,      // the user picks "print to file" with the given absolute path and accepts
    PrintToPrinter,  // the user picks the print server's queue of the given name and accepts
};
// target is the PDF file's path or the queue's name; whileOpen, if given, runs while the
// dialog is open (inside its loop), before it answers.
void AnswerNextPrintDialog(PrintAnswer answer, std::string target = {},
                           std::function<void()> whileOpen = {});

// Number of print dialogs opened so far (answered or not).
int PrintDialogsShown();

// The print dialog that is open now, or nullptr: for reading its options back.
QDialog* OpenPrintDialog();

// Types the text into the control through the window system, as a keyboard would: a window
// that a modal dialog blocks does not get it. Latin letters, digits and "." only.
void TypeThroughWindowSystem(HWND control, std::string_view text);

// A drawing call as the recorder below sees it (see platform/qt/hooks.h for its fields).
using DrawCall = platform_hooks::DrawCall;

// Records every drawing call made on any device context while it lives.
class DrawingRecorder {
  public:
    DrawingRecorder();
    ~DrawingRecorder();
    DrawingRecorder(const DrawingRecorder&) = delete;
    DrawingRecorder& operator=(const DrawingRecorder&) = delete;

    const std::vector<DrawCall>& Calls() const { return calls_; }
    void Clear() { calls_.clear(); }

    // Used by the layer.
    void Record(DrawCall call) { calls_.push_back(std::move(call)); }

  private:
    std::vector<DrawCall> calls_;
};

// Paints the window (dialog with its controls) and returns what was painted, for drawing
// checks; the recorder sees the window's WM_PAINT drawing.
void RepaintNow(HWND window);

// Renders the window with its controls into a PNG file. Returns false on failure.
bool SaveScreenshot(HWND window, const std::string& pngPath);

// Renders several top-level windows at their screen positions into one PNG.
bool SaveDesktopScreenshot(const std::vector<HWND>& windows, const std::string& pngPath);

// The colour of one pixel of the window's rendering, as RGB(r, g, b).
COLORREF PixelAt(HWND window, int x, int y);

// What assistive technology learns about a dialog or control through Qt's accessibility
// interface: its accessible name, whether it is an editable text, and whether it is read-only.
struct AccessibleFacts {
    bool found = false;  // the control has an accessibility interface
    std::string name;
    bool editableText = false;
    bool readOnly = false;
};
AccessibleFacts AccessibleFactsOf(HWND window);

// Geometry of a window or control in device pixels: a control relative to its dialog's client
// area, a dialog relative to the screen (client area's top-left corner).
RECT GeometryOf(HWND window);

// The dialog's whole window, frame included, relative to the screen.
RECT FrameOf(HWND dialog);

// The work area of the screen the window is on (the primary screen for none), in device pixels.
RECT WorkAreaOf(HWND window);

}  // namespace platform_testing
