// Program start on Windows: the system has already made the process a Windows program, so
// the program's WinMain is called straight away.
#include "platform/windows/windows_api.h"

namespace {

// The command line after the program name, as WinMain receives it.
LPSTR CommandLineAfterProgramName() {
    LPSTR line = GetCommandLineA();
    const bool quoted = *line == '"';
    if (quoted) {
        ++line;
    }
    while (*line != '\0' && (quoted ? *line != '"' : (*line != ' ' && *line != '\t'))) {
        ++line;
    }
    if (quoted && *line == '"') {
        ++line;
    }
    while (*line == ' ' || *line == '\t') {
        ++line;
    }
    return line;
}

int StartupShowCommand() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    return (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : SW_SHOWDEFAULT;
}

}  // namespace

int RunWinMain(int, char**, WinMainFunction winMain, ProgramWindows) {
    return winMain(GetModuleHandleW(nullptr), nullptr, CommandLineAfterProgramName(),
                   StartupShowCommand());
}
