// Month files: reading, applying, opening and saving the form's input fields, and the open and
// save commands with their file dialogs.
#include "app/month_commands.h"

#include <cstdio>
#include <cwchar>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/form_fields.h"
#include "app/typed_work.h"
#include "platform/month_model.h"
#include "platform/profile.h"
#include "platform/safe_file.h"
#include "resources/templates.h"

namespace {

// What a file may give each field: digits alone where the form's field takes only digits.
std::vector<month_model::Key> MonthKeys(const std::vector<std::pair<int, std::string>>& fields) {
    std::vector<month_model::Key> keys;
    for (const auto& [id, key] : fields) {
        month_model::ValueKind kind = month_model::ValueKind::Text;
        for (std::size_t index = 0; index < kMainFormTemplate.controlCount; ++index) {
            const DialogControl& control = kMainFormTemplate.controls[index];
            if (control.id == id && (control.style & ES_NUMBER) != 0) {
                kind = month_model::ValueKind::Digits;
            }
        }
        keys.push_back({key, kind});
    }
    return keys;
}

constexpr const wchar_t* kProgramCaption = L"Zeveruv Evidure Vavorev";
constexpr const wchar_t* kFileFilter =
    L"پرونده ماه (*.zeveruv)\0*.zeveruv\0همه پرونده‌ها\0*\0";

// Message boxes lay each line out left to right; a right-to-left mark after a Persian line's
// closing point or colon keeps that mark at the line's left end, where a reader expects it.
constexpr const wchar_t* kEndOfPersianLine = L"\u200F\n";

std::string Utf8(LPCWSTR text) {
    return utf8_profile::Utf8FromWide(text != nullptr ? text : L"");
}

std::wstring Wide(std::string_view text) {
    return utf8_profile::WideFromUtf8(text);
}

// The file's name as the system spells it, for messages: on Linux its very bytes.
std::string NameText(LPCWSTR file) {
#ifdef _WIN32
    return Utf8(file);
#else
    return utf8_profile::PathFromWide(file != nullptr ? file : L"").string();
#endif
}

std::string FileProblem(LPCWSTR file, const safe_file::Failure& failure) {
    return NameText(file) + ":0: " + safe_file::Describe(failure);
}

void ShowProblem(HWND form, const std::string& problem) {
    const std::wstring text = L"این پرونده باز نشد\n" + Wide(problem);
    MessageBoxW(form, text.c_str(), kProgramCaption, MB_OK | MB_ICONERROR);
}

}  // namespace

bool ReadMonthFile(LPCWSTR file, std::vector<std::pair<int, std::wstring>>& texts,
                   std::string* problem) {
    texts.clear();
    const std::vector<std::pair<int, std::string>> fields = MonthFileKeys();
    month_model::Month month;
    if (auto found = month_model::Read(utf8_profile::PathFromWide(file), Utf8(kMonthSection),
                                       MonthKeys(fields), month)) {
        if (problem != nullptr) {
            *problem = NameText(file) + ":" + std::to_string(found->line) + ": " + found->reason;
        }
        return false;
    }
    for (const month_model::Value& value : month.values) {
        texts.emplace_back(fields[value.key].first, Wide(value.text));
    }
    return true;
}

void ApplyMonthTexts(HWND form, const std::vector<std::pair<int, std::wstring>>& texts) {
    // The same reset as the reset button's.
    SendMessageW(form, WM_INITDIALOG, 0, 0);
    for (const auto& [id, text] : texts) {
        SetWindowTextW(GetDlgItem(form, id), text.c_str());
    }
}

bool OpenMonthFile(HWND form, LPCWSTR file, std::string* problem) {
    // Everything is read and checked before the form changes, so the form is either untouched
    // or filled.
    std::vector<std::pair<int, std::wstring>> texts;
    if (!ReadMonthFile(file, texts, problem)) {
        return false;
    }
    ApplyMonthTexts(form, texts);
    return true;
}

