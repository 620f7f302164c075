// The program entry: the main form, run modally, is the program's only message loop. The
// command line may name a month file to start with, or ask for payslips without a window.
#include "app/command_options.h"
#include "app/keyboard.h"
#include "app/main_form.h"
#include "app/print_months.h"
#include "resources/resource.h"

// The form's own result is of no interest: the program always ends with 1.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    int count = 0;
    LPWSTR* split = CommandLineToArgvW(GetCommandLineW(), &count);
    if (split == nullptr) {
        return kCommandFailed;
    }
    std::vector<std::wstring> arguments;
    for (int index = 1; index < count; ++index) {
        arguments.emplace_back(split[index]);
    }
    LocalFree(split);

    const CommandOptions options = ReadCommandOptions(arguments);
    if (options.action == CommandAction::Print) {
        return PrintMonthFiles(options.monthFiles, options.output, options.outputFolder);
    }
    if (options.action != CommandAction::Form) {
        return AnswerWithoutWindow(options);
    }
    const LPCWSTR startFile = options.monthFiles.empty() ? nullptr : options.monthFiles[0].c_str();
    InstallMonthFileKeys();
    DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_MAIN), nullptr, MainFormProc,
                    reinterpret_cast<LPARAM>(startFile));
    RemoveMonthFileKeys();
    return 1;
}
