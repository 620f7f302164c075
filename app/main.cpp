// main: answers what the command line alone can answer (the usage, the version, a mistake),
// then registers the dialog templates, makes the application and hands over to WinMain, whose
// result is the process's exit code.
#include "app/command_options.h"
#include "app/main_form.h"
#include "resources/templates.h"

int main(int argc, char** argv) {
    ReachParentConsole();
    // Before the application exists, so these answers need no display.
    const CommandOptions options = ReadCommandOptions(ProgramArguments(argc, argv));
    const int answered = AnswerWithoutWindow(options);
    if (answered >= 0) {
        return answered;
    }
    RegisterProgramResources();
    return RunWinMain(
        argc, argv, WinMain,
        options.action == CommandAction::Print ? ProgramWindows::None : ProgramWindows::Shown);
}
