// Dialogs made from their templates: the frame's decorations and place on screen, the
// controls in template order, WM_INITDIALOG, modeless dialogs and their destruction.
#include "platform/qt/dialog_create.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <map>

#include "platform/dialog_template.h"
#include "platform/qt/accessibility.h"
#include "platform/qt/application.h"
#include "platform/qt/controls.h"
#include "platform/qt/dialog_keys.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/fonts.h"
#include "platform/qt/frame_hints.h"
#include "platform/qt/qstring_text.h"
#include "platform/qt/window_table.h"
#include "platform/qt/windowless_dialog.h"
#include "platform/win32.h"

namespace platform_detail {
namespace {

std::map<int, const DialogTemplate*>& Templates() {
    static std::map<int, const DialogTemplate*> templates;
    return templates;
}

// Template names are resource numbers; anything else names no template of ours.
const DialogTemplate* FindTemplate(LPCWSTR name, int* id) {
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

// The frame the window manager draws follows the template's style: a title bar for a
// caption, and a system menu, minimise or maximise box only when the style asks for one.
// A window without owner, or one whose style asks for a taskbar entry, is an ordinary
// top-level window; the others are dialogs of their owner, which taskbars leave out.
Qt::WindowFlags FrameFlags(DWORD style, DWORD exStyle, bool owned) {
    bool ownEntry = !owned || (exStyle & WS_EX_APPWINDOW) != 0;
    Qt::WindowFlags flags = (ownEntry ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint;
    if ((style & WS_CAPTION) == WS_CAPTION) {
        flags |= Qt::WindowTitleHint;
        if ((style & WS_SYSMENU) != 0) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        }
        if ((style & kMinimizeBox) != 0) {
            flags |= Qt::WindowMinimizeButtonHint;
        }
        if ((style & kMaximizeBox) != 0) {
            flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    return flags;
}

// The oldest shown dialog without owner (the program's main window), if any.
QWidget* FirstUnownedWindow(const QWidget* except) {
    for (DialogWindow* dialog : LiveDialogs()) {
        if (dialog != except && dialog->parentWidget() == nullptr && dialog->isVisible() &&
            !dialog->ended && !dialog->destroyed) {
            return dialog;
        }
    }
    return nullptr;
}

// Owned dialogs are placed from their owner's client area. A dialog without owner at
// (0, 0) is centred on the screen, as the first window of a program lands on a desktop;
// one elsewhere is placed from the client area of the program's main window, so that it
// shows over the window it belongs to, or from the screen's corner when there is none.
QPoint PlaceOf(const QWidget* dialog, const DialogTemplate& dialogTemplate, QWidget* owner) {
    QPoint offset(DialogUnitsToPixelsX(dialogTemplate.x), DialogUnitsToPixelsY(dialogTemplate.y));
    if (owner != nullptr) {
        return owner->mapToGlobal(QPoint(0, 0)) + offset;
    }
    QRect screen(0, 0, 0, 0);
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        screen = primary->availableGeometry();
    }
    if (dialogTemplate.x == 0 && dialogTemplate.y == 0) {
        QPoint centred = screen.center() - QPoint(dialog->width() / 2, dialog->height() / 2);
        return QPoint(std::max(screen.left(), centred.x()), std::max(screen.top(), centred.y()));
    }
    if (QWidget* main = FirstUnownedWindow(dialog)) {
        return main->mapToGlobal(QPoint(0, 0)) + offset;
    }
    return screen.topLeft() + offset;
}

// As the system's dialog manager does, a dialog that would stand partly off the screen's work
// area is moved back onto it; one larger than the work area keeps its top-left corner on it.
QPoint KeptOnScreen(QPoint place, QSize size) {
    QScreen* screen = QGuiApplication::screenAt(place);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return place;
    }
    const QRect work = screen->availableGeometry();
    int x = std::min(place.x(), work.left() + work.width() - size.width());
    int y = std::min(place.y(), work.top() + work.height() - size.height());
    return QPoint(std::max(x, work.left()), std::max(y, work.top()));
}

}  // namespace

DialogWindow::DialogWindow(int templateIdentifier, const DialogTemplate& dialogTemplate,
                           QWidget* owner, DLGPROC dialogProcedure, LPARAM parameter)
    : QWidget(owner, FrameFlags(dialogTemplate.style, dialogTemplate.exStyle, owner != nullptr)),
      templateId(templateIdentifier),
      procedure(dialogProcedure),
      initParam(parameter) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setLayoutDirection(Qt::LeftToRight);
    setWindowTitle(WideToQString(dialogTemplate.title));
    setFont(DialogFont(WideToQString(dialogTemplate.fontFace), dialogTemplate.pointSize));
    setAutoFillBackground(true);
    setFixedSize(DialogUnitsToPixelsX(dialogTemplate.cx), DialogUnitsToPixelsY(dialogTemplate.cy));
    move(KeptOnScreen(PlaceOf(this, dialogTemplate, owner), size()));
    windowStyle = dialogTemplate.style;
    ownTaskbarEntry = (dialogTemplate.exStyle & WS_EX_APPWINDOW) != 0;
    RegisterWindow(this, this, true, 0);

