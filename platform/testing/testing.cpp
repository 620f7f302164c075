// Test seams: the layer's real windows driven as a user would drive them, on the headless
// platform, through the hooks this file installs: actions inside modal loops, answers to the
// real print dialog, and the record of drawing calls.
#include "platform/testing/testing.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <clocale>
#include <cstdlib>
#include <deque>
#include <string>

#include "platform/qt/application.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/hooks.h"
#include "platform/qt/window_table.h"
#include "platform/qt/window_text.h"
#include "platform/testing/hooks.h"

namespace platform_testing {

namespace {

// Null for a handle the window table does not know or one without a widget; several callers below
// rely on that to do nothing.
QWidget* WidgetOf(HWND window) {
    const auto* entry = platform_detail::LookUpWindow(window);
    return entry != nullptr ? entry->widget : nullptr;
}

// One queued answer. If print is false the dialog is cancelled; otherwise a non-empty printerName
// picks a queue and pdfPath is used when it is empty. whileOpen runs first, while the dialog is
// still open.
struct PrintDialogAnswer {
    bool print = false;
    std::string pdfPath;
    std::string printerName;  // a print server's queue instead of a PDF file
    std::function<void()> whileOpen;
};

// Picks "Print to File (PDF)" (the dialog's last printer entry) with the path, and accepts.
void AcceptToPdf(QDialog& dialog, const std::string& pdfPath) {
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    // qFatal ends the program: a dialog without these named children cannot be answered this way.
    if (printers == nullptr || fileName == nullptr) {
        qFatal("the print dialog has no printer list or file name field");
    }
    printers->setCurrentIndex(printers->count() - 1);
    fileName->setText(QString::fromStdString(pdfPath));
    dialog.accept();
}

// Picks the print server's queue of that name in the dialog's printer list, and accepts. A
// queue the list does not show (the server is gone) is set on the printer after accepting, as
// if it went away between the choice and the job.
void AcceptToPrinter(QDialog& dialog, const std::string& printerName) {
    const QString name = QString::fromStdString(printerName);
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    // -1 both when the list is missing and when no entry has exactly this text.
    int index = printers != nullptr ? printers->findText(name) : -1;
    if (index >= 0) {
        printers->setCurrentIndex(index);
    }
    dialog.accept();
    // This is set after accept, so it overrides what accepting wrote into the printer.
    // NativeFormat and an empty file name drop any PDF output chosen before.
    if (index < 0) {
        if (auto* printDialog = qobject_cast<QPrintDialog*>(&dialog)) {
            printDialog->printer()->setOutputFormat(QPrinter::NativeFormat);
            printDialog->printer()->setOutputFileName(QString());
            printDialog->printer()->setPrinterName(name);
        }
    }
}

// The layer calls these from its modal loops, its print dialog and its drawing. Each queue is used
// front first, one entry per call, and Hooks() holds the single instance.
class TestHooks : public platform_hooks::LayerHooks {
  public:
    void ModalRunStarting(HWND dialog) override {
        // With no queued action the dialog is left for the test to drive some other way.
        if (modalActions.empty()) {
            return;
        }
        auto action = std::move(modalActions.front());
        modalActions.pop_front();
        // Posted rather than run now, so the action runs once the dialog's event loop processes
        // events. With the widget as context, the call is dropped if that widget is destroyed
        // first.
        QTimer::singleShot(0, WidgetOf(dialog), [action = std::move(action), dialog] {
            // Let the window system finish activating the dialog first, so the action finds
            // it as a user would: shown, active, with its focus.
            QCoreApplication::processEvents();
            action(dialog);
        });
    }

    void PrintDialogOpen(QDialog& dialog) override {
        // Counted before any answer is taken, so the count includes dialogs left open for the
        // test.
        ++printDialogsShown;
        // Guards against whileOpen closing or deleting the dialog, which would leave the plain
        // reference dangling.
        QPointer<QDialog> open(&dialog);
        openPrintDialog = &dialog;
        // Cleared however the dialog finishes, so OpenPrintDialog gives null after accept or
        // reject; with the dialog as context, the connection ends with it.
        QObject::connect(&dialog, &QDialog::finished, &dialog,
                         [this] { openPrintDialog = nullptr; });
        // With no queued answer the dialog stays open, and the test can reach it through
        // OpenPrintDialog.
        if (printAnswers.empty()) {
            return;
        }
        PrintDialogAnswer answer = std::move(printAnswers.front());
        printAnswers.pop_front();
        if (answer.whileOpen) {
            answer.whileOpen();
        }
        // If whileOpen closed or deleted the dialog, it gets no answer.
        if (open.isNull() || !open->isVisible()) {
            return;
        }
        if (answer.print && !answer.printerName.empty()) {
            AcceptToPrinter(dialog, answer.printerName);
        } else if (answer.print) {
            AcceptToPdf(dialog, answer.pdfPath);
        } else {
            dialog.reject();
        }
    }

