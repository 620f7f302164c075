// The dialog window: a dialog made from a template, whose procedure sees every message of
// the dialog and of its controls, and the dialog units its template measures in.
#pragma once

#include <QEventLoop>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <map>
#include <utility>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/win32.h"

class QPainter;

namespace platform_detail {

class OwnerDisabled;

// Pixels per dialog unit. A dialog unit is a quarter of the font's average character width
// across and an eighth of its height down. Measured from the dialog font, the form would come
// out 800 x 649 pixels, too short for the footer painted at row 674 and too narrow for some
// labels; the layer takes a fixed 8 x 16 pixel cell instead, which makes both scales 2.
inline int DialogUnitsToPixelsX(int units) {
    return units * 2;
}
inline int DialogUnitsToPixelsY(int units) {
    return units * 2;
}

// A dialog made from a template. Its procedure sees every message of the dialog and of its
// controls.
class DialogWindow : public QWidget {
  public:
    DialogWindow(int templateId, const DialogTemplate& dialogTemplate, QWidget* owner,
                 DLGPROC procedure, LPARAM initParam);
    ~DialogWindow() override;

    INT_PTR CallProcedure(UINT message, WPARAM wParam, LPARAM lParam);
    void SendCommand(int id, WORD notification, QWidget* control);
    // Enter and Escape as the dialog manager treats them; the focused widget decides which
    // button Enter means.
    void HandleDialogKey(int key, QWidget* focus);
    void FocusFirstTabStop();
    QWidget* FindControl(int id) const;
    int FindControlId(QWidget* control) const;

    int templateId;
    DLGPROC procedure;
    LPARAM initParam;
    bool ended = false;
    bool destroyed = false;
    INT_PTR result = 0;
    QEventLoop* modalLoop = nullptr;
    // Set while this dialog runs modally and keeps its owner disabled.
    OwnerDisabled* ownerDisabled = nullptr;
    // Greater than zero while a modal dialog owned by this one runs: input is then dropped.
    int disabledCount = 0;
    std::vector<QPointer<QWidget>> controls;  // in template order
    QPainter* activePainter = nullptr;        // during paintEvent only
    DWORD windowStyle = 0;                    // the template's style
    bool ownTaskbarEntry = false;             // WS_EX_APPWINDOW
    bool visibleFromCreation = false;         // WS_VISIBLE in the template
    // The template whose names screen readers have not asked for yet, if any.
    const DialogTemplate* unnamedTemplate = nullptr;
    // For screen readers, in template order: the frame each control stands in (an index
    // into controls, or -1) and the labels that name it.
    std::vector<int> accessibleFrames;
    std::vector<std::vector<int>> accessibleLabels;
    // Texts the procedure paints on the dialog, by their position (top, then right to left).
    std::map<std::pair<int, int>, QString> paintedTexts;
    QPointer<QWidget> announcer;  // made on the first announcement

  protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace platform_detail
