// The program's dialog templates, and the call that registers them with the dialog manager.
#pragma once

#include "platform/dialog_template.h"

extern const DialogTemplate kMainFormTemplate;        // IDD_MAIN
extern const DialogTemplate kHelpTemplate;            // IDD_HELP
extern const DialogTemplate kAboutTemplate;           // IDD_ABOUT
extern const DialogTemplate kExitConfirmTemplate;     // IDD_EXIT_CONFIRM
extern const DialogTemplate kTimeCalculatorTemplate;  // IDD_TIME_CALCULATOR
extern const DialogTemplate kDayTimeTemplate;         // IDD_DAY_TIME

// Registers every template above under its IDD_ number, and the icons under their IDI_
// numbers, with the texts screen readers get beside them. Safe to call more than once.
void RegisterProgramResources();
// The screen readers' texts alone (accessible_texts.cpp).
void RegisterProgramAccessibleTexts();
