// Payslips of month files printed without a window, into one PDF or one PDF per month.
#include "app/print_months.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/command_options.h"
#include "app/main_form.h"
#include "app/month_file.h"
#include "platform/profile.h"
#include "print/print.h"
#include "resources/resource.h"

namespace {

constexpr const wchar_t* kStandardOutput = L"-";

std::string Utf8(const std::wstring& text) {
    return utf8_profile::Utf8FromWide(text);
}

struct PayslipFile {
    std::wstring target;
    std::vector<PayslipTexts> pages;
};

std::wstring FolderOf(const std::wstring& file) {
    const std::size_t slash = file.find_last_of(L"/\\");
    if (slash == std::wstring::npos) {
        return L".";
    }
    return slash == 0 ? file.substr(0, 1) : file.substr(0, slash);
}

// The month file's name without its folder and its last extension, plus ".pdf".
std::wstring PdfNameOf(const std::wstring& monthFile) {
    const std::size_t slash = monthFile.find_last_of(L"/\\");
    std::wstring name = slash == std::wstring::npos ? monthFile : monthFile.substr(slash + 1);
    const std::size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos && dot > 0) {
        name.erase(dot);
    }
    return name + L".pdf";
}

std::wstring InFolder(const std::wstring& folder, const std::wstring& name) {
    if (!folder.empty() && (folder.back() == L'/' || folder.back() == L'\\')) {
        return folder + name;
    }
#ifdef _WIN32
    return folder + L"\\" + name;
#else
    return folder + L"/" + name;
#endif
}

// Why a payslip could not be written: on Windows most often the missing PDF printer.
std::string PrintFailure() {
    HDC printer = CreateDCW(L"WINSPOOL", kPdfPrinter, nullptr, nullptr);
    if (printer == nullptr) {
        return "the payslip cannot be written: there is no printer \"" + Utf8(kPdfPrinter) +
               "\", which writes PDF files";
    }
    DeleteDC(printer);
    return "the payslip cannot be written";
}

// The PDF goes to a temporary file first and is then copied out whole, so that a failure
// writes nothing at all.
bool CopyToStandardOutput(const std::wstring& file) {
    std::ifstream in(utf8_profile::PathFromWide(file), std::ios::binary);
    if (!in) {
        return false;
    }
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        const auto count = static_cast<std::size_t>(in.gcount());
        if (count > 0 && std::fwrite(buffer, 1, count, stdout) != count) {
            return false;
        }
    }
    return in.eof() && std::fflush(stdout) == 0;
}

std::wstring TemporaryFolder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
#ifdef _WIN32
    return error ? L"." : folder.wstring();
#else
    return error ? L"/tmp" : utf8_profile::WideFromUtf8(folder.string());
#endif
}

// The pages into one PDF that replaces target only once it is whole; "-" is standard output.
bool WritePayslipFile(const PayslipFile& file) {
    const bool toStandardOutput = file.target == kStandardOutput;
    const std::string shown = toStandardOutput ? "-" : Utf8(file.target);
    wchar_t temporary[MAX_PATH] = {};
    const std::wstring folder = toStandardOutput ? TemporaryFolder() : FolderOf(file.target);
    if (GetTempFileNameW(folder.c_str(), L"zev", 0, temporary) == 0) {
        std::fprintf(stderr, "%s:0: cannot be written in that folder\n", shown.c_str());
        return false;
    }
    if (!PrintPayslipsToFile(file.pages, temporary)) {
        DeleteFileW(temporary);
        std::fprintf(stderr, "%s:0: %s\n", shown.c_str(), PrintFailure().c_str());
        return false;
    }
    const bool written =
        toStandardOutput ? CopyToStandardOutput(temporary)
                         : MoveFileExW(temporary, file.target.c_str(),
                                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
    if (!written) {
        DeleteFileW(temporary);
        std::fprintf(stderr, "%s:0: the payslip cannot be written\n", shown.c_str());
        return false;
    }
    if (toStandardOutput) {
        DeleteFileW(temporary);
    }
    return true;
}

// Reads and calculates every month on a form that is never shown. False, after one line on
// standard error, at the first file that cannot be used.
bool ReadMonths(const std::vector<std::wstring>& files, std::vector<PayslipTexts>& pages) {
    HWND form = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_MAIN), nullptr, MainFormProc, 0);
    if (form == nullptr) {
        std::fprintf(stderr, "%s: the form cannot be made\n", Utf8(files.front()).c_str());
        return false;
    }
    bool read = true;
    for (const std::wstring& file : files) {
        std::string problem;
        if (!OpenMonthFile(form, file.c_str(), &problem)) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            read = false;
            break;
        }
        OnCalculate(form);
        pages.push_back(TakePayslipTexts(form, g_payrollResults));
    }
    DestroyWindow(form);
    return read;
}

}  // namespace

int PrintMonthFiles(const std::vector<std::wstring>& files, const std::wstring& output,
                    const std::wstring& outputFolder) {
    std::vector<PayslipTexts> pages;
    if (files.empty() || !ReadMonths(files, pages)) {
        return kCommandFailed;
    }
    std::vector<PayslipFile> payslips;
    if (outputFolder.empty()) {
        payslips.push_back({output, pages});
    } else {
        // Two months of the same name would overwrite each other's payslip.
        std::set<std::wstring> targets;
        for (std::size_t index = 0; index < files.size(); ++index) {
            const std::wstring target = InFolder(outputFolder, PdfNameOf(files[index]));
            if (!targets.insert(target).second) {
                std::fprintf(stderr, "%s:0: two month files would both be written there\n",
                             Utf8(target).c_str());
                return kCommandFailed;
            }
            payslips.push_back({target, {pages[index]}});
        }
    }
    for (const PayslipFile& payslip : payslips) {
        if (!WritePayslipFile(payslip)) {
            return kCommandFailed;
        }
    }
    return 0;
}
