// main: registers the dialog templates, makes the application and hands over to WinMain,
// whose result is the process's exit code.
#include "app/main_form.h"
#include "resources/templates.h"

int main(int argc, char** argv) {
    RegisterProgramResources();
    return RunWinMain(argc, argv, WinMain);
}
