// main: registers the dialog templates, makes the application and hands over to WinMain,
// whose result is the process's exit code.
#include <cstdlib>
#include <cstring>

#include "app/main_form.h"
#include "resources/templates.h"

int main(int argc, char** argv) {
#ifndef _WIN32
    // A payslip printed from the command line needs no screen, whatever the environment has.
    // (These are the toolkit's settings: the Windows build has no such toolkit.)
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], "--print") == 0) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            // Its only message is its own one line; the toolkit's notes (such as a missing
            // runtime folder) would bury it.
            setenv("QT_LOGGING_RULES", "default.warning=false", 0);
        }
    }
#endif
    RegisterProgramResources();
    return RunWinMain(argc, argv, WinMain);
}
