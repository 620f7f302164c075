// The program's command line as one wide text, and its splitting into arguments by the
// quoting rules programs on Windows follow.
#include "platform/qt/command_line.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/command_line_text.h"
#include "platform/profile.h"
#include "platform/win32.h"

namespace {

std::vector<std::string>& KeptArguments() {
    static std::vector<std::string> arguments;
    return arguments;
}

}  // namespace

void platform_detail::KeepProgramArguments(int count, char** arguments) {
    KeptArguments().assign(arguments, arguments + count);
}

// An argument's bytes become wide text that gives the same bytes back as a file name: bytes
// that are not UTF-8 travel as lone surrogates.
LPWSTR GetCommandLineW() {
    static std::wstring line;
    std::vector<std::wstring> arguments;
    if (!KeptArguments().empty()) {
        for (const std::string& argument : KeptArguments()) {
            arguments.push_back(utf8_profile::WideFromPathBytes(argument));
        }
    } else {
        for (const QString& argument : QCoreApplication::arguments()) {
            arguments.push_back(argument.toStdWString());
        }
    }
    line = command_line_text::JoinArguments(arguments);
    return line.data();
}

// One block holds the pointers and the texts, so one LocalFree releases everything.
LPWSTR* CommandLineToArgvW(LPCWSTR commandLine, int* count) {
    if (count == nullptr) {
        return nullptr;
    }
    const std::vector<std::wstring> arguments =
        command_line_text::SplitCommandLine(commandLine != nullptr ? commandLine : L"");
    std::size_t characters = 0;
    for (const std::wstring& argument : arguments) {
        characters += argument.size() + 1;
    }
    const std::size_t pointerBytes = (arguments.size() + 1) * sizeof(LPWSTR);
    void* block = std::malloc(pointerBytes + characters * sizeof(wchar_t));
    if (block == nullptr) {
        return nullptr;
    }
    auto** pointers = static_cast<LPWSTR*>(block);
    auto* text = reinterpret_cast<wchar_t*>(static_cast<char*>(block) + pointerBytes);
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        pointers[index] = text;
        std::memcpy(text, arguments[index].c_str(),
                    (arguments[index].size() + 1) * sizeof(wchar_t));
        text += arguments[index].size() + 1;
    }
    pointers[arguments.size()] = nullptr;
    *count = static_cast<int>(arguments.size());
    return pointers;
}

HLOCAL LocalFree(HLOCAL memory) {
    std::free(memory);
    return nullptr;
}
