// Registration of the program's dialog templates.
#include "resources/resource.h"
#include "resources/templates.h"

void RegisterProgramResources() {
    RegisterDialogTemplate(IDD_MAIN, kMainFormTemplate);
    RegisterDialogTemplate(IDD_HELP, kHelpTemplate);
    RegisterDialogTemplate(IDD_ABOUT, kAboutTemplate);
    RegisterDialogTemplate(IDD_EXIT_CONFIRM, kExitConfirmTemplate);
    RegisterDialogTemplate(IDD_TIME_CALCULATOR, kTimeCalculatorTemplate);
    RegisterDialogTemplate(IDD_DAY_TIME, kDayTimeTemplate);
}
