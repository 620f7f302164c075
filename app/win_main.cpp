// The program entry: the main form, run modally, is the program's only message loop. The
// command line may name a month file to start with, or ask for its payslip without a window.
#include <cstdio>
#include <cwchar>

#include "app/main_form.h"
#include "app/month_file.h"
#include "resources/resource.h"

namespace {

constexpr int kUsageExitCode = 2;

void PrintUsage() {
    std::fprintf(stderr,
                 "usage: zeveruv [MONTH-FILE]\n"
                 "       zeveruv --print MONTH-FILE --output PAYSLIP.pdf\n");
}

}  // namespace

// The form's own result is of no interest: the program always ends with 1.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr) {
        return kUsageExitCode;
    }
    LPCWSTR startFile = nullptr;
    LPCWSTR printFile = nullptr;
    LPCWSTR outputFile = nullptr;
    bool understood = true;
    for (int index = 1; index < count; ++index) {
        const bool hasValue = index + 1 < count;
        if (std::wcscmp(arguments[index], L"--print") == 0 && hasValue) {
            printFile = arguments[++index];
        } else if (std::wcscmp(arguments[index], L"--output") == 0 && hasValue) {
            outputFile = arguments[++index];
        } else if (arguments[index][0] != L'-' && startFile == nullptr) {
            startFile = arguments[index];
        } else {
            understood = false;
        }
    }
    if (!understood || (printFile == nullptr) != (outputFile == nullptr) ||
        (printFile != nullptr && startFile != nullptr)) {
        PrintUsage();
        LocalFree(arguments);
        return kUsageExitCode;
    }
    if (printFile != nullptr) {
        const int exitCode = PrintMonthFile(printFile, outputFile);
        LocalFree(arguments);
        return exitCode;
    }

    InstallMonthFileKeys();
    DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_MAIN), nullptr, MainFormProc,
                    reinterpret_cast<LPARAM>(startFile));
    RemoveMonthFileKeys();
    LocalFree(arguments);
    return 1;
}
