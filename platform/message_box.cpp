// MessageBoxW: a message with an OK button, modal to its owner.
#include <QMessageBox>
#include <QStringList>

#include "platform/internal.h"
#include "platform/win32.h"

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    const platform_detail::WindowEntry* entry = platform_detail::LookUpWindow(owner);
    QWidget* ownerWindow = entry != nullptr ? entry->widget->window() : nullptr;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (type & 0xF0) {
        case MB_ICONERROR:
            icon = QMessageBox::Critical;
            break;
        case MB_ICONWARNING:
            icon = QMessageBox::Warning;
            break;
        case MB_ICONINFORMATION:
            icon = QMessageBox::Information;
            break;
        default:
            break;
    }
    // Each line reads with a left-to-right base direction, as on Windows without
    // MB_RTLREADING: a Persian first word must not turn a file name around.
    QStringList lines = platform_detail::WideToQString(text).split(u'\n');
    for (QString& line : lines) {
        line.prepend(QChar(0x200E));
    }
    platform_detail::EnsureQtTranslation();
    QMessageBox box(icon, platform_detail::WideToQString(caption), lines.join(u'\n'),
                    QMessageBox::Ok, ownerWindow);
    // Like the dialogs, the box blocks its owner only; other windows keep working.
    box.setWindowModality(ownerWindow != nullptr ? Qt::WindowModal : Qt::NonModal);
    box.exec();
    return IDOK;
}
