// Registration of the program's dialog templates and icons.
#include "resources/resource.h"
#include "resources/templates.h"
#include "resources/zeveruv-16.xpm"
#include "resources/zeveruv-32.xpm"
#include "resources/zeveruv-payslip-16.xpm"
#include "resources/zeveruv-payslip-32.xpm"

// Registers two icons, each built from a 16-pixel and a 32-pixel image, then the six dialog
// templates under their identifiers, then the screen-reader texts.
void RegisterProgramResources() {
    RegisterIconResource(IDI_PROGRAM, zeveruv_16_xpm, zeveruv_32_xpm);
    RegisterIconResource(IDI_PAYSLIP, zeveruv_payslip_16_xpm, zeveruv_payslip_32_xpm);
    RegisterDialogTemplate(IDD_MAIN, kMainFormTemplate);
    RegisterDialogTemplate(IDD_HELP, kHelpTemplate);
    RegisterDialogTemplate(IDD_ABOUT, kAboutTemplate);
    RegisterDialogTemplate(IDD_EXIT_CONFIRM, kExitConfirmTemplate);
    RegisterDialogTemplate(IDD_TIME_CALCULATOR, kTimeCalculatorTemplate);
    RegisterDialogTemplate(IDD_DAY_TIME, kDayTimeTemplate);
    // Adds spoken names and descriptions for three of these dialogs: the main form, the day's time
    // dialog and the time calculator. The help, about and exit dialogs get none.
    RegisterProgramAccessibleTexts();
}
