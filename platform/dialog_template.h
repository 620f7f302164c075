// Dialog templates as plain data: the dialog's frame and one row per control, in
// creation order, in dialog units. The program registers its templates by number.
#pragma once

#include <cstddef>

// On Windows the types alone, without the redirections: the layer's Windows file that builds
// the templates includes this header and calls the system's dialog calls by their own names.
#ifdef _WIN32
#include "platform/windows/windows_api.h"
#else
#include "platform/win32.h"
#endif

enum class ControlClass { Button, Static, Edit };

struct DialogControl {
    ControlClass controlClass;
    int id;  // -1 for controls the program never addresses
    DWORD style;
    int x;
    int y;
    int cx;
    int cy;
    const wchar_t* text;  // nullptr for none
    DWORD exStyle = 0;    // WS_EX_RTLREADING: the text reads right to left as a whole
};

struct DialogTemplate {
    DWORD style;
    DWORD exStyle;
    int x;
    int y;
    int cx;
    int cy;
    const wchar_t* fontFace;
    int pointSize;
    const wchar_t* title;
    const DialogControl* controls;
    std::size_t controlCount;
};

// Makes a template available to DialogBoxParamW and CreateDialogParamW under its number.
// The template must outlive every dialog made from it; registering a number again replaces it.
void RegisterDialogTemplate(int id, const DialogTemplate& dialogTemplate);

// Makes an icon group (the same picture at 16 x 16 and 32 x 32, as XPM text images) part of the
// program's resources. As a desktop shell does with a program's first icon group, the layer
// shows the group with the lowest number on every window of the program.
void RegisterIconResource(int id, const char* const* image16, const char* const* image32);
