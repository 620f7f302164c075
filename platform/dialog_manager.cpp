// The dialog manager: dialogs and their controls built from templates, the message flow to
// the dialog procedures, modal runs that make the owner deaf to the user, and control texts.
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>
#include <map>
#include <unordered_map>

#include "platform/accessibility.h"
#include "platform/dialog_template.h"
#include "platform/internal.h"
#include "platform/win32.h"

namespace platform_detail {
namespace {

// Keyed by resource number and filled by RegisterDialogTemplate. Only pointers are stored, and a
// template is read again each time a dialog is made from it.
std::map<int, const DialogTemplate*>& Templates() {
    static std::map<int, const DialogTemplate*> templates;
    return templates;
}

// Maps each dialog and each of its controls from its address, which is also its HWND, to its
// entry. An entry is removed when its widget is destroyed, so a handle found here belongs to a
// widget that still exists.
std::unordered_map<const void*, WindowEntry>& Registry() {
    static std::unordered_map<const void*, WindowEntry> registry;
    return registry;
}

// Raised by each new dialog so that LiveDialogs can give the creation order, which the unordered
// registry does not keep.
std::uint64_t nextCreationNumber = 1;

// The lambda holds the key as a plain address, so removing the entry never has to reach the widget
// while it is being torn down.
void RegisterWindow(QWidget* widget, DialogWindow* dialog, bool isDialog, int id) {
    Registry()[widget] = WindowEntry{widget, dialog, isDialog, id};
    QObject::connect(widget, &QObject::destroyed,
                     [key = static_cast<const void*>(widget)] { Registry().erase(key); });
}

// Template names are resource numbers; anything else names no template of ours.
const DialogTemplate* FindTemplate(LPCWSTR name, int* id) {
    // A name counts as a resource number only if its pointer value is 1 to 0xFFFF, as
    // MAKEINTRESOURCE makes it. Null and real string pointers find no template, and neither does
    // an unregistered number.
    auto number = reinterpret_cast<UINT_PTR>(name);
    if (number == 0 || number > 0xFFFF) {
        return nullptr;
    }
    auto found = Templates().find(static_cast<int>(number));
    if (found == Templates().end()) {
        return nullptr;
    }
    *id = found->first;
    return found->second;
}

// Only a dialog's own handle gives a dialog here. A control's handle gives null, even though its
// entry names the dialog the control belongs to.
DialogWindow* DialogOf(HWND window) {
    const WindowEntry* entry = LookUpWindow(window);
    return entry != nullptr && entry->isDialog ? entry->dialog : nullptr;
}

// Only the user's own actions are listed, so paint, resize and show events still reach a dialog
// that is deaf to input.
bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
    }
}

// Windows keeps a dialog's owner disabled while a modal dialog runs; Qt's own window
// modality would also block the owner's other owned windows, so the input is dropped here.
class InputFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    // Installed on the application, the filter sees every event of every object. Objects that are
    // not widgets, and events that are not input, pass through untouched.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType() || !IsUserInput(event->type())) {
            return false;
        }
        // window() leads from any control to its top-level dialog, so the checks below cover the
        // dialog's controls as well.
        auto* dialog = dynamic_cast<DialogWindow*>(static_cast<QWidget*>(watched)->window());
        if (dialog == nullptr) {
            return false;
        }
        // A dialog under a modal child (disabledCount above 0), or one already ended or destroyed,
        // drops all user input: returning true discards the event.
        if (dialog->disabledCount > 0 || dialog->destroyed || dialog->ended) {
            return true;
        }
        // Return, Enter and Escape are taken before the focused control sees them, so a line edit
        // or a button cannot use them up; the dialog alone decides what they mean.
        if (event->type() == QEvent::KeyPress) {
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            int key = keyEvent->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
                dialog->HandleDialogKey(key, static_cast<QWidget*>(watched));
                return true;
            }
        }
        return false;
    }
};

QColor ButtonFace(const QWidget* widget) {
    return widget->palette().color(QPalette::Button);
}

