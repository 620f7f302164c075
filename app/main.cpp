// main: makes the application and hands over to WinMain.
#include "app/main_form.h"
#include "resources/templates.h"

int main(int argc, char** argv) {
    RegisterProgramResources();
    return RunWinMain(argc, argv, WinMain);
}