    // Drawing calls are dropped while no DrawingRecorder is registered.
    void Drawn(const platform_hooks::DrawCall& call) override {
        if (recorder != nullptr) {
            recorder->Record(call);
        }
    }

    std::deque<std::function<void(HWND)>> modalActions;
    std::deque<PrintDialogAnswer> printAnswers;
    int printDialogsShown = 0;
    QDialog* openPrintDialog = nullptr;
    DrawingRecorder* recorder = nullptr;
};

// Created on first use and kept until the program exits, so the pointer handed to InstallHooks
// stays valid.
TestHooks& Hooks() {
    static TestHooks hooks;
    return hooks;
}

// Sends the press and the release straight to the widget, synchronously and without the window
// system; text carries the character the key would type.
void SendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    if (target == nullptr) {
        return;
    }
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// The window is activated only when it is shown. A hidden window still gets its focus widget set,
// so keys sent next reach this control.
void FocusControl(QWidget* widget) {
    if (widget == nullptr) {
        return;
    }
    QWidget* window = widget->window();
    if (window->isVisible()) {
        window->activateWindow();
    }
    widget->setFocus(Qt::OtherFocusReason);
}

// The key code a keyboard would report for a character.
int KeyFor(char32_t character) {
    // Letters map to their key codes: Qt::Key_A is 0x41, so 'c' gives 0x41 + 2. Space maps to
    // Key_Space, and any other character is passed as its code point.
    if (character >= 'a' && character <= 'z') {
        return Qt::Key_A + static_cast<int>(character - 'a');
    }
    if (character == ' ') {
        return Qt::Key_Space;
    }
    return static_cast<int>(character);
}

}  // namespace

void InitApplication(int& argc, char** argv) {
    // A run that already names a platform keeps it; otherwise the offscreen platform is used,
    // which needs no display.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // Without a runtime folder Qt warns and falls back to a shared one: make a private one.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') {
        // mkdtemp fills in the Xs in place and creates the folder readable only by its owner; if
        // it fails, the variable stays unset.
        char pattern[] = "/tmp/zeveruv-test-runtime-XXXXXX";
        if (const char* made = mkdtemp(pattern)) {
            setenv("XDG_RUNTIME_DIR", made, 1);
        }
    }
    // Lives as long as the test program.
    new QApplication(argc, argv);
    platform_detail::PrepareApplication();
    InstallHooks(&Hooks());
}

void ProcessEvents() {
    // Deferred deletions are flushed before each pass and again after it: a pass can post new
    // deleteLater calls, and the second pass runs events that the first one posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents(QEventLoop::AllEvents);
}

// Only dialogs made from this template that have neither ended nor been destroyed, in the order
// LiveDialogs gives them.
std::vector<HWND> OpenDialogs(int templateId) {
    std::vector<HWND> dialogs;
    for (platform_detail::DialogWindow* dialog : platform_detail::LiveDialogs()) {
        if (dialog->templateId == templateId && !dialog->ended && !dialog->destroyed) {
            dialogs.push_back(platform_detail::HandleOf(dialog));
        }
    }
    return dialogs;
}

// A handle counts as open when its dialog record is neither destroyed nor ended and its widget is
// visible.
bool IsOpen(HWND window) {
    const auto* entry = platform_detail::PeekWindow(window);
    if (entry == nullptr || entry->dialog->destroyed || entry->dialog->ended) {
        return false;
    }
    return entry->widget->isVisible();
}

std::string TextOf(HWND window) {
    return platform_detail::TextOfWindow(window).toStdString();
}

// The character position under x, measured at the field's vertical middle; -1 when the handle is
// not a line edit.
int CursorPositionAt(HWND field, int x) {
    auto* edit = qobject_cast<QLineEdit*>(WidgetOf(field));
    return edit != nullptr ? edit->cursorPositionAt(QPoint(x, edit->height() / 2)) : -1;
}

// 0 for dialogs and for unknown handles, so 0 also means no control.
int ControlId(HWND control) {
    const auto* entry = platform_detail::PeekWindow(control);
    return entry != nullptr && !entry->isDialog ? entry->id : 0;
}

