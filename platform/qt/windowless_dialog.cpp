// Windowless dialogs: a template's procedure and texts without any widget, for an application
// that has none (QGuiApplication), so that writing a payslip needs neither widgets nor styles.
#include "platform/qt/windowless_dialog.h"

#include <QApplication>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "platform/qt/qstring_text.h"

namespace platform_detail {

namespace {

// An edit field keeps at most as many characters as the shown one does.
constexpr int kEditTextLimit = 30000;

struct WindowlessControl {
    int id;
    bool edit;
    QString text;
};

struct WindowlessDialog {
    int templateId;
    DLGPROC procedure;
    QString title;
    std::vector<WindowlessControl> controls;
};

// A handle has its top bit set, the dialog's number (never reused) in the bits above 32 and
// the control's place plus one in the low half, 0 for the dialog itself. No handle of a
// shown window has the top bit set.
constexpr std::uintptr_t kWindowlessTag = std::uintptr_t{1} << 63;

std::map<std::uint32_t, WindowlessDialog>& Dialogs() {
    static std::map<std::uint32_t, WindowlessDialog> dialogs;
    return dialogs;
}

HWND MakeHandle(std::uint32_t dialog, std::uint32_t control) {
    return reinterpret_cast<HWND>(kWindowlessTag | (std::uintptr_t{dialog} << 32) | control);
}

struct Found {
    std::uint32_t number = 0;
    WindowlessDialog* dialog = nullptr;
    WindowlessControl* control = nullptr;  // null for the dialog itself
};

Found Find(HWND window) {
    const auto value = reinterpret_cast<std::uintptr_t>(window);
    Found found;
    if ((value & kWindowlessTag) == 0) {
        return found;
    }
    const auto number = static_cast<std::uint32_t>((value & ~kWindowlessTag) >> 32);
    const auto place = static_cast<std::uint32_t>(value & 0xFFFFFFFFU);
    auto dialog = Dialogs().find(number);
    if (dialog == Dialogs().end() || place > dialog->second.controls.size()) {
        return found;
    }
    found.number = number;
    found.dialog = &dialog->second;
    found.control = place > 0 ? &dialog->second.controls[place - 1] : nullptr;
    return found;
}

}  // namespace

bool WidgetsAvailable() {
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

HWND CreateWindowlessDialog(const DialogTemplate& dialogTemplate, int templateId, DLGPROC procedure,
                            LPARAM initParam) {
    static std::uint32_t lastNumber = 0;
    const std::uint32_t number = ++lastNumber;
    WindowlessDialog dialog{templateId, procedure, WideToQString(dialogTemplate.title), {}};
    for (std::size_t index = 0; index < dialogTemplate.controlCount; ++index) {
        const DialogControl& row = dialogTemplate.controls[index];
        const bool edit = row.controlClass == ControlClass::Edit;
        QString text = WideToQString(row.text);
        dialog.controls.push_back({row.id, edit, edit ? text.left(kEditTextLimit) : text});
    }
    Dialogs().emplace(number, std::move(dialog));
    const HWND handle = MakeHandle(number, 0);
    if (procedure != nullptr) {
        procedure(handle, WM_INITDIALOG, 0, initParam);
    }
    return Find(handle).dialog != nullptr ? handle : nullptr;
}

bool IsWindowlessHandle(HWND window) {
    return (reinterpret_cast<std::uintptr_t>(window) & kWindowlessTag) != 0;
}

HWND WindowlessDlgItem(HWND dialog, int id) {
    const Found found = Find(dialog);
    if (found.dialog == nullptr || found.control != nullptr) {
        return nullptr;
    }
    for (std::size_t place = 0; place < found.dialog->controls.size(); ++place) {
        if (found.dialog->controls[place].id == id) {
            return MakeHandle(found.number, static_cast<std::uint32_t>(place + 1));
        }
    }
    return nullptr;
}

QString WindowlessText(HWND window) {
    const Found found = Find(window);
    if (found.dialog == nullptr) {
        return {};
    }
    return found.control != nullptr ? found.control->text : found.dialog->title;
}

// Like a shown edit field, a changed field tells its dialog so.
BOOL SetWindowlessText(HWND window, const QString& text) {
    const Found found = Find(window);
    if (found.dialog == nullptr) {
        return FALSE;
    }
    if (found.control == nullptr) {
        found.dialog->title = text;
        return TRUE;
    }
    const QString kept = found.control->edit ? text.left(kEditTextLimit) : text;
    if (kept == found.control->text) {
        return TRUE;
    }
    found.control->text = kept;
    if (found.control->edit && found.dialog->procedure != nullptr) {
        const int id = found.control->id;
        found.dialog->procedure(MakeHandle(found.number, 0), WM_COMMAND,
                                MAKEWPARAM(static_cast<WORD>(id), EN_CHANGE),
                                reinterpret_cast<LPARAM>(window));
    }
    return TRUE;
}

LRESULT SendWindowlessMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const Found found = Find(window);
    if (found.dialog == nullptr || found.control != nullptr || found.dialog->procedure == nullptr) {
        return 0;
    }
    return found.dialog->procedure(window, message, wParam, lParam);
}

HWND WindowlessRoot(HWND window) {
    const Found found = Find(window);
    return found.dialog != nullptr ? MakeHandle(found.number, 0) : nullptr;
}

BOOL DestroyWindowlessDialog(HWND window) {
    const Found found = Find(window);
    if (found.dialog == nullptr || found.control != nullptr) {
        return FALSE;
    }
    Dialogs().erase(found.number);
    return TRUE;
}

}  // namespace platform_detail