bool SaveMonthFile(HWND form, LPCWSTR file, std::string* problem) {
    std::vector<wchar_t> text(utf8_profile::kValueCharacterLimit + 1);
    std::vector<std::pair<std::string, std::string>> values;
    const std::vector<std::pair<int, std::string>> fields = MonthFileKeys();
    const std::vector<month_model::Key> keys = MonthKeys(fields);
    for (std::size_t index = 0; index < fields.size(); ++index) {
        GetWindowTextW(GetDlgItem(form, fields[index].first), text.data(),
                       static_cast<int>(text.size()));
        values.emplace_back(fields[index].second, Utf8(text.data()));
        // Pasting puts anything into a digits-only field, but a file that says so is refused
        // when opened: such a file is not written.
        if (keys[index].kind == month_model::ValueKind::Digits &&
            !month_model::IsDigitsText(values.back().second)) {
            if (problem != nullptr) {
                *problem = NameText(file) + ":0: the field " + fields[index].second +
                           " holds more than digits";
            }
            return false;
        }
    }
    const std::string bytes = month_model::Format(Utf8(kMonthSection), values);
    if (auto failure = safe_file::ReplaceFile(utf8_profile::PathFromWide(file), bytes)) {
        if (problem != nullptr) {
            *problem = FileProblem(file, *failure);
        }
        return false;
    }
    return true;
}

// What the open and the save dialog share: the owner, the month file filter and the buffer
// the chosen name is written into.
static OPENFILENAMEW MonthFileRequest(HWND form, wchar_t* file, DWORD fileSize) {
    OPENFILENAMEW request{};
    request.lStructSize = sizeof(OPENFILENAMEW);
    request.hwndOwner = form;
    request.lpstrFilter = kFileFilter;
    request.nFilterIndex = 1;
    request.lpstrFile = file;
    request.nMaxFile = fileSize;
    request.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    return request;
}

void OnOpenMonth(HWND form) {
    wchar_t file[MAX_PATH * 4] = {};
    OPENFILENAMEW request = MonthFileRequest(form, file, static_cast<DWORD>(std::size(file)));
    request.Flags |= OFN_FILEMUSTEXIST;
    if (!GetOpenFileNameW(&request)) {
        return;
    }
    if (!MayReplaceForm(form)) {
        return;
    }
    std::string problem;
    if (!OpenMonthFile(form, file, &problem)) {
        ShowProblem(form, problem);
        return;
    }
    RememberMonthFile(form, file);
}

void OnSaveMonth(HWND form) {
    if (!EveryFieldFitsFile(form, nullptr)) {
        return;
    }
    wchar_t file[MAX_PATH * 4] = {};
    // The month's own file, if it has one, is offered first.
    CurrentMonthFile().copy(file, std::size(file) - 1);
    OPENFILENAMEW request = MonthFileRequest(form, file, static_cast<DWORD>(std::size(file)));
    request.lpstrDefExt = kMonthExtension;
    request.Flags |= OFN_OVERWRITEPROMPT;
    if (!GetSaveFileNameW(&request)) {
        return;
    }
    std::string problem;
    if (!SaveMonthFile(form, file, &problem)) {
        ShowSaveFailure(form, file, problem);
        return;
    }
    RememberMonthFile(form, file);
}

void OpenMonthFileAtStart(HWND form, LPCWSTR file) {
    std::string problem;
    if (!OpenMonthFile(form, file, &problem)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        ShowProblem(form, problem);
        return;
    }
    RememberMonthFile(form, file);
}

bool MayEndForm(HWND form) {
    const std::wstring file = CurrentMonthFile();
    if (file.empty() || !FormChangedSinceKept(form)) {
        return true;
    }
    const std::wstring question =
        L"ماه این فرم پس از باز شدن یا ذخیره در این پرونده تغییر کرده است:" +
        std::wstring(kEndOfPersianLine) + file + L"\nپیش از خروج در همین پرونده ذخیره شود؟";
    const int answer =
        MessageBoxW(form, question.c_str(), kProgramCaption, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDNO) {
        return true;
    }
    if (answer != IDYES) {
        return false;
    }
    if (!EveryFieldFitsFile(form, file.c_str())) {
        return false;
    }
    std::string reason;
    if (!SaveMonthFile(form, file.c_str(), &reason)) {
        ShowSaveFailure(form, file.c_str(), reason);
        return false;
    }
    RememberMonthFile(form, file.c_str());
    return true;
}
