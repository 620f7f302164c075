// Dialogs without windows: made from their templates, with their procedure and their controls'
// texts, when the application has no widgets (a payslip written without a screen). The
// window calls of the layer serve their handles as they serve those of shown dialogs.
#pragma once

#include <QString>

#include "platform/dialog_template.h"
#include "platform/win32.h"

namespace platform_detail {

// Whether the application can make widgets; without them dialogs are windowless.
bool WidgetsAvailable();

// Makes the dialog and sends WM_INITDIALOG; null when the template does not exist. The
// dialog is never shown: it paints nothing and takes no input, it only holds texts.
HWND CreateWindowlessDialog(const DialogTemplate& dialogTemplate, int templateId, DLGPROC procedure,
                            LPARAM initParam);

// Whether the handle is one of a windowless dialog or its controls (live or not).
bool IsWindowlessHandle(HWND window);

// The window calls on windowless handles. A handle that names nothing gives null, FALSE,
// an empty text or 0.
HWND WindowlessDlgItem(HWND dialog, int id);
QString WindowlessText(HWND window);
BOOL SetWindowlessText(HWND window, const QString& text);
LRESULT SendWindowlessMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
HWND WindowlessRoot(HWND window);
BOOL DestroyWindowlessDialog(HWND window);

}  // namespace platform_detail
