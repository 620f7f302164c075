// The program's arguments, as the system gave them.
#pragma once

namespace platform_detail {

// Keeps the program's arguments as the bytes the system gave, after the toolkit took its own
// options out, so that a file name that is not UTF-8 reaches the program whole.
void KeepProgramArguments(int count, char** arguments);

}  // namespace platform_detail
