// Payslips of month files printed without a window: every month file is read and calculated
// first (print_command.h), and only then is anything written.
#pragma once

#include <string>
#include <vector>

// Writes the payslips of files either into output as one PDF with one page per month, in the
// order given ("-" is standard output), or into outputFolder as one PDF per month, named after
// the month file with ".pdf" for its extension. A month file that cannot be used stops the
// command before anything is written. Returns the process's exit code: 0, or 2 after one line
// on standard error.
int PrintMonthFiles(const std::vector<std::wstring>& files, const std::wstring& output,
                    const std::wstring& outputFolder);
