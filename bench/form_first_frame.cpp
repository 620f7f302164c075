// The program's start up to the main form's first painted frame, then the end: a whole
// process to time against a bare Qt dialog with as many widgets (bare_dialog.cpp).
#include "app/main_form.h"
#include "resources/resource.h"
#include "resources/templates.h"

namespace {

// The program's own procedure; the form ends once its first paint is done, since the controls
// paint in the same pass, before the modal loop sees that the form has ended.
INT_PTR CALLBACK FirstFrameFormProc(HWND form, UINT message, WPARAM wParam, LPARAM lParam) {
    const INT_PTR result = MainFormProc(form, message, wParam, lParam);
    if (message == WM_PAINT) {
        EndDialog(form, 0);
    }
    return result;
}

int WINAPI FirstFrameWinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_MAIN), nullptr, FirstFrameFormProc, 0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    RegisterProgramResources();
    return RunWinMain(argc, argv, FirstFrameWinMain);
}
