// The one place where test programs plug into the layer: an interface the layer calls at a
// few points (a modal run starting, the print dialog shown, a drawing call made). Nothing
// is installed in the program itself, and the call that installs hooks lives with the test
// seams in platform/testing, so the program carries no test code.
#pragma once

#include <string>

#include "platform/win32.h"

class QDialog;

namespace platform_hooks {

// One drawing call on a device context, with named fields for what each operation takes.
struct DrawCall {
    enum class Op {
        SetTextColor,
        SetBkColor,
        SetBkMode,
        TextOut,
        DrawText,
        SelectFont,
        Rectangle,
        MoveTo,
        LineTo,
        StartDoc,
        StartPage,
        EndPage,
        EndDoc,
    };
    Op op;
    bool printer;         // drawn on a printer device context
    int x1 = 0, y1 = 0;   // TextOut, MoveTo, LineTo: the point; Rectangle, DrawText: left/top
    int x2 = 0, y2 = 0;   // Rectangle, DrawText: right/bottom
    unsigned format = 0;  // DrawText: the format flags; SetBkMode: the mode
    COLORREF color = 0;   // SetTextColor, SetBkColor
    std::string bytes;    // TextOut, DrawText: the narrow bytes drawn, exactly the count given
    std::string text;     // TextOut, DrawText: the same text in UTF-8; StartDoc: the job name
    int fontHeight = 0;   // SelectFont: the font's height as created
    int fontWeight = 0;   // SelectFont: the font's weight
    DWORD charSet = 0;    // SelectFont: the character set asked for
    std::string face;     // SelectFont: the face name in UTF-8
};

class LayerHooks {
  public:
    virtual ~LayerHooks() = default;
    // A modal dialog is shown with its focus; its loop starts right after this returns.
    virtual void ModalRunStarting(HWND dialog) = 0;
    // The print dialog is open and its loop runs: the dialog may be acted on as a user would.
    virtual void PrintDialogOpen(QDialog& dialog) = 0;
    // A drawing call was made on a device context.
    virtual void Drawn(const DrawCall& call) = 0;
};

// The installed hooks, or nullptr (always so in the program).
LayerHooks* Installed();

// Where the installed hooks are kept. The layer only reads it; platform_testing::InstallHooks
// is the one writer.
extern LayerHooks* installedHooks;

}  // namespace platform_hooks