// Group box frame line and text: etched like the classic look.
void DrawEtchedRect(QPainter& painter, const QRect& rect, const QPalette& palette) {
    // A light rectangle shifted one pixel down and right lies under a dark one, and together they
    // give the etched double line.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(palette.color(QPalette::Light));
    painter.drawRect(rect.adjusted(1, 1, 0, 0));
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

}  // namespace

// ---- Registry -------------------------------------------------------------------------

const WindowEntry* LookUpWindow(HWND window) {
    // A null handle, a handle not in the registry and an entry without a widget all give null.
    if (window == nullptr) {
        return nullptr;
    }
    auto found = Registry().find(static_cast<const void*>(window));
    if (found == Registry().end() || found->second.widget == nullptr) {
        return nullptr;
    }
    return &found->second;
}

// A handle is simply the widget's address. Only a lookup in the registry shows whether it still
// names a live window.
HWND HandleOf(QWidget* widget) {
    return reinterpret_cast<HWND>(widget);
}

// Only dialog entries are collected. They are sorted by creation number, so the oldest dialog
// comes first.
std::vector<DialogWindow*> LiveDialogs() {
    std::vector<DialogWindow*> dialogs;
    for (auto& [key, entry] : Registry()) {
        if (entry.isDialog) {
            dialogs.push_back(entry.dialog);
        }
    }
    std::sort(dialogs.begin(), dialogs.end(), [](DialogWindow* a, DialogWindow* b) {
        return a->creationNumber < b->creationNumber;
    });
    return dialogs;
}

// The QPointer empties if the application object, which owns the filter, is deleted, and a later
// call then installs a new filter. Before the application exists, the call does nothing.
void EnsureInputFilter() {
    static QPointer<InputFilter> filter;
    if (filter.isNull() && qApp != nullptr) {
        filter = new InputFilter(qApp);
        qApp->installEventFilter(filter);
    }
}

// Each action runs once, against the next modal dialog that DialogBoxParamW shows, and actions are
// taken from the front of the queue.
std::deque<std::function<void(HWND)>>& PendingModalActions() {
    static std::deque<std::function<void(HWND)>> actions;
    return actions;
}

// ---- Dialog window --------------------------------------------------------------------

