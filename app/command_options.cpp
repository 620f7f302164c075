// The program's command line: reading the options, and the answers that need no window.
#include "app/command_options.h"

#include <cstdio>
#include <string_view>

#include "platform/profile.h"
#include "platform/win32.h"
#include "resources/version.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// One text serves both answers: the help prints it to standard output, and a mistake prints it to
// standard error after the reason.
constexpr const char* kUsage =
    "usage: zeveruv [MONTH-FILE]\n"
    "       zeveruv --print MONTH-FILE... --output PAYSLIPS.pdf\n"
    "       zeveruv --print MONTH-FILE... --output-dir FOLDER\n"
    "       zeveruv --help | --version\n"
    "\n"
    "  --print            write the payslip of each month file as PDF, without a window\n"
    "  --output FILE      one PDF, one page per month in the order given (- for standard\n"
    "                     output)\n"
    "  --output-dir DIR   one PDF per month: DIR/NAME.pdf for NAME.zeveruv\n"
    "  --help             show this text\n"
    "  --version          show the program's version\n";

// Count is not an option. It sizes the table of options already seen, so each real option needs a
// value below it.
enum class Option { Print, Output, OutputFolder, Help, Version, Count };

// takesValue decides where the value comes from: after "=" in the same argument, or else from the
// next argument.
struct OptionName {
    Option option;
    std::wstring_view name;
    bool takesValue;
};

constexpr OptionName kOptions[] = {
    {Option::Print, L"--print", false},
    {Option::Output, L"--output", true},
    {Option::OutputFolder, L"--output-dir", true},
    {Option::Help, L"--help", false},
    {Option::Version, L"--version", false},
};

// A fresh result, so month files and values gathered before the mistake are dropped.
CommandOptions Mistake(std::string what) {
    CommandOptions options;
    options.action = CommandAction::Mistake;
    options.mistake = std::move(what);
    return options;
}

std::string Utf8(std::wstring_view text) {
    return utf8_profile::Utf8FromWide(text);
}

}  // namespace

// One pass collects the files and options, and the checks on how they combine come only after it.
// So "--output x --print a" is accepted just like "--print a --output x".
CommandOptions ReadCommandOptions(const std::vector<std::wstring>& arguments) {
    CommandOptions options;
    bool given[static_cast<int>(Option::Count)] = {};
    bool optionsEnded = false;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::wstring& argument = arguments[index];
        // Once "--" has been seen, everything is a file. So is anything shorter than two
        // characters or not starting with '-'. "-x" goes on to the lookup and fails there as an
        // unknown option.
        if (optionsEnded || argument.size() < 2 || argument[0] != L'-') {
            // A lone "-" is a file's name like any other.
            options.monthFiles.push_back(argument);
            continue;
        }
        if (argument == L"--") {
            optionsEnded = true;
            continue;
        }
        // Without "=", substr(0, npos) keeps the whole argument. For "--output=a.pdf" the name is
        // "--output" and the value is "a.pdf".
        const std::size_t equals = argument.find(L'=');
        const std::wstring_view name = std::wstring_view(argument).substr(0, equals);
        const OptionName* found = nullptr;
        for (const OptionName& known : kOptions) {
            if (known.name == name) {
                found = &known;
            }
        }
        if (found == nullptr) {
            return Mistake("unknown option " + Utf8(name));
        }
        // The repeat check comes before the value is read, so "--output a --output b" fails even
        // though both values are well formed.
        bool& seen = given[static_cast<int>(found->option)];
        if (seen) {
            return Mistake(Utf8(name) + " is given more than once");
        }
        seen = true;
        std::wstring value;
        if (found->takesValue) {
            if (equals != std::wstring::npos) {
                value = argument.substr(equals + 1);
            } else if (index + 1 < arguments.size()) {
                // The next argument is taken whatever it looks like. In "--output --print",
                // "--print" becomes the output name. "--output -" gives "-", which means standard
                // output.
                value = arguments[++index];
            } else {
                return Mistake(Utf8(name) + " needs a value");
            }
            // "--output=" and an empty next argument are both refused.
            if (value.empty()) {
                return Mistake(Utf8(name) + " needs a value");
            }
        } else if (equals != std::wstring::npos) {
            return Mistake(Utf8(name) + " takes no value");
        }
        if (found->option == Option::Output) {
            options.output = value;
        } else if (found->option == Option::OutputFolder) {
            options.outputFolder = value;
        }
    }

    // Help outranks version, and version outranks print. So "--help --output x" answers with the
    // help and never reaches the checks below.
    const auto has = [&given](Option option) { return given[static_cast<int>(option)]; };
    if (has(Option::Help)) {
        options.action = CommandAction::Help;
    } else if (has(Option::Version)) {
        options.action = CommandAction::Version;
    } else if (has(Option::Print)) {
        if (options.monthFiles.empty()) {
            return Mistake("--print needs at least one month file");
        }
        // Both destinations or neither give the same mistake: exactly one is required.
        if (has(Option::Output) == has(Option::OutputFolder)) {
            return Mistake("--print needs either --output or --output-dir");
        }
        options.action = CommandAction::Print;
    } else if (has(Option::Output) || has(Option::OutputFolder)) {
        return Mistake("--output and --output-dir go with --print");
    } else if (options.monthFiles.size() > 1) {
        return Mistake("the form opens one month file; --print takes several");
    }
    return options;
}

