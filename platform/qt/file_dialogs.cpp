// GetOpenFileNameW and GetSaveFileNameW over Qt's file dialog.
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cwchar>
#include <string>

#include "platform/qt/application.h"
#include "platform/qt/qstring_text.h"
#include "platform/qt/window_table.h"
#include "platform/win32.h"

namespace {

// The filter's pairs of "description\0pattern;pattern\0", ended by an empty description,
// as Qt's "description (pattern pattern)" entries.
QStringList FilterList(LPCWSTR filter) {
    QStringList filters;
    if (filter == nullptr) {
        return filters;
    }
    const wchar_t* at = filter;
    while (*at != L'\0') {
        const QString description = platform_detail::WideToQString(at);
        at += std::wcslen(at) + 1;
        const QString patterns = platform_detail::WideToQString(at);
        at += std::wcslen(at) + 1;
        // Descriptions often show their patterns already, as "Text (*.txt)"; Qt reads the
        // patterns from the last parentheses, so they are added only where missing.
        const QString qtPatterns = QString(patterns).replace(u';', u' ');
        filters << (description.endsWith(QStringLiteral("(") + qtPatterns + QStringLiteral(")"))
                        ? description
                        : description + QStringLiteral(" (") + qtPatterns + QStringLiteral(")"));
        if (patterns.isEmpty()) {
            break;
        }
    }
    return filters;
}

BOOL RunFileDialog(OPENFILENAMEW* request, QFileDialog::AcceptMode mode) {
    if (request == nullptr || request->lStructSize != sizeof(OPENFILENAMEW) ||
        request->lpstrFile == nullptr || request->nMaxFile == 0) {
        return FALSE;
    }
    const platform_detail::WindowEntry* entry = platform_detail::LookUpWindow(request->hwndOwner);
    QWidget* owner = entry != nullptr ? entry->widget->window() : nullptr;
    platform_detail::EnsureQtTranslation();
    QFileDialog dialog(owner);
    dialog.setAcceptMode(mode);
    // Qt's own dialog speaks the language of its translation and runs in its direction, as
    // the print dialog does; the program's own dialogs keep the direction of their templates.
    dialog.setLayoutDirection(platform_detail::QtDialogDirection());
    // Names only, with no button to the detailed view: it writes dates, sizes and kinds of
    // file in the system's language, which the translation cannot reach.
    dialog.setViewMode(QFileDialog::List);
    for (const char* name : {"listModeButton", "detailModeButton"}) {
        if (auto* button = dialog.findChild<QWidget*>(QLatin1String(name))) {
            button->hide();
        }
    }
    // A filter shows its description alone: a pattern such as "(*.zeveruv)" inside a
    // right-to-left line would turn around.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setWindowModality(owner != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
    if (request->lpstrTitle != nullptr) {
        dialog.setWindowTitle(platform_detail::WideToQString(request->lpstrTitle));
    }
    if (mode == QFileDialog::AcceptOpen) {
        dialog.setFileMode((request->Flags & OFN_FILEMUSTEXIST) != 0 ? QFileDialog::ExistingFile
                                                                     : QFileDialog::AnyFile);
    } else {
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite,
                         (request->Flags & OFN_OVERWRITEPROMPT) == 0);
    }
    const QStringList filters = FilterList(request->lpstrFilter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = std::clamp(static_cast<int>(request->nFilterIndex), 1,
                                     static_cast<int>(filters.size()));
        dialog.selectNameFilter(filters[index - 1]);
    }
    if (request->lpstrDefExt != nullptr) {
        dialog.setDefaultSuffix(platform_detail::WideToQString(request->lpstrDefExt));
    }
    if (request->lpstrInitialDir != nullptr) {
        dialog.setDirectory(platform_detail::WideToQString(request->lpstrInitialDir));
    }
    if (request->lpstrFile[0] != L'\0') {
        dialog.selectFile(platform_detail::WideToQString(request->lpstrFile));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return FALSE;
    }
    const std::wstring chosen = dialog.selectedFiles().first().toStdWString();
    if (chosen.size() + 1 > request->nMaxFile) {
        return FALSE;
    }
    std::copy(chosen.begin(), chosen.end(), request->lpstrFile);
    request->lpstrFile[chosen.size()] = L'\0';
    const std::size_t slash = chosen.find_last_of(L'/');
    const std::size_t nameStart = slash == std::wstring::npos ? 0 : slash + 1;
    const std::size_t dot = chosen.find_last_of(L'.');
    request->nFileOffset = static_cast<WORD>(nameStart);
    request->nFileExtension =
        static_cast<WORD>(dot != std::wstring::npos && dot > nameStart ? dot + 1 : chosen.size());
    if (request->lpstrFileTitle != nullptr && request->nMaxFileTitle > 0) {
        const std::wstring title = chosen.substr(nameStart);
        const std::size_t count = std::min<std::size_t>(title.size(), request->nMaxFileTitle - 1);
        std::copy_n(title.begin(), count, request->lpstrFileTitle);
        request->lpstrFileTitle[count] = L'\0';
    }
    const int filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    if (filterIndex >= 0) {
        request->nFilterIndex = static_cast<DWORD>(filterIndex + 1);
    }
    return TRUE;
}

}  // namespace

BOOL GetOpenFileNameW(OPENFILENAMEW* request) {
    return RunFileDialog(request, QFileDialog::AcceptOpen);
}

BOOL GetSaveFileNameW(OPENFILENAMEW* request) {
    return RunFileDialog(request, QFileDialog::AcceptSave);
}