DialogWindow::DialogWindow(int templateIdentifier, const DialogTemplate& dialogTemplate,
                           QWidget* owner, DLGPROC dialogProcedure, LPARAM parameter)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      templateId(templateIdentifier),
      procedure(dialogProcedure),
      initParam(parameter),
      creationNumber(nextCreationNumber++) {
    // Closing never deletes a dialog. Deletion comes only from DialogBoxParamW or from the
    // deleteLater in DestroyWindow.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setLayoutDirection(Qt::LeftToRight);
    setWindowTitle(WideToQString(dialogTemplate.title));
    setFont(DialogFont(WideToQString(dialogTemplate.fontFace), dialogTemplate.pointSize));
    setAutoFillBackground(true);
    setFixedSize(DialogUnitsToPixelsX(dialogTemplate.cx), DialogUnitsToPixelsY(dialogTemplate.cy));

    // Owned dialogs are placed from the owner's client area, the others from the screen.
    QPoint origin(0, 0);
    if (owner != nullptr) {
        origin = owner->mapToGlobal(QPoint(0, 0));
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        origin = screen->geometry().topLeft();
    }
    move(origin +
         QPoint(DialogUnitsToPixelsX(dialogTemplate.x), DialogUnitsToPixelsY(dialogTemplate.y)));
    // The dialog's own entry has id 0 and isDialog set; every control's entry points back to this
    // dialog.
    RegisterWindow(this, this, true, 0);

    QWidget* previousTabStop = nullptr;
    std::vector<QWidget*> frames;
    // Controls are made in template order. The same order gives the tab order and the stacking, in
    // which later controls lie above earlier ones.
    for (std::size_t index = 0; index < dialogTemplate.controlCount; ++index) {
        const DialogControl& row = dialogTemplate.controls[index];
        QString text = WideToQString(row.text);
        QWidget* control = nullptr;
        switch (row.controlClass) {
            case ControlClass::Button:
                // A button row with group box style becomes a frame that is only drawn, never a
                // button that can be clicked.
                if ((row.style & BS_TYPEMASK) == BS_GROUPBOX) {
                    control = new GroupFrame(this, text);
                    frames.push_back(control);
                } else {
                    auto* button = new PushButton(this, text, row.style);
                    // The id is looked up in the registry at the moment of the click, so a click
                    // arrives as WM_COMMAND with the control's current id and BN_CLICKED.
                    QObject::connect(button, &QPushButton::clicked, this, [this, button] {
                        SendCommand(FindControlId(button), BN_CLICKED, button);
                    });
                    control = button;
                }
                break;
            case ControlClass::Static:
                control = new StaticText(this, text, row.style);
                break;
            case ControlClass::Edit: {
                auto* edit = new EditField(this, row.style);
                // The first text is set before the connection below exists, so building the dialog
                // sends no EN_CHANGE.
                edit->SetTextFromProgram(text);
                // textChanged also fires for texts the program sets, so SetWindowText on an edit
                // field reaches the procedure as EN_CHANGE, just as typing does.
                QObject::connect(edit, &QLineEdit::textChanged, this, [this, edit] {
                    SendCommand(FindControlId(edit), EN_CHANGE, edit);
                });
                control = edit;
                break;
            }
        }
        control->setGeometry(DialogUnitsToPixelsX(row.x), DialogUnitsToPixelsY(row.y),
                             DialogUnitsToPixelsX(row.cx), DialogUnitsToPixelsY(row.cy));
        control->setVisible((row.style & WS_VISIBLE) != 0);
        RegisterWindow(control, this, false, row.id);
        controls.emplace_back(control);

        // Static texts and frames have NoFocus and are skipped. WS_TABSTOP controls are chained in
        // template order: with A and C tab stops and B not, Tab goes from A to C, and B takes
        // focus only when clicked.
        if (control->focusPolicy() != Qt::NoFocus) {
            if ((row.style & WS_TABSTOP) != 0) {
                control->setFocusPolicy(Qt::StrongFocus);
                if (previousTabStop != nullptr) {
                    QWidget::setTabOrder(previousTabStop, control);
                }
                previousTabStop = control;
            } else {
                control->setFocusPolicy(Qt::ClickFocus);
            }
        }
    }
    // Frames stay below the controls they surround and never take their clicks.
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
        (*frame)->lower();
    }
}

// The entry is removed here, before QObject's destroyed signal. A running modal loop is left, so
// the exec in DialogBoxParamW returns and finds the dialog gone.
DialogWindow::~DialogWindow() {
    Registry().erase(static_cast<const void*>(this));
    if (modalLoop != nullptr) {
        modalLoop->exit(0);
    }
}

// Gives -1 for a widget that is not registered.
int DialogWindow::FindControlId(QWidget* control) const {
    const WindowEntry* entry = LookUpWindow(HandleOf(control));
    return entry != nullptr ? entry->id : -1;
}

// Without a procedure, or after DestroyWindow, the answer is FALSE and nothing is called.
// Otherwise the procedure gets the dialog's own handle.
INT_PTR DialogWindow::CallProcedure(UINT message, WPARAM wParam, LPARAM lParam) {
    if (procedure == nullptr || destroyed) {
        return FALSE;
    }
    return procedure(HandleOf(this), message, wParam, lParam);
}

// wParam carries the id in its low word and the notification in its high word. lParam is the
// control's handle, and null for commands sent from the keyboard or from closing.
void DialogWindow::SendCommand(int id, WORD notification, QWidget* control) {
    CallProcedure(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), notification),
                  reinterpret_cast<LPARAM>(control));
}

