// Month files: saving and opening the form's input fields, their keys, and printing the
// payslip of a month file without a window.
#include "app/month_file.h"

#include <cstdio>
#include <cwchar>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_form.h"
#include "platform/profile.h"
#include "print/print.h"
#include "resources/resource.h"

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

// Room for the longest value a file may hold, as UTF-16 pairs on a platform that needs them.
constexpr int kValueBufferSize = 2 * static_cast<int>(utf8_profile::kValueCharacterLimit) + 2;
// Room for every key name of a file.
constexpr int kKeyListBufferSize = 8192;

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

std::wstring FolderOf(const std::wstring& file) {
    const std::size_t slash = file.find_last_of(L"/\\");
    if (slash == std::wstring::npos) {
        return L".";
    }
    return slash == 0 ? file.substr(0, 1) : file.substr(0, slash);
}

void ShowProblem(HWND form, const std::string& problem) {
    const std::wstring text = L"این پرونده باز نشد\n" + Wide(problem);
    MessageBoxW(form, text.c_str(), kProgramCaption, MB_OK | MB_ICONERROR);
}

}  // namespace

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

bool OpenMonthFile(HWND form, LPCWSTR file, std::string* problem) {
    const std::vector<MonthField> fields = MonthFields();
    std::vector<std::string_view> keys;
    for (const MonthField& field : fields) {
        keys.push_back(field.key);
    }
    const std::string narrowSection = Utf8(kMonthSection);
    if (auto found = utf8_profile::Check(utf8_profile::PathFromWide(file), narrowSection, keys)) {
        if (problem != nullptr) {
            *problem = Utf8(file) + ":" + std::to_string(found->line) + ": " + found->reason;
        }
        return false;
    }

    // Everything is read before the form changes, so the form is either untouched or filled.
    std::vector<wchar_t> keyList(kKeyListBufferSize);
    GetPrivateProfileStringW(kMonthSection, nullptr, L"", keyList.data(), kKeyListBufferSize, file);
    std::vector<std::pair<int, std::wstring>> texts;
    std::vector<wchar_t> value(kValueBufferSize);
    for (const wchar_t* key = keyList.data(); *key != L'\0'; key += std::wcslen(key) + 1) {
        const std::string name = Utf8(key);
        for (const MonthField& field : fields) {
            if (field.key == name) {
                GetPrivateProfileStringW(kMonthSection, key, L"", value.data(), kValueBufferSize,
                                         file);
                texts.emplace_back(field.id, value.data());
            }
        }
    }
    // The same reset as the reset button's.
    SendMessageW(form, WM_INITDIALOG, 0, 0);
    for (const auto& [id, text] : texts) {
        SetWindowTextW(GetDlgItem(form, id), text.c_str());
    }
    return true;
}

bool SaveMonthFile(HWND form, LPCWSTR file) {
    wchar_t temporary[MAX_PATH] = {};
    if (GetTempFileNameW(FolderOf(file).c_str(), L"zev", 0, temporary) == 0) {
        return false;
    }
    std::vector<wchar_t> text(utf8_profile::kValueCharacterLimit + 1);
    bool written = true;
    for (const MonthField& field : MonthFields()) {
        GetWindowTextW(GetDlgItem(form, field.id), text.data(), static_cast<int>(text.size()));
        written = written && WritePrivateProfileStringW(kMonthSection, Wide(field.key).c_str(),
                                                        text.data(), temporary) != FALSE;
    }
    if (!written ||
        !MoveFileExW(temporary, file, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary);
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
    std::string problem;
    if (!OpenMonthFile(form, file, &problem)) {
        ShowProblem(form, problem);
    }
}

void OnSaveMonth(HWND form) {
    wchar_t file[MAX_PATH * 4] = {};
    OPENFILENAMEW request = MonthFileRequest(form, file, static_cast<DWORD>(std::size(file)));
    request.lpstrDefExt = kMonthExtension;
    request.Flags |= OFN_OVERWRITEPROMPT;
    if (!GetSaveFileNameW(&request)) {
        return;
    }
    if (!SaveMonthFile(form, file)) {
        const std::wstring text = L"این پرونده نوشته نشد\n" + std::wstring(file);
        MessageBoxW(form, text.c_str(), kProgramCaption, MB_OK | MB_ICONERROR);
    }
}

void OpenMonthFileAtStart(HWND form, LPCWSTR file) {
    std::string problem;
    if (!OpenMonthFile(form, file, &problem)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        ShowProblem(form, problem);
    }
}

int PrintMonthFile(LPCWSTR file, LPCWSTR output) {
    HWND form = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_MAIN), nullptr, MainFormProc, 0);
    if (form == nullptr) {
        std::fprintf(stderr, "%s: the form cannot be made\n", Utf8(file).c_str());
        return 2;
    }
    std::string problem;
    int exitCode = 0;
    if (!OpenMonthFile(form, file, &problem)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        exitCode = 2;
    } else {
        OnCalculate(form);
        // The payslip replaces output only once it is whole.
        wchar_t temporary[MAX_PATH] = {};
        if (GetTempFileNameW(FolderOf(output).c_str(), L"zev", 0, temporary) == 0) {
            std::fprintf(stderr, "%s:0: cannot be written in that folder\n", Utf8(output).c_str());
            exitCode = 2;
        } else if (!PrintPayslipToFile(form, g_payrollResults, temporary) ||
                   !MoveFileExW(temporary, output,
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            DeleteFileW(temporary);
            std::fprintf(stderr, "%s:0: the payslip cannot be written\n", Utf8(output).c_str());
            exitCode = 2;
        }
    }
    DestroyWindow(form);
    return exitCode;
}
