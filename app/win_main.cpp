// The program entry: the main form, run modally, is the program's only message loop.
#include "app/main_form.h"
#include "resources/resource.h"

// The form's own result is of no interest: the program always ends with 1.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_MAIN), nullptr, MainFormProc, 0);
    return 1;
}