// Searches in template order and skips controls already deleted. With duplicate ids, the first one
// wins.
QWidget* DialogWindow::FindControl(int id) const {
    for (const auto& control : controls) {
        if (!control.isNull() && FindControlId(control.data()) == id) {
            return control.data();
        }
    }
    return nullptr;
}

// Escape always sends IDCANCEL, with notification 0 and no control.
void DialogWindow::HandleDialogKey(int key, QWidget* focus) {
    if (key == Qt::Key_Escape) {
        SendCommand(IDCANCEL, 0, nullptr);
        return;
    }
    // A focused push button is the Enter button; otherwise the default push button is.
    if (auto* button = dynamic_cast<PushButton*>(focus); button != nullptr) {
        SendCommand(FindControlId(button), BN_CLICKED, button);
        return;
    }
    // Otherwise the first BS_DEFPUSHBUTTON in template order is clicked. When there is none, IDOK
    // is sent, even if no control has that id.
    for (const auto& control : controls) {
        auto* button = dynamic_cast<PushButton*>(control.data());
        if (button != nullptr && (button->windowStyle & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            SendCommand(FindControlId(button), BN_CLICKED, button);
            return;
        }
    }
    SendCommand(IDOK, 0, nullptr);
}

// Takes the first visible, enabled tab stop in template order. An edit field that gets the focus
// has its whole text selected.
void DialogWindow::FocusFirstTabStop() {
    for (const auto& control : controls) {
        if (!control.isNull() && control->focusPolicy() == Qt::StrongFocus &&
            control->isVisibleTo(this) && control->isEnabled()) {
            control->setFocus(Qt::TabFocusReason);
            if (auto* edit = dynamic_cast<QLineEdit*>(control.data())) {
                edit->selectAll();
            }
            return;
        }
    }
}

// The painter is published in activePainter only while WM_PAINT runs, so BeginPaint in the
// procedure draws on the window. Outside this call, BeginPaint gets a scratch image instead.
void DialogWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setLayoutDirection(Qt::LeftToRight);
    activePainter = &painter;
    CallProcedure(WM_PAINT, 0, 0);
    activePainter = nullptr;
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    // The window manager's close request is Escape's command, as Windows' default dialog
    // handling sends it; a procedure that does not handle IDCANCEL stays open.
    event->ignore();
    SendCommand(IDCANCEL, 0, nullptr);
}

// ---- Controls -------------------------------------------------------------------------

StaticText::StaticText(QWidget* parent, const QString& labelText, DWORD staticStyle)
    : QWidget(parent), text(labelText), windowStyle(staticStyle) {
    // Clicks pass through the label to whatever lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void StaticText::paintEvent(QPaintEvent*) {
    if (text.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setLayoutDirection(Qt::LeftToRight);
    double width = LineWidth(painter, font(), text);
    double left = 0;
    // Left-aligned by default. For a 100-pixel label with 60 pixels of text, right alignment
    // starts at 40 and centering at 20.
    if ((windowStyle & SS_TYPEMASK) == SS_RIGHT) {
        left = this->width() - width;
    } else if ((windowStyle & SS_TYPEMASK) == 1 /* SS_CENTER */) {
        left = (this->width() - width) / 2;
    }
    painter.setPen(palette().color(QPalette::WindowText));
    DrawLine(painter, font(), text, left, 0, true, ButtonFace(this));
}

GroupFrame::GroupFrame(QWidget* parent, const QString& frameText)
    : QWidget(parent), text(frameText) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void GroupFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setLayoutDirection(Qt::LeftToRight);
    double lineHeight = LineHeight(painter, font());
    // The frame line starts at half the line height, so the caption drawn at the top crosses it: a
    // 16-pixel line puts the frame at y 8.
    int lineTop = static_cast<int>(lineHeight / 2);
    DrawEtchedRect(painter, QRect(0, lineTop, width(), height() - lineTop), palette());
    if (!text.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        DrawLine(painter, font(), text, 8, 0, true, ButtonFace(this));
    }
}