// The exit code comes from the flush, so a write that fails, such as to a closed pipe, exits with
// kCommandFailed.
int AnswerWithoutWindow(const CommandOptions& options) {
    switch (options.action) {
        case CommandAction::Help:
            std::fputs(kUsage, stdout);
            return std::fflush(stdout) == 0 ? 0 : kCommandFailed;
        case CommandAction::Version:
            std::printf("zeveruv %s\n", kProgramVersion);
            return std::fflush(stdout) == 0 ? 0 : kCommandFailed;
        case CommandAction::Mistake:
            std::fprintf(stderr, "zeveruv: %s\n%s", options.mistake.c_str(), kUsage);
            return kCommandFailed;
        case CommandAction::Form:
        case CommandAction::Print:
            break;
    }
    // Form and Print land here. main continues on a negative result, and the exit codes are 0 or
    // 2.
    return -1;
}

#ifdef _WIN32

// argc and argv are ignored here. The arguments are split again from the wide command line, and
// index 0, the program name, is skipped. If the split fails, the list is empty and the form opens
// with no file.
std::vector<std::wstring> ProgramArguments(int, char**) {
    std::vector<std::wstring> arguments;
    int count = 0;
    LPWSTR* split = CommandLineToArgvW(GetCommandLineW(), &count);
    if (split == nullptr) {
        return arguments;
    }
    for (int index = 1; index < count; ++index) {
        arguments.emplace_back(split[index]);
    }
    // Each std::wstring has already copied its text, so the array from CommandLineToArgvW can be
    // released.
    LocalFree(split);
    return arguments;
}

namespace {

// A handle the parent gave this process (a file or a pipe it redirected to) is kept.
bool Redirected(DWORD which) {
    HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void ReachParentConsole() {
    const bool output = Redirected(STD_OUTPUT_HANDLE);
    const bool error = Redirected(STD_ERROR_HANDLE);
    // If both streams are redirected, nothing is attached. If the parent has no console,
    // AttachConsole fails and no stream is reopened.
    if ((!output || !error) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!output) {
            std::freopen("CONOUT$", "w", stdout);
        }
        if (!error) {
            std::freopen("CONOUT$", "w", stderr);
        }
    }
    // A PDF written to standard output must arrive byte for byte.
    _setmode(_fileno(stdout), _O_BINARY);
}

#else

// Each argument's bytes go through WideFromPathBytes, so a name is held as wide text like on
// Windows.
std::vector<std::wstring> ProgramArguments(int argc, char** argv) {
    std::vector<std::wstring> arguments;
    for (int index = 1; index < argc; ++index) {
        arguments.push_back(utf8_profile::WideFromPathBytes(argv[index]));
    }
    return arguments;
}

// Only Windows needs this step; elsewhere it does nothing.
void ReachParentConsole() {}

#endif
