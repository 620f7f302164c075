// Names and descriptions for screen readers that a dialog template's own texts cannot give.
#pragma once

#include <cstddef>

// One control of a template, or the dialog itself with control identifier 0. A null text
// keeps what the layer derives from the template. In a dialog's texts, "%1" stands for the
// name of the control that had the focus when the dialog was opened (the day button or day
// field that opened a day's dialog). Only names and descriptions: nothing that shows.
struct AccessibleText {
    int controlId;
    const wchar_t* name;
    const wchar_t* description;
};

// Makes the texts part of every dialog made from the template numbered templateId from now
// on. The table must outlive those dialogs; registering a number again replaces its table.
void RegisterAccessibleTexts(int templateId, const AccessibleText* texts, std::size_t count);
