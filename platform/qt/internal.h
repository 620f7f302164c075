// What the layer's own source files share: the window, device-context and font objects
// behind the handles and the text conversions to Qt strings. Only the layer (and its test
// seams) include this header.
#pragma once

#include <QColor>
#include <QEventLoop>
#include <QFont>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/qt/hooks.h"
#include "platform/win32.h"

class QFile;
class QImage;
class QKeyEvent;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QPrinter;

namespace platform_detail {

class OwnerDisabled;

// Calls on a handle or control identifier that names nothing: one warning each.
Q_DECLARE_LOGGING_CATEGORY(lcHandles)

// Text.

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

// Windows.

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
    // Whether the keyboard focus came to the button by Tab or Shift+Tab, which makes it the
    // Enter button while it keeps the focus.
    bool focusedByTab = false;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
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

// Turns every line break that reaches the field into a blank, as it arrives.
void KeepToOneLine(QLineEdit* field);

// Keeps a modal dialog's owner deaf to the user from construction until Release or the
// end of its scope, whichever comes first, so the owner is enabled again on every path.
class OwnerDisabled {
  public:
    explicit OwnerDisabled(DialogWindow* owner);
    ~OwnerDisabled();
    OwnerDisabled(const OwnerDisabled&) = delete;
    OwnerDisabled& operator=(const OwnerDisabled&) = delete;
    void Release();

  private:
    QPointer<DialogWindow> owner_;
    bool held_ = false;
};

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
QString TextOfWindow(HWND window);

// Makes the dialog from its template and sends WM_INITDIALOG; nullptr without a template
// or when the procedure destroyed the dialog. focusRequested tells what WM_INITDIALOG answered.
DialogWindow* CreateDialogWindow(LPCWSTR templateName, HWND owner, DLGPROC dialogProc,
                                 LPARAM initParam, bool* focusRequested);
// The caption's minimise and maximise boxes share their bits with WS_GROUP and WS_TABSTOP,
// which only mean those on controls.
inline constexpr DWORD kMinimizeBox = 0x00020000;
inline constexpr DWORD kMaximizeBox = 0x00010000;

// Tells the window manager which title-bar buttons the style gives the window (on X; a no-op
// on other platforms). Call once the native window exists, before it is shown.
void ApplyFrameHints(QWidget* window, DWORD style);

// Shows a dialog made from a template and puts the focus on its first tab stop if asked.
void ShowDialog(DialogWindow* dialog, bool focusFirst);

// Installs the input filter that makes a disabled owner deaf to the user, and handles
// Enter and Escape in dialogs.
void EnsureInputFilter();
// Whether the user's input event must not reach the dialog: a modal run keeps its owner
// deaf (a click there brings the run's dialog forward), and an ended or destroyed dialog
// takes nothing.
bool KeptFromUser(DialogWindow* dialog, QEvent* event);

// Offers a key press to the WH_MSGFILTER hooks the program installed; true if one of them
// took it, and the dialog must not see it.
bool CallMessageFilterHooks(QWidget* target, QKeyEvent* event);

// Application set-up shared by the program start and the test programs.
void PrepareApplication();

// Keeps the program's arguments as the bytes the system gave, after the toolkit took its own
// options out, so that a file name that is not UTF-8 reaches the program whole.
void KeepProgramArguments(int count, char** arguments);
// Shows the program's first icon group on every window, once the application exists.
void ApplyProgramIcon();

// Qt's Persian translation, for the texts Qt supplies itself: call before making one of Qt's
// own dialogs (print, file, message box).
void EnsureQtTranslation();
// The direction of the language of the texts Qt supplies (right to left once its Persian
// translation is loaded), for the dialogs that are Qt's own. Loads the translation.
Qt::LayoutDirection QtDialogDirection();

// Turns the PDF file's text layer from joined letter shapes into the letters themselves,
// changing no offset of the file. False if the file could not be read or written.
bool MakePdfTextSearchable(const QString& path);

// Device contexts.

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
    // A context that only ever writes PDF has a writer instead of a printer: both owned, the
    // file named when the document starts.
    QPdfWriter* pdfWriter = nullptr;
    QFile* pdfFile = nullptr;
    QWidget* window = nullptr;       // paint contexts only
    QImage* scratchImage = nullptr;  // owned, paint contexts outside a paint message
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

// A printer device context over the printer, which it then owns.
HDC CreatePrinterContext(QPrinter* printer);
// A printer device context that writes PDF straight to the file its document names. It needs
// no printer, so neither the print support plugin nor the print server's client is loaded.
HDC CreatePdfWriterContext();
// The page device behind a printer context: its printer or its PDF writer.
QPagedPaintDevice* PagedDevice(const DeviceContext& context);

DeviceContext* LookUpDeviceContext(HDC dc);
HDC RegisterDeviceContext(DeviceContext* context);
void UnregisterDeviceContext(DeviceContext* context);
// The default font of a device: the dialog font on windows, 10 points on paper.
QFont DefaultFontFor(const DeviceContext& context);

// A call on the context as the hooks see it; Record hands it over when hooks are installed.
platform_hooks::DrawCall Call(platform_hooks::DrawCall::Op op, const DeviceContext& context);
void Record(const platform_hooks::DrawCall& call);

// Printer contexts have this many units per inch, whatever the printer's own resolution.
inline constexpr int kPrinterUnitsPerInch = 600;
// One printer dot is too thin to see: frames and rules are about a quarter of a point wide.
inline constexpr int kPrinterPenWidth = 3;

}  // namespace platform_detail
