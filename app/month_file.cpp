// Month files: saving and opening the form's input fields, and their keys.
#include "app/month_file.h"

#include <cstdio>
#include <cwchar>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_form.h"
#include "app/typed_work.h"
#include "platform/month_model.h"
#include "platform/profile.h"
#include "platform/safe_file.h"
#include "resources/resource.h"
#include "resources/templates.h"

namespace {

struct MonthField {
    int id;
    std::string key;  // the identifier's name, which is the key in the file
};

#define MONTH_FIELD(id) \
    MonthField {        \
        id, #id         \
    }

// The input fields in the order a saved file lists them; results are computed, not kept.
std::vector<MonthField> MonthFields() {
    std::vector<MonthField> fields = {
        MONTH_FIELD(IDC_EMPLOYEE_NAME), MONTH_FIELD(IDC_EMPLOYEE_NUMBER),
        MONTH_FIELD(IDC_DAILY_WAGE),    MONTH_FIELD(IDC_CHILDREN),
        MONTH_FIELD(IDC_MONTH),         MONTH_FIELD(IDC_YEAR),
        MONTH_FIELD(IDC_MONTH_DAYS),    MONTH_FIELD(IDC_HALF_DAYS),
        MONTH_FIELD(IDC_HOLIDAYS),      MONTH_FIELD(IDC_HOURS_PER_DAY),
        MONTH_FIELD(IDC_LEAVE_HOURS),
    };
    for (int day = 1; day <= kDayCount; ++day) {
        fields.push_back({WorkedFieldId(day), "IDC_WORKED_" + std::to_string(day)});
    }
    const MonthField rest[] = {
        MONTH_FIELD(IDC_BENEFIT1_LABEL),    MONTH_FIELD(IDC_BENEFIT1_AMOUNT),
        MONTH_FIELD(IDC_BENEFIT2_LABEL),    MONTH_FIELD(IDC_BENEFIT2_AMOUNT),
        MONTH_FIELD(IDC_CHILD_ALLOWANCE),   MONTH_FIELD(IDC_HOUSING_ALLOWANCE),
        MONTH_FIELD(IDC_INSURANCE_PERCENT), MONTH_FIELD(IDC_DEDUCTION_LABEL),
        MONTH_FIELD(IDC_DEDUCTION_AMOUNT),  MONTH_FIELD(IDC_ADVANCE),
        MONTH_FIELD(IDC_LOAN_INSTALMENT),
    };
    fields.insert(fields.end(), std::begin(rest), std::end(rest));
    return fields;
}

#undef MONTH_FIELD

// What a file may give each field: digits alone where the form's field takes only digits.
std::vector<month_model::Key> MonthKeys(const std::vector<MonthField>& fields) {
    std::vector<month_model::Key> keys;
    for (const MonthField& field : fields) {
        month_model::ValueKind kind = month_model::ValueKind::Text;
        for (std::size_t index = 0; index < kMainFormTemplate.controlCount; ++index) {
            const DialogControl& control = kMainFormTemplate.controls[index];
            if (control.id == field.id && (control.style & ES_NUMBER) != 0) {
                kind = month_model::ValueKind::Digits;
            }
        }
        keys.push_back({field.key, kind});
    }
    return keys;
}

constexpr const wchar_t* kProgramCaption = L"Zeveruv Evidure Vavorev";
constexpr const wchar_t* kFileFilter =
    L"پرونده ماه (*.zeveruv)\0*.zeveruv\0همه پرونده‌ها\0*\0";

HHOOK g_messageFilter = nullptr;
HACCEL g_monthKeys = nullptr;

std::string Utf8(LPCWSTR text) {
    return utf8_profile::Utf8FromWide(text != nullptr ? text : L"");
}

std::wstring Wide(std::string_view text) {
    return utf8_profile::WideFromUtf8(text);
}

// Ctrl+O and Ctrl+S become commands of the window they are typed in: the main form handles
// them, other dialogs ignore them.
//
// The filter also gives a calculator its dialog keys (Tab above all). The program's only
// message loop is the modal one of the form or of a dialog over it, and a modal loop handles
// dialog keys for its own dialog alone; the modeless calculators get theirs here, as a program
// with modeless dialogs gives them in its own loop. The dialog manager calls this filter again
// from within, which passes straight on.
LRESULT CALLBACK MonthKeysFilter(int code, WPARAM wParam, LPARAM lParam) {
    static bool filtering = false;
    if (code == MSGF_DIALOGBOX && !filtering) {
        MSG* message = reinterpret_cast<MSG*>(lParam);
        HWND root = GetAncestor(message->hwnd, GA_ROOT);
        filtering = true;
        const bool handled =
            root != nullptr && (TranslateAcceleratorW(root, g_monthKeys, message) != 0 ||
                                (GetDlgItem(root, IDC_CALC_ARRIVAL) != nullptr &&
                                 IsDialogMessageW(root, message) != FALSE));
        filtering = false;
        if (handled) {
            return 1;
        }
    }
    return CallNextHookEx(g_messageFilter, code, wParam, lParam);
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

std::vector<std::pair<int, std::string>> MonthFileKeys() {
    std::vector<std::pair<int, std::string>> keys;
    for (const MonthField& field : MonthFields()) {
        keys.emplace_back(field.id, field.key);
    }
    return keys;
}

void InstallMonthFileKeys() {
    // Not constant: the system's call takes the table as a plain pointer, though it only
    // copies it.
    ACCEL keys[] = {
        {FVIRTKEY | FCONTROL, 'O', IDM_OPEN_MONTH},
        {FVIRTKEY | FCONTROL, 'S', IDM_SAVE_MONTH},
        {FVIRTKEY | FALT, VK_DOWN, IDM_DAY_TIME},
        {FVIRTKEY, VK_F4, IDM_DAY_TIME},
    };
    g_monthKeys = CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys)));
    g_messageFilter =
        SetWindowsHookExW(WH_MSGFILTER, MonthKeysFilter, nullptr, GetCurrentThreadId());
}

void RemoveMonthFileKeys() {
    UnhookWindowsHookEx(g_messageFilter);
    DestroyAcceleratorTable(g_monthKeys);
    g_messageFilter = nullptr;
    g_monthKeys = nullptr;
}

bool ReadMonthFile(LPCWSTR file, std::vector<std::pair<int, std::wstring>>& texts,
                   std::string* problem) {
    texts.clear();
    const std::vector<MonthField> fields = MonthFields();
    month_model::Month month;
    if (auto found = month_model::Read(utf8_profile::PathFromWide(file), Utf8(kMonthSection),
                                       MonthKeys(fields), month)) {
        if (problem != nullptr) {
            *problem = NameText(file) + ":" + std::to_string(found->line) + ": " + found->reason;
        }
        return false;
    }
    for (const month_model::Value& value : month.values) {
        texts.emplace_back(fields[value.key].id, Wide(value.text));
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
    const std::vector<MonthField> fields = MonthFields();
    const std::vector<month_model::Key> keys = MonthKeys(fields);
    for (std::size_t index = 0; index < fields.size(); ++index) {
        GetWindowTextW(GetDlgItem(form, fields[index].id), text.data(),
                       static_cast<int>(text.size()));
        values.emplace_back(fields[index].key, Utf8(text.data()));
        // Pasting puts anything into a digits-only field, but a file that says so is refused
        // when opened: such a file is not written.
        if (keys[index].kind == month_model::ValueKind::Digits &&
            !month_model::IsDigitsText(values.back().second)) {
            if (problem != nullptr) {
                *problem = NameText(file) + ":0: the field " + fields[index].key +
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
