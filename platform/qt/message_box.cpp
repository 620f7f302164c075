// MessageBoxW: a message with OK, Yes and No, or Yes, No and Cancel, modal to its owner.
#include <QMessageBox>
#include <QStringList>

#include "platform/qt/application.h"
#include "platform/qt/qstring_text.h"
#include "platform/qt/window_table.h"
#include "platform/win32.h"

namespace {

constexpr UINT kButtonsMask = 0x0000000F;
constexpr UINT kIconMask = 0x000000F0;
constexpr UINT kDefaultButtonMask = 0x00000F00;

QMessageBox::Icon IconOf(UINT type) {
    switch (type & kIconMask) {
        case MB_ICONERROR:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONWARNING:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// The buttons in the order the system shows them; the first is the default one unless the
// type names another.
QList<QMessageBox::StandardButton> ButtonsOf(UINT type) {
    switch (type & kButtonsMask) {
        case MB_YESNO:
            return {QMessageBox::Yes, QMessageBox::No};
        case MB_YESNOCANCEL:
            return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
        default:
            return {QMessageBox::Ok};
    }
}

int AnswerOf(int button) {
    switch (button) {
        case QMessageBox::Yes:
            return IDYES;
        case QMessageBox::No:
            return IDNO;
        case QMessageBox::Cancel:
            return IDCANCEL;
        default:
            return IDOK;
    }
}

}  // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    const platform_detail::WindowEntry* entry = platform_detail::LookUpWindow(owner);
    QWidget* ownerWindow = entry != nullptr ? entry->widget->window() : nullptr;
    // Each line reads with a left-to-right base direction, as on Windows without
    // MB_RTLREADING: a Persian first word must not turn a file name around.
    QStringList lines = platform_detail::WideToQString(text).split(u'\n');
    for (QString& line : lines) {
        line.prepend(QChar(0x200E));
    }
    platform_detail::EnsureQtTranslation();
    const QList<QMessageBox::StandardButton> buttons = ButtonsOf(type);
    QMessageBox::StandardButtons all;
    for (QMessageBox::StandardButton button : buttons) {
        all |= button;
    }
    QMessageBox box(IconOf(type), platform_detail::WideToQString(caption), lines.join(u'\n'), all,
                    ownerWindow);
    const auto defaultIndex = static_cast<qsizetype>((type & kDefaultButtonMask) >> 8);
    box.setDefaultButton(buttons.value(defaultIndex, buttons.first()));
    // Escape answers Cancel where there is one and No in a Yes and No question, never Yes.
    box.setEscapeButton(buttons.contains(QMessageBox::Cancel) ? QMessageBox::Cancel
                                                              : buttons.last());
    // Like the dialogs, the box blocks its owner only; other windows keep working.
    box.setWindowModality(ownerWindow != nullptr ? Qt::WindowModal : Qt::NonModal);
    return AnswerOf(box.exec());
}
