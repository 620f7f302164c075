// The program's keys beyond the dialog manager's own: Ctrl+O, Ctrl+S, and Alt+Down or F4 in a
// day field as commands of the main form, and the dialog keys of the modeless calculators.
#pragma once

// A message-filter hook with an accelerator table, installed for the lifetime of the
// program's form.
void InstallMonthFileKeys();
void RemoveMonthFileKeys();
