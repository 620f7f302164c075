// The program's icon on its windows, in the task bar and in the window switcher.
#pragma once

// Gives every window of the program its icon. Needs the application object to exist.
void SetProgramIcon();