    QWidget* previousTabStop = nullptr;
    std::vector<QWidget*> frames;
    for (std::size_t index = 0; index < dialogTemplate.controlCount; ++index) {
        const DialogControl& row = dialogTemplate.controls[index];
        QString text = WideToQString(row.text);
        QWidget* control = nullptr;
        switch (row.controlClass) {
            case ControlClass::Button:
                if ((row.style & BS_TYPEMASK) == BS_GROUPBOX) {
                    control = new GroupFrame(this, text);
                    frames.push_back(control);
                } else {
                    auto* button = new PushButton(this, text, row.style);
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
                edit->SetTextFromProgram(text);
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

void ShowDialog(DialogWindow* dialog, bool focusFirst) {
    dialog->winId();
    if (dialog->ownTaskbarEntry && dialog->parentWidget() != nullptr) {
        // A window that is transient for its owner gets no taskbar entry of its own; the
        // style asks for one, so the owner is only the layer's, not the window system's.
        if (QWindow* window = dialog->windowHandle()) {
            window->setTransientParent(nullptr);
        }
    }
    ApplyFrameHints(dialog, dialog->windowStyle);
    dialog->show();
    // Once framed, the whole window, frame included, is kept on the screen.
    const QRect frame = dialog->frameGeometry();
    if (const QPoint kept = KeptOnScreen(frame.topLeft(), frame.size()); kept != frame.topLeft()) {
        dialog->move(kept);
    }
    dialog->activateWindow();
    if (focusFirst) {
        dialog->FocusFirstTabStop();
    }
}

DialogWindow* CreateDialogWindow(LPCWSTR templateName, HWND owner, DLGPROC dialogProc,
                                 LPARAM initParam, bool* focusRequested) {
    if (!WidgetsAvailable()) {
        return nullptr;
    }
    int templateId = 0;
    const DialogTemplate* dialogTemplate = FindTemplate(templateName, &templateId);
    if (dialogTemplate == nullptr) {
        return nullptr;
    }
    EnsureInputFilter();
    ApplyProgramIcon();
    QWidget* ownerWidget = nullptr;
    if (const WindowEntry* entry = LookUpWindow(owner)) {
        ownerWidget = entry->dialog;
    }
    auto* dialog =
        new DialogWindow(templateId, *dialogTemplate, ownerWidget, dialogProc, initParam);
    NameForScreenReadersWhenAsked(*dialog, *dialogTemplate);
    QPointer<DialogWindow> guard(dialog);
    INT_PTR answer = dialog->CallProcedure(WM_INITDIALOG, 0, initParam);
    if (guard.isNull()) {
        return nullptr;
    }
    *focusRequested = answer != FALSE;
    dialog->visibleFromCreation = (dialogTemplate->style & WS_VISIBLE) != 0;
    return dialog;
}

}  // namespace platform_detail

void RegisterDialogTemplate(int id, const DialogTemplate& dialogTemplate) {
    platform_detail::Templates()[id] = &dialogTemplate;
}

HWND CreateDialogParamW(HINSTANCE, LPCWSTR templateName, HWND owner, DLGPROC dialogProc,
                        LPARAM initParam) {
    // An application without widgets holds the dialog's texts alone.
    if (QCoreApplication::instance() != nullptr && !platform_detail::WidgetsAvailable()) {
        int templateId = 0;
        const DialogTemplate* dialogTemplate =
            platform_detail::FindTemplate(templateName, &templateId);
        return dialogTemplate != nullptr ? platform_detail::CreateWindowlessDialog(
                                               *dialogTemplate, templateId, dialogProc, initParam)
                                         : nullptr;
    }
    bool focusFirst = false;
    platform_detail::DialogWindow* dialog = platform_detail::CreateDialogWindow(
        templateName, owner, dialogProc, initParam, &focusFirst);
    if (dialog == nullptr) {
        return nullptr;
    }
    if (dialog->visibleFromCreation && !dialog->destroyed) {
        platform_detail::ShowDialog(dialog, focusFirst);
    }
    return platform_detail::HandleOf(dialog);
}

BOOL DestroyWindow(HWND window) {
    if (platform_detail::IsWindowlessHandle(window)) {
        return platform_detail::DestroyWindowlessDialog(window);
    }
    const auto* entry = platform_detail::LookUpWindow(window);
    if (entry == nullptr) {
        return FALSE;
    }
    QWidget* widget = entry->widget;
    if (entry->isDialog) {
        platform_detail::DialogWindow* dialog = entry->dialog;
        dialog->destroyed = true;
        if (dialog->modalLoop != nullptr) {
            dialog->modalLoop->exit(0);
        }
        for (const auto& control : dialog->controls) {
            platform_detail::UnregisterWindow(control.data());
        }
    }
    // The handle is dead at once; the widget goes later, because the caller may be this
    // window's own procedure, still on the stack.
    platform_detail::UnregisterWindow(widget);
    widget->hide();
    widget->deleteLater();
    return TRUE;
}
