// The program's command line: what it asks for, read from the arguments alone, so that the
// answers that need no window (the usage, the version, a mistake) are given before anything
// graphical starts.
#pragma once

#include <string>
#include <vector>

enum class CommandAction {
    Form,     // the form, with the month file named, if any
    Print,    // the payslips of the month files, without a window
    Help,     // the usage on standard output, exit 0
    Version,  // "zeveruv VERSION" on standard output, exit 0
    Mistake,  // the usage on standard error after the mistake, exit 2
};

struct CommandOptions {
    CommandAction action = CommandAction::Form;
    std::vector<std::wstring> monthFiles;  // at most one for the form; one or more to print
    std::wstring output;                   // one PDF for all months; L"-" is standard output
    std::wstring outputFolder;             // or one PDF per month in this folder
    std::string mistake;                   // for CommandAction::Mistake: what is wrong
};

// Reads the arguments after the program's name. Options may come in any order and each only
// once; "--NAME=VALUE" is the same as "--NAME VALUE", and "--" ends the options.
CommandOptions ReadCommandOptions(const std::vector<std::wstring>& arguments);

// Answers the actions that need no window: prints the usage or the version (and the mistake)
// and returns the exit code. For the form and printing it does nothing and returns -1.
int AnswerWithoutWindow(const CommandOptions& options);

// The arguments after the program's name, as the system gives them to this process, without
// the application object (which GetCommandLineW needs on Linux).
std::vector<std::wstring> ProgramArguments(int argc, char** argv);

// On Windows a program without a console of its own writes nowhere; when started from a
// console, its messages go to that console instead, unless they are already redirected.
void ReachParentConsole();

// The exit code of a mistake on the command line or in a month file.
inline constexpr int kCommandFailed = 2;
