// Driving the program's windows from the test's own process, as another program (or a user)
// reaches them: messages to the controls, and the windows of the program found by class.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/win32.h"

namespace windows_test {

// The running program: started from the file next to the test program, ended and waited for
// when this object goes.
class RunningProgram {
  public:
    RunningProgram();
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool started() const { return process_.hProcess != nullptr; }
    DWORD processId() const { return process_.dwProcessId; }
    // Waits for the program to end by itself; returns its exit code, or -1 if it did not end.
    long WaitForExit();

  private:
    PROCESS_INFORMATION process_{};
};

// The program's visible dialogs that have a control with the given number, in no set order.
std::vector<HWND> ProgramDialogsWith(DWORD processId, int controlId);

// Waits until exactly `count` such dialogs are visible and returns them; an empty list after
// half a minute of waiting.
std::vector<HWND> WaitForDialogs(DWORD processId, int controlId, std::size_t count);

// Replaces the field's text by typing: all of it is selected, then each character arrives as
// the keyboard's character message.
void Type(HWND dialog, int fieldId, const std::string& text);

// A click on the button: Send waits for the click's command to be handled, Post does not
// (for a button whose command opens a modal dialog).
void ClickAndWait(HWND dialog, int buttonId);
void ClickLater(HWND dialog, int buttonId);

// The control's text, asked for with a message as any other program does; ASCII texts only.
std::string TextOf(HWND dialog, int controlId);
std::wstring WideTextOf(HWND window);

// Waits (up to half a minute) until the condition holds; returns whether it did.
bool WaitUntil(const std::function<bool()>& condition);

// Writes the window as it shows on the screen to a 24-bit BMP file in the folder named by
// ZEV_PICTURE_DIR, if that is set; returns whether a picture was written or none was asked for.
bool SavePictureIfAsked(HWND window, const char* fileName);

// Writes the bitmap (not selected into memory) as a 24-bit BMP file in the same folder, if
// asked for; returns whether it was written or none was asked for.
bool SaveBitmap(HDC memory, HBITMAP bitmap, int width, int height, const char* fileName);

}  // namespace windows_test
