// A program's arguments as one command line and back, by the quoting rules that programs on
// Windows follow: in standard C++ alone, so that the fuzz targets and the Windows tests can
// check it against the system's own splitting.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace command_line_text {

// Whether a program's name can be written as it is: it is not empty, has no blank and does
// not start with a quote. Any other name is written in quotes, and since it ends at its
// closing quote, it cannot hold a quote.
bool IsPlainProgramName(std::wstring_view program);

// The arguments as one line that SplitCommandLine, and the system's CommandLineToArgvW, give
// back unchanged, except for quotes in a program's name that is not plain, which are left out.
std::wstring JoinArguments(const std::vector<std::wstring>& arguments);

// The line's arguments: the program's name, then each argument, with blanks between them
// unless quoted, 2n backslashes before a quote giving n and 2n + 1 giving n and a quote, and
// in a run of quotes every third one standing for itself (so two quotes inside quotes give
// one and end the quotes).
std::vector<std::wstring> SplitCommandLine(std::wstring_view line);

}  // namespace command_line_text
