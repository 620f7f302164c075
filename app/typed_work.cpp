// The month typed into the form, protected: what was kept, the open question, the refusal of a
// field too long for a month file, and the reason of a failed save.
#include "app/typed_work.h"

#include <map>
#include <string>
#include <vector>

#include "app/form_fields.h"
#include "platform/profile.h"

namespace {

constexpr const wchar_t* kCaption = L"Zeveruv Evidure Vavorev";

// Message boxes lay each line out left to right; a right-to-left mark after a Persian line's
// closing point or colon keeps that mark at the line's left end, where a reader expects it.
constexpr const wchar_t* kEndOfPersianLine = L"\u200F\n";

struct KeptMonth {
    std::wstring file;
    std::map<int, std::wstring> texts;  // input fields by identifier
};

KeptMonth g_kept;

std::wstring FieldText(HWND form, int id) {
    HWND field = GetDlgItem(form, id);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(field, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::map<int, std::wstring> InputTexts(HWND form) {
    std::map<int, std::wstring> texts;
    for (const auto& [id, key] : MonthFileKeys()) {
        texts[id] = FieldText(form, id);
    }
    return texts;
}

// Characters as a month file counts them: a pair of UTF-16 surrogates is one.
std::size_t CharacterCount(const std::wstring& text) {
    std::size_t count = 0;
    for (wchar_t unit : text) {
        const auto code = static_cast<unsigned long>(unit);
        count += code >= 0xDC00 && code <= 0xDFFF && sizeof(wchar_t) == 2 ? 0 : 1;
    }
    return count;
}

}  // namespace

void ForgetMonthFile(HWND form) {
    g_kept.file.clear();
    g_kept.texts = InputTexts(form);
}

void RememberMonthFile(HWND form, LPCWSTR file) {
    g_kept.file = file != nullptr ? file : L"";
    g_kept.texts = InputTexts(form);
}

const std::wstring& CurrentMonthFile() {
    return g_kept.file;
}

bool FormChangedSinceKept(HWND form) {
    return InputTexts(form) != g_kept.texts;
}

bool MayReplaceForm(HWND form) {
    if (!FormChangedSinceKept(form)) {
        return true;
    }
    const std::wstring question =
        std::wstring(L"تغییرهای این فرم ذخیره نشده‌اند.") +
        kEndOfPersianLine + L"ماه دیگری باز شود و این تغییرها از دست برود؟";
    const int answer =
        MessageBoxW(form, question.c_str(), kCaption, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    return answer == IDYES;
}

bool EveryFieldFitsFile(HWND form, LPCWSTR file) {
    for (const auto& [id, key] : MonthFileKeys()) {
        const std::size_t count = CharacterCount(FieldText(form, id));
        if (count <= utf8_profile::kValueCharacterLimit) {
            continue;
        }
        std::wstring text = L"این پرونده نوشته نشد\n";
        if (file != nullptr && *file != L'\0') {
            text += std::wstring(file) + L"\n";
        }
        text += L"متن این فیلد بلندتر از " + std::to_wstring(utf8_profile::kValueCharacterLimit) +
                L" نویسه‌ای است که پرونده ماه نگه می‌دارد:" +
                kEndOfPersianLine + utf8_profile::WideFromUtf8(key) + L": " +
                std::to_wstring(count);
        MessageBoxW(form, text.c_str(), kCaption, MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

void ShowSaveFailure(HWND form, LPCWSTR file, const std::string& reason) {
    std::wstring text = L"این پرونده نوشته نشد\n" + std::wstring(file);
    if (!reason.empty()) {
        text += L"\n" + utf8_profile::WideFromUtf8(reason);
    }
    MessageBoxW(form, text.c_str(), kCaption, MB_OK | MB_ICONERROR);
}
