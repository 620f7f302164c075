// What the layer's own source files share: the window, device-context and font objects
// behind the handles, the text conversions to Qt strings and the queues the test seams fill.
// Only the layer includes this header.
#pragma once

#include <QColor>
#include <QEventLoop>
#include <QFont>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/testing.h"
#include "platform/win32.h"

class QImage;
class QPainter;
class QPrinter;

namespace platform_detail {

// ---- Text -----------------------------------------------------------------------------

QString NarrowToQString(const char* bytes, int byteCount);
std::string QStringToNarrow(const QString& text);
QString WideToQString(const wchar_t* text);

// The font a dialog uses for a face and point size: the face first, then a family that
// has Persian letters, because "Arial" resolves to a font without them.
QFont PersianCapableFont(const QString& face);
QFont DialogFont(const QString& face, int pointSize);

// Draws one unwrapped line with a left-to-right base direction (unless told otherwise), its
// top edge at top and its left edge at left. Opaque mode fills the text's box with the
// background colour first. Returns the width of the text.
double DrawLine(QPainter& painter, const QFont& font, const QString& text, double left, double top,
                bool opaque, const QColor& background,
                Qt::LayoutDirection direction = Qt::LeftToRight);
double LineWidth(QPainter& painter, const QFont& font, const QString& text,
                 Qt::LayoutDirection direction = Qt::LeftToRight);
double LineHeight(QPainter& painter, const QFont& font);

// Pixels per dialog unit.
inline int DialogUnitsToPixelsX(int units) {
    return units * 2;
}
inline int DialogUnitsToPixelsY(int units) {
    return units * 2;
}

// ---- Windows ----------------------------------------------------------------------------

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
    // Greater than zero while a modal dialog owned by this one runs: input is then dropped.
    int disabledCount = 0;
    std::vector<QPointer<QWidget>> controls;  // in template order
    QPainter* activePainter = nullptr;        // during paintEvent only
    std::uint64_t creationNumber = 0;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

class StaticText : public QWidget {
  public:
    StaticText(QWidget* parent, const QString& text, DWORD style);
    QString text;
    DWORD windowStyle;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

class GroupFrame : public QWidget {
  public:
    GroupFrame(QWidget* parent, const QString& text);
    QString text;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

class PushButton : public QPushButton {
  public:
    PushButton(QWidget* parent, const QString& text, DWORD style);
    DWORD windowStyle;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

class EditField : public QLineEdit {
  public:
    EditField(QWidget* parent, DWORD style);
    DWORD windowStyle;
    // Replaces the text as the program does, without the typing limits.
    void SetTextFromProgram(const QString& text);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    double AvailableTextWidth();
};

// Registry of live windows, so a stale or foreign handle is recognised.
struct WindowEntry {
    QWidget* widget = nullptr;
    DialogWindow* dialog = nullptr;  // the dialog itself, or the control's dialog
    bool isDialog = false;
    int id = 0;
};

const WindowEntry* LookUpWindow(HWND window);
QString TextOfWindow(HWND window);
HWND HandleOf(QWidget* widget);
std::vector<DialogWindow*> LiveDialogs();  // oldest first

// Installs the input filter that makes a disabled owner deaf to the user, and handles
// Enter and Escape in dialogs.
void EnsureInputFilter();

// Application set-up shared by the program start and the test programs.
void PrepareApplication();

// The direction of the language of the texts Qt supplies (right to left once its Persian
// translation is loaded), for the dialogs that are Qt's own.
Qt::LayoutDirection QtDialogDirection();

// ---- Device contexts --------------------------------------------------------------------

struct FontObject {
    int height;
    int weight;
    bool italic;
    bool underline;
    bool strikeOut;
    DWORD charSet;
    QString face;
};

struct DeviceContext {
    QPainter* painter = nullptr;
    bool ownsPainter = false;
    bool printer = false;
    QPrinter* printerDevice = nullptr;  // owned, printer contexts only
    QWidget* window = nullptr;          // paint contexts only
    QImage* scratchImage = nullptr;     // owned, paint contexts outside a paint message
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backgroundColor = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
    QFont font;
    HFONT selectedFont = nullptr;
    // Kept apart from the font object, which may be deleted while still selected.
    DWORD fontCharSet = DEFAULT_CHARSET;
    QPoint currentPosition;
    bool documentStarted = false;
    int pagesStarted = 0;
};

DeviceContext* LookUpDeviceContext(HDC dc);
HDC RegisterDeviceContext(DeviceContext* context);
void UnregisterDeviceContext(DeviceContext* context);
// The default font of a device: the dialog font on windows, 10 points on paper.
QFont DefaultFontFor(const DeviceContext& context);

// The recorder the test seams installed, or nullptr.
extern platform_testing::DrawingRecorder* activeRecorder;

// A call on the context as the recorder sees it; Record hands it over when one is active.
platform_testing::DrawCall Call(platform_testing::DrawCall::Op op, const DeviceContext& context);
void Record(platform_testing::DrawCall call);

// Printer contexts have this many units per inch, whatever the printer's own resolution.
inline constexpr int kPrinterUnitsPerInch = 600;
// One printer dot is too thin to see: frames and rules are about a quarter of a point wide.
inline constexpr int kPrinterPenWidth = 3;

// ---- Test seams -------------------------------------------------------------------------

std::deque<std::function<void(HWND)>>& PendingModalActions();

struct PrintDialogAnswer {
    bool print = false;
    std::string pdfPath;
    std::string printerName;  // a print server's queue instead of a PDF file
    std::function<void()> whileOpen;
};
std::deque<PrintDialogAnswer>& PendingPrintAnswers();
int& PrintDialogCount();

}  // namespace platform_detail
