// Test seams.
#include "platform/testing.h"

#include <QApplication>

namespace platform_testing {

// Makes the application object, which lives until the program ends; no platform is chosen and no
// hooks are installed here.
void InitApplication(int& argc, char** argv) {
    new QApplication(argc, argv);
}
void ProcessEvents() {}
// Every seam from here on reports nothing: no dialogs, closed, empty text, id 0, no focus, failed
// screenshots, pixel 0 and an empty rectangle. The actions do nothing, so a test driving windows
// through these finds none.
std::vector<HWND> OpenDialogs(int) {
    return {};
}
bool IsOpen(HWND) {
    return false;
}
std::string TextOf(HWND) {
    return {};
}
int ControlId(HWND) {
    return 0;
}
HWND FocusedControl() {
    return nullptr;
}
void Type(HWND, std::string_view) {}
void ClearField(HWND) {}
void Paste(HWND, std::string_view) {}
void Click(HWND) {}
void PressEnter(HWND) {}
void PressEscape(HWND) {}
void PressTab(HWND) {}
void RequestClose(HWND) {}
void WhenModalRuns(std::function<void(HWND)>) {}
void ClearModalActions() {}
void AnswerNextPrintDialog(PrintAnswer, std::string, std::function<void()>) {}
int PrintDialogsShown() {
    return 0;
}
// The recorder records nothing, since no hooks are installed to call it.
DrawingRecorder::DrawingRecorder() {}
DrawingRecorder::~DrawingRecorder() {}
void RepaintNow(HWND) {}
bool SaveScreenshot(HWND, const std::string&) {
    return false;
}
bool SaveDesktopScreenshot(const std::vector<HWND>&, const std::string&) {
    return false;
}
COLORREF PixelAt(HWND, int, int) {
    return 0;
}
RECT GeometryOf(HWND) {
    return {};
}

}  // namespace platform_testing
