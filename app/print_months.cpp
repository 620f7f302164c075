// Payslips of month files printed without a window, into one PDF or one PDF per month.
#include "app/print_months.h"

#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "app/command_options.h"
#include "app/print_command.h"
#include "platform/profile.h"
#include "platform/safe_file.h"
#include "print/print.h"

namespace {

constexpr const wchar_t* kStandardOutput = L"-";

std::string Utf8(const std::wstring& text) {
    return utf8_profile::Utf8FromWide(text);
}

struct PayslipFile {
    std::wstring target;
    std::vector<PayslipTexts> pages;
};

// What ends a folder's name in a path: on Linux a backslash is part of a name.
#ifdef _WIN32
constexpr const wchar_t* kSeparators = L"/\\";
#else
constexpr const wchar_t* kSeparators = L"/";
#endif

// The month file's name without its folder and its last extension, plus ".pdf".
std::wstring PdfNameOf(const std::wstring& monthFile) {
    const std::size_t slash = monthFile.find_last_of(kSeparators);
    std::wstring name = slash == std::wstring::npos ? monthFile : monthFile.substr(slash + 1);
    const std::size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos && dot > 0) {
        name.erase(dot);
    }
    return name + L".pdf";
}

std::wstring InFolder(const std::wstring& folder, const std::wstring& name) {
    if (!folder.empty() && std::wcschr(kSeparators, folder.back()) != nullptr) {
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

// The pages into one PDF that replaces target only once it is whole, and never one of the
// month files read; "-" is standard output, which gets the PDF only once it is whole too.
bool WritePayslipFile(const PayslipFile& file, const std::vector<std::wstring>& inputs) {
    const bool toStandardOutput = file.target == kStandardOutput;
    const std::string shown = toStandardOutput ? "-" : Utf8(file.target);
    bool printed = true;
    const auto write = [&file, &printed](const std::filesystem::path& name) {
        const std::wstring wideName = utf8_profile::WideFromPath(name);
        printed = PrintPayslipsToFile(file.pages, wideName.c_str());
        return printed;
    };
    std::optional<safe_file::Failure> failure;
    if (toStandardOutput) {
        std::string bytes;
        failure = safe_file::CaptureWriter(write, bytes);
        if (!failure && (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
                         std::fflush(stdout) != 0)) {
            failure = safe_file::Failure{"cannot be written",
                                         std::error_code(errno, std::generic_category())};
        }
    } else {
        std::vector<std::filesystem::path> read;
        for (const std::wstring& input : inputs) {
            read.push_back(utf8_profile::PathFromWide(input));
        }
        failure =
            safe_file::ReplaceFileByWriter(utf8_profile::PathFromWide(file.target), write, read);
    }
    if (!failure) {
        return true;
    }
    std::fprintf(stderr, "%s:0: %s\n", shown.c_str(),
                 printed ? safe_file::Describe(*failure).c_str() : PrintFailure().c_str());
    return false;
}

}  // namespace

int PrintMonthFiles(const std::vector<std::wstring>& files, const std::wstring& output,
                    const std::wstring& outputFolder) {
    std::vector<PayslipTexts> pages;
    if (files.empty() || !CalculateMonthFiles(files, pages)) {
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
        if (!WritePayslipFile(payslip, files)) {
            return kCommandFailed;
        }
    }
    return 0;
}