// The handle of the widget that has keyboard focus anywhere in the application, or null when none
// has it.
HWND FocusedControl() {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) {
        return nullptr;
    }
    return platform_detail::HandleOf(focus);
}

void Type(HWND control, std::string_view utf8) {
    QWidget* widget = WidgetOf(control);
    if (widget == nullptr) {
        return;
    }
    FocusControl(widget);
    QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // toUcs4 joins surrogate pairs, so a character outside the basic plane is sent as one key
    // event.
    for (char32_t character : text.toUcs4()) {
        // Built by hand: the test library's own typing drops characters beyond Latin-1.
        SendKey(widget, KeyFor(character), Qt::NoModifier, QString::fromUcs4(&character, 1));
    }
}

void ClearField(HWND control) {
    QWidget* widget = WidgetOf(control);
    FocusControl(widget);
    // A null widget is fine here, because FocusControl and SendKey both ignore it. Ctrl+A selects
    // everything (0x01 is the character Ctrl+A produces), then Delete removes the selection.
    SendKey(widget, Qt::Key_A, Qt::ControlModifier, QString(QChar(0x01)));
    SendKey(widget, Qt::Key_Delete, Qt::NoModifier, QString());
}

void Paste(HWND control, std::string_view utf8) {
    QWidget* widget = WidgetOf(control);
    if (widget == nullptr) {
        return;
    }
    // This overwrites the clipboard, then Ctrl+V (character 0x16) pastes through the widget's own
    // handling.
    QApplication::clipboard()->setText(
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    FocusControl(widget);
    SendKey(widget, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
}

void Click(HWND control) {
    QWidget* widget = WidgetOf(control);
    if (widget == nullptr) {
        return;
    }
    // Goes through the window system's mouse events at the control's centre, in top-level
    // coordinates. Nothing happens when the top-level widget has no native window yet.
    QWidget* topLevel = widget->window();
    QWindow* window = topLevel->windowHandle();
    if (window == nullptr) {
        return;
    }
    QPoint centre = widget->mapTo(topLevel, widget->rect().center());
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre);
}

void PressEnter(HWND focus) {
    // Unlike PressTab, this does not focus first: the key goes to the given widget, whatever has
    // focus.
    SendKey(WidgetOf(focus), Qt::Key_Return, Qt::NoModifier, "\r");
}

void PressEscape(HWND focus) {
    SendKey(WidgetOf(focus), Qt::Key_Escape, Qt::NoModifier, QString(QChar(0x1B)));
}

void PressTab(HWND focus) {
    QWidget* widget = WidgetOf(focus);
    if (widget == nullptr) {
        return;
    }
    FocusControl(widget);
    SendKey(widget, Qt::Key_Tab, Qt::NoModifier, "\t");
}

// Only VK_DOWN and VK_F4 are mapped; any other virtual key is sent as key code 0.
void PressKey(HWND focus, int virtualKey, bool alt) {
    QWidget* widget = WidgetOf(focus);
    if (widget == nullptr) {
        return;
    }
    FocusControl(widget);
    const int key = virtualKey == VK_DOWN ? Qt::Key_Down : virtualKey == VK_F4 ? Qt::Key_F4 : 0;
    SendKey(widget, key, alt ? Qt::AltModifier : Qt::NoModifier, QString());
}

// close() sends a close event, as the window's close button would, so the dialog can still refuse
// it.
void RequestClose(HWND dialog) {
    QWidget* widget = WidgetOf(dialog);
    if (widget != nullptr) {
        widget->close();
    }
}

// Actions are taken one per modal run, in the order they were queued.
void WhenModalRuns(std::function<void(HWND dialog)> action) {
    Hooks().modalActions.push_back(std::move(action));
}

void ClearModalActions() {
    Hooks().modalActions.clear();
}

void AnswerNextPrintDialog(PrintAnswer answer, std::string target,
                           std::function<void()> whileOpen) {
    PrintDialogAnswer queued;
    // Any answer but Cancel prints. target is a queue name for PrintToPrinter and a PDF path
    // otherwise, including for Cancel, where it goes unused.
    queued.print = answer != PrintAnswer::Cancel;
    if (answer == PrintAnswer::PrintToPrinter) {
        queued.printerName = std::move(target);
    } else {
        queued.pdfPath = std::move(target);
    }
    queued.whileOpen = std::move(whileOpen);
    Hooks().printAnswers.push_back(std::move(queued));
}

int PrintDialogsShown() {
    return Hooks().printDialogsShown;
}

QDialog* OpenPrintDialog() {
    return Hooks().openPrintDialog;
}

// Unlike Type, keys go through the window system as clicks on the top-level window, one per byte
// of text, so a multi-byte UTF-8 character becomes several clicks.
void TypeThroughWindowSystem(HWND control, std::string_view text) {
    QWidget* widget = WidgetOf(control);
    if (widget == nullptr || widget->window()->windowHandle() == nullptr) {
        return;
    }
    FocusControl(widget);
    for (char character : text) {
        QTest::keyClick(widget->window()->windowHandle(), character);
    }
}

// Only the most recently made recorder gets calls, and destroying an older one leaves the newer
// one registered.
DrawingRecorder::DrawingRecorder() {
    Hooks().recorder = this;
}

DrawingRecorder::~DrawingRecorder() {
    if (Hooks().recorder == this) {
        Hooks().recorder = nullptr;
    }
}

// A shown widget is painted now. A hidden one is rendered off screen by grab, which still runs its
// paint code.
void RepaintNow(HWND window) {
    QWidget* widget = WidgetOf(window);
    if (widget == nullptr) {
        return;
    }
    if (widget->isVisible()) {
        widget->repaint();
    } else {
        widget->grab();
    }
}

bool SaveScreenshot(HWND window, const std::string& pngPath) {
    QWidget* widget = WidgetOf(window);
    if (widget == nullptr) {
        return false;
    }
    return widget->grab().save(QString::fromStdString(pngPath), "PNG");
}

// Each known widget's grab is placed at its global position in one image spanning them all, and
// gaps stay dark cyan. Unknown handles are skipped; false when none is known or the save fails.
bool SaveDesktopScreenshot(const std::vector<HWND>& windows, const std::string& pngPath) {
    QRect area;
    std::vector<std::pair<QWidget*, QRect>> placed;
    for (HWND window : windows) {
        QWidget* widget = WidgetOf(window);
        if (widget == nullptr) {
            continue;
        }
        QRect geometry(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        placed.emplace_back(widget, geometry);
        area = area.united(geometry);
    }
    if (placed.empty()) {
        return false;
    }
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QPainter painter(&image);
    for (const auto& [widget, geometry] : placed) {
        painter.drawPixmap(geometry.topLeft() - area.topLeft(), widget->grab());
    }
    painter.end();
    return image.save(QString::fromStdString(pngPath), "PNG");
}

COLORREF PixelAt(HWND window, int x, int y) {
    QWidget* widget = WidgetOf(window);
    if (widget == nullptr) {
        return 0;
    }
    // Coordinates are in the widget's own pixels. Outside them, or for an unknown handle, the
    // result is 0, the same value as black.
    QImage image = widget->grab().toImage();
    if (!image.valid(x, y)) {
        return 0;
    }
    QRgb pixel = image.pixel(x, y);
    // RGB packs red into the low byte, as a COLORREF expects.
    return RGB(static_cast<BYTE>(qRed(pixel)), static_cast<BYTE>(qGreen(pixel)),
               static_cast<BYTE>(qBlue(pixel)));
}

RECT GeometryOf(HWND window) {
    const auto* entry = platform_detail::LookUpWindow(window);
    if (entry == nullptr) {
        return RECT{0, 0, 0, 0};
    }
    QWidget* widget = entry->widget;
    // Dialogs give their top-left in global coordinates, while controls give their geometry
    // relative to their parent. Right and bottom are one past the last pixel.
    QRect geometry = entry->isDialog ? QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size())
                                     : widget->geometry();
    return RECT{geometry.left(), geometry.top(), geometry.left() + geometry.width(),
                geometry.top() + geometry.height()};
}

// Includes the window frame, unlike GeometryOf; an unknown handle gives an empty default QRect, so
// all four values are 0.
RECT FrameOf(HWND dialog) {
    QWidget* widget = WidgetOf(dialog);
    const QRect frame = widget != nullptr ? widget->frameGeometry() : QRect();
    return RECT{frame.left(), frame.top(), frame.left() + frame.width(),
                frame.top() + frame.height()};
}

RECT WorkAreaOf(HWND window) {
    QWidget* widget = WidgetOf(window);
    // The screen the widget is on, or the primary screen for an unknown handle; an all-zero
    // rectangle when there is no screen.
    QScreen* screen = widget != nullptr ? widget->screen() : QGuiApplication::primaryScreen();
    const QRect work = screen != nullptr ? screen->availableGeometry() : QRect();
    return RECT{work.left(), work.top(), work.left() + work.width(), work.top() + work.height()};
}

}  // namespace platform_testing