PushButton::PushButton(QWidget* parent, const QString& buttonText, DWORD buttonStyle)
    : QPushButton(buttonText, parent), windowStyle(buttonStyle) {
    // Neither auto-default nor default, because the input filter decides which button Return
    // clicks.
    setAutoDefault(false);
    setDefault(false);
}

void PushButton::paintEvent(QPaintEvent* event) {
    // Buttons that are not flat are drawn by the style.
    if ((windowStyle & BS_FLAT) == 0) {
        QPushButton::paintEvent(event);
        return;
    }
    // Flat: a thin border around a plain face, sunken while pressed.
    QPainter painter(this);
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.fillRect(rect(), isDown() ? palette().color(QPalette::Midlight) : ButtonFace(this));
    painter.setPen(palette().color(QPalette::Dark));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::ButtonText));
    double textWidth = LineWidth(painter, font(), text());
    double textHeight = LineHeight(painter, font());
    // While the button is pressed, its text moves one pixel right and one pixel down.
    double shift = isDown() ? 1 : 0;
    DrawLine(painter, font(), text(), (width() - textWidth) / 2 + shift,
             (height() - textHeight) / 2 + shift, false, QColor());
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

EditField::EditField(QWidget* parent, DWORD editStyle) : QLineEdit(parent), windowStyle(editStyle) {
    // AlignAbsolute makes right mean the right edge even in a right-to-left layout. ES_RIGHT picks
    // right alignment, and left alignment applies otherwise.
    Qt::Alignment alignment = Qt::AlignVCenter | Qt::AlignAbsolute;
    alignment |= (windowStyle & ES_RIGHT) != 0 ? Qt::AlignRight : Qt::AlignLeft;
    setAlignment(alignment);
    setFrame((windowStyle & WS_BORDER) != 0);
    setReadOnly((windowStyle & ES_READONLY) != 0);
    setMaxLength(30000);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void EditField::SetTextFromProgram(const QString& newText) {
    setText(newText);
    // Moving the cursor to 0 shows the start of a text too long for the field.
    setCursorPosition(0);
}

// Gives the width left for text. A contents rectangle 100 pixels wide leaves 95.
double EditField::AvailableTextWidth() {
    QStyleOptionFrame option;
    initStyleOption(&option);
    QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    contents = contents.marginsRemoved(textMargins());
    // The line edit keeps two pixels free on each side and one for the cursor.
    return contents.width() - 2 * 2 - 1;
}

void EditField::keyPressEvent(QKeyEvent* event) {
    // Only typed, printable text is checked below. Editing keys, empty texts and anything with
    // Ctrl, Alt or Meta go straight to QLineEdit, and so does all input to a read-only field.
    QString typed = event->text();
    bool printable =
        !typed.isEmpty() && !isReadOnly() &&
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    for (QChar character : typed) {
        if (!character.isPrint()) {
            printable = false;
        }
    }
    if (printable) {
        // Any character that is not a digit drops the whole key with a beep. QChar::isDigit
        // accepts every Unicode decimal digit, so Persian digits get through.
        if ((windowStyle & ES_NUMBER) != 0) {
            for (QChar character : typed) {
                if (!character.isDigit()) {
                    event->accept();
                    QApplication::beep();
                    return;
                }
            }
        }
        // Without ES_AUTOHSCROLL the field never scrolls. The text as it would be after the key,
        // with the selection replaced or the text inserted at the cursor, must fit the available
        // width, or the key is dropped with a beep.
        if ((windowStyle & ES_AUTOHSCROLL) == 0) {
            QString candidate = text();
            int start = hasSelectedText() ? selectionStart() : cursorPosition();
            int length = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
            candidate.replace(start, length, typed);
            QFontMetricsF metrics(font());
            if (metrics.horizontalAdvance(candidate) > AvailableTextWidth()) {
                event->accept();
                QApplication::beep();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace platform_detail

using platform_detail::DialogWindow;
using platform_detail::EditField;
using platform_detail::GroupFrame;
using platform_detail::HandleOf;
using platform_detail::LookUpWindow;
using platform_detail::PushButton;
using platform_detail::StaticText;

void RegisterDialogTemplate(int id, const DialogTemplate& dialogTemplate) {
    // Only the pointer is kept; registering a number again replaces its template.
    platform_detail::Templates()[id] = &dialogTemplate;
}

namespace {

struct IconResource {
    const char* const* image16;
    const char* const* image32;
};

std::map<int, IconResource>& Icons() {
    static std::map<int, IconResource> icons;
    return icons;
}

// Pixmaps need the application object, which does not exist yet when the resources are
// registered, so the icon is made when the first window is.
void ApplyProgramIcon() {
    // Runs once per program. Icons registered later change nothing.
    static bool applied = false;
    if (applied || Icons().empty()) {
        return;
    }
    applied = true;
    // std::map is ordered, so the icon comes from the lowest registered resource number.
    const IconResource& first = Icons().begin()->second;
    QIcon icon;
    icon.addPixmap(QPixmap(first.image16));
    icon.addPixmap(QPixmap(first.image32));
    QApplication::setWindowIcon(icon);
}

}  // namespace

void RegisterIconResource(int id, const char* const* image16, const char* const* image32) {
    Icons()[id] = IconResource{image16, image32};
}

namespace {

DialogWindow* CreateDialogWindow(LPCWSTR templateName, HWND owner, DLGPROC dialogProc,
                                 LPARAM initParam, bool* focusRequested) {
    // Gives null with no application object or with an unknown template, before anything is made.
    if (qApp == nullptr) {
        return nullptr;
    }
    int templateId = 0;
    const DialogTemplate* dialogTemplate = platform_detail::FindTemplate(templateName, &templateId);
    if (dialogTemplate == nullptr) {
        return nullptr;
    }
    platform_detail::EnsureInputFilter();
    ApplyProgramIcon();
    QWidget* ownerWidget = nullptr;
    // The entry's dialog is taken, so a control's handle as owner makes its dialog the owner. An
    // unknown handle gives an unowned dialog.
    if (const auto* entry = LookUpWindow(owner)) {
        ownerWidget = entry->dialog;
    }
    auto* dialog =
        new DialogWindow(templateId, *dialogTemplate, ownerWidget, dialogProc, initParam);
    // Names are given before WM_INITDIALOG runs, so the procedure sees a complete dialog.
    platform_detail::NameForScreenReaders(*dialog, *dialogTemplate);
    // The guard catches a dialog deleted outright during WM_INITDIALOG, and null is returned then.
    QPointer<DialogWindow> guard(dialog);
    INT_PTR answer = dialog->CallProcedure(WM_INITDIALOG, 0, initParam);
    if (guard.isNull()) {
        return nullptr;
    }
    *focusRequested = answer != FALSE;
    return dialog;
}

void ShowDialog(DialogWindow* dialog, bool focusFirst) {
    dialog->show();
    dialog->activateWindow();
    if (focusFirst) {
        dialog->FocusFirstTabStop();
    }
}

}  // namespace

INT_PTR DialogBoxParamW(HINSTANCE, LPCWSTR templateName, HWND owner, DLGPROC dialogProc,
                        LPARAM initParam) {
    bool focusFirst = false;
    DialogWindow* created =
        CreateDialogWindow(templateName, owner, dialogProc, initParam, &focusFirst);
    if (created == nullptr) {
        // -1 means no dialog could be made.
        return -1;
    }
    QPointer<DialogWindow> dialog(created);
    QPointer<DialogWindow> ownerDialog(dynamic_cast<DialogWindow*>(created->parentWidget()));
    if (!ownerDialog.isNull()) {
        // A counter rather than a flag, so several modal dialogs stacked on one owner keep it deaf
        // until the last one returns.
        ++ownerDialog->disabledCount;
    }
    INT_PTR result = -1;
    // The procedure may already have called EndDialog or DestroyWindow during WM_INITDIALOG. In
    // that case the dialog is never shown.
    if (!dialog->ended && !dialog->destroyed) {
        ShowDialog(dialog, focusFirst);
        auto& actions = platform_detail::PendingModalActions();
        if (!actions.empty()) {
            auto action = std::move(actions.front());
            actions.pop_front();
            HWND handle = HandleOf(dialog);
            // With the dialog as the timer's context, the action does not run if the dialog is
            // deleted first.
            QTimer::singleShot(0, dialog.data(), [action = std::move(action), handle] {
                // Let the window system finish activating the dialog first, so the action
                // finds it as a user would: shown, active, with its focus.
                QCoreApplication::processEvents();
                action(handle);
            });
        }
        // Checked again because the dialog may have ended since the first check, and then the loop
        // below would never be left.
        if (!dialog->ended && !dialog->destroyed) {
            QEventLoop loop;
            dialog->modalLoop = &loop;
            // The loop runs until EndDialog, DestroyWindow or the dialog's destructor exits it.
            loop.exec(QEventLoop::DialogExec);
            // The dialog may have been deleted while the loop ran.
            if (!dialog.isNull()) {
                dialog->modalLoop = nullptr;
            }
        }
    }
    if (!dialog.isNull()) {
        // Gives the value passed to EndDialog, or -1 when the dialog was destroyed without ending.
        // The dialog is deleted here at once, not later.
        result = dialog->ended ? dialog->result : -1;
        dialog->hide();
        delete dialog.data();
    }
    if (!ownerDialog.isNull()) {
        --ownerDialog->disabledCount;
        // The owner gets the activation back only if it is still shown and not destroyed.
        if (ownerDialog->isVisible() && !ownerDialog->destroyed) {
            ownerDialog->activateWindow();
        }
    }
    return result;
}

HWND CreateDialogParamW(HINSTANCE, LPCWSTR templateName, HWND owner, DLGPROC dialogProc,
                        LPARAM initParam) {
    bool focusFirst = false;
    DialogWindow* dialog =
        CreateDialogWindow(templateName, owner, dialogProc, initParam, &focusFirst);
    if (dialog == nullptr) {
        return nullptr;
    }
    int templateId = dialog->templateId;
    const DialogTemplate* dialogTemplate = platform_detail::Templates()[templateId];
    // A modeless dialog is shown only if its template has WS_VISIBLE. The handle is returned
    // either way.
    if ((dialogTemplate->style & WS_VISIBLE) != 0 && !dialog->destroyed) {
        ShowDialog(dialog, focusFirst);
    }
    return HandleOf(dialog);
}

BOOL EndDialog(HWND window, INT_PTR result) {
    DialogWindow* dialog = platform_detail::DialogOf(window);
    // A control's handle, or an unknown one, is refused.
    if (dialog == nullptr) {
        return FALSE;
    }
    dialog->ended = true;
    dialog->result = result;
    // A modal dialog leaves its loop, and DialogBoxParamW hides and deletes it. A modeless one is
    // only hidden, and it stays registered until DestroyWindow.
    if (dialog->modalLoop != nullptr) {
        dialog->modalLoop->exit(0);
    } else {
        dialog->hide();
    }
    return TRUE;
}

BOOL DestroyWindow(HWND window) {
    const auto* entry = LookUpWindow(window);
    if (entry == nullptr) {
        return FALSE;
    }
    QWidget* widget = entry->widget;
    if (entry->isDialog) {
        DialogWindow* dialog = entry->dialog;
        // A second DestroyWindow on the same dialog is refused, since the first one already
        // scheduled its deletion.
        if (dialog->destroyed) {
            return FALSE;
        }
        dialog->destroyed = true;
        if (dialog->modalLoop != nullptr) {
            dialog->modalLoop->exit(0);
        }
    }
    // The caller may be this window's own procedure, still on the stack: delete later.
    widget->hide();
    // For a control, the registry entry goes when the widget is deleted. From then on, its
    // QPointer in the dialog's list is null and FindControl skips it.
    widget->deleteLater();
    return TRUE;
}

HWND GetDlgItem(HWND window, int id) {
    DialogWindow* dialog = platform_detail::DialogOf(window);
    if (dialog == nullptr) {
        return nullptr;
    }
    QWidget* control = dialog->FindControl(id);
    return control != nullptr ? HandleOf(control) : nullptr;
}

namespace {

// Dialogs give their title and the four control kinds give their text. Any other widget gives an
// empty text.
QString WindowText(const platform_detail::WindowEntry& entry) {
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

// Returns TRUE for every registered window, including a kind of widget that no branch changes.
BOOL SetWindowTextQ(HWND window, const QString& text) {
    const auto* entry = LookUpWindow(window);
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

namespace platform_detail {
QString TextOfWindow(HWND window) {
    const auto* entry = LookUpWindow(window);
    return entry != nullptr ? WindowText(*entry) : QString();
}
}  // namespace platform_detail

// The text is converted to the code page and cut to bufferSize - 1 bytes, and the buffer is always
// terminated. With bufferSize 4 and the text 12345, the buffer holds 123 and 3 is returned.
int GetWindowTextA(HWND window, LPSTR buffer, int bufferSize) {
    if (buffer == nullptr || bufferSize <= 0) {
        return 0;
    }
    buffer[0] = '\0';
    const auto* entry = LookUpWindow(window);
    if (entry == nullptr) {
        return 0;
    }
    std::string narrow = platform_detail::QStringToNarrow(WindowText(*entry));
    std::size_t count = std::min(narrow.size(), static_cast<std::size_t>(bufferSize - 1));
    std::copy_n(narrow.data(), count, buffer);
    buffer[count] = '\0';
    return static_cast<int>(count);
}

BOOL SetWindowTextA(HWND window, LPCSTR text) {
    // A null text sets an empty text.
    return SetWindowTextQ(window, platform_detail::NarrowToQString(
                                      text, text != nullptr ? static_cast<int>(strlen(text)) : 0));
}

BOOL SetWindowTextW(HWND window, LPCWSTR text) {
    return SetWindowTextQ(window, platform_detail::WideToQString(text));
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only dialogs take messages here. Their procedure is called directly, before this returns.
    // Controls and unknown handles give 0.
    DialogWindow* dialog = platform_detail::DialogOf(window);
    if (dialog == nullptr) {
        return 0;
    }
    return dialog->CallProcedure(message, wParam, lParam);
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    const auto* entry = LookUpWindow(window);
    if (entry == nullptr || paint == nullptr) {
        return nullptr;
    }
    auto* context = new platform_detail::DeviceContext;
    context->window = entry->widget;
    // Only a dialog inside its WM_PAINT has a live painter. Controls, and dialogs outside
    // WM_PAINT, always get a scratch image that the context owns.
    if (entry->isDialog && entry->dialog->activePainter != nullptr) {
        context->painter = entry->dialog->activePainter;
    } else {
        // Outside a paint message there is nothing to paint on: draw into a scratch image.
        auto* image = new QImage(std::max(1, entry->widget->width()),
                                 std::max(1, entry->widget->height()), QImage::Format_RGB32);
        context->scratchImage = image;
        context->painter = new QPainter(image);
        context->ownsPainter = true;
    }
    context->font = platform_detail::DefaultFontFor(*context);
    HDC dc = platform_detail::RegisterDeviceContext(context);
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    // The whole window counts as the area to paint.
    paint->rcPaint = RECT{0, 0, entry->widget->width(), entry->widget->height()};
    return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (paint == nullptr) {
        return FALSE;
    }
    auto* context = platform_detail::LookUpDeviceContext(paint->hdc);
    // A printer's context is refused here, as is an unknown handle.
    if (context == nullptr || context->printer) {
        return FALSE;
    }
    platform_detail::UnregisterDeviceContext(context);
    return TRUE;
}
