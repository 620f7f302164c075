// The quoting rules of Windows command lines, both ways.
#include "platform/command_line_text.h"

#include <algorithm>

namespace command_line_text {
namespace {

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

// An argument as it must be written so that the splitting gives it back unchanged.
std::wstring Quoted(std::wstring_view argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring_view::npos) {
        return std::wstring(argument);
    }
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count only before a quote, where each must be doubled.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        quoted += c;
        backslashes = 0;
    }
    // The closing quote follows: the backslashes before it are doubled too.
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

}  // namespace

bool IsPlainProgramName(std::wstring_view program) {
    return !program.empty() && program.front() != L'"' &&
           std::none_of(program.begin(), program.end(), IsBlank);
}

std::wstring JoinArguments(const std::vector<std::wstring>& arguments) {
    std::wstring line;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        if (index == 0) {
            std::wstring program = arguments[0];
            if (IsPlainProgramName(program)) {
                line += program;
            } else {
                std::erase(program, L'"');
                line += L"\"" + program + L"\"";
            }
            continue;
        }
        line += L' ';
        line += Quoted(arguments[index]);
    }
    return line;
}

std::vector<std::wstring> SplitCommandLine(std::wstring_view line) {
    std::vector<std::wstring> arguments;
    std::size_t at = 0;
    const auto here = [&](std::size_t offset = 0) {
        return at + offset < line.size() ? line[at + offset] : L'\0';
    };
    // The program's name ends at the next quote if it starts with one, else at a blank.
    std::wstring program;
    if (here() == L'"') {
        ++at;
        while (here() != L'\0' && here() != L'"') {
            program += line[at++];
        }
        if (here() == L'"') {
            ++at;
        }
    } else {
        while (here() != L'\0' && !IsBlank(here())) {
            program += line[at++];
        }
    }
    arguments.push_back(program);
    while (true) {
        while (IsBlank(here())) {
            ++at;
        }
        if (here() == L'\0') {
            break;
        }
        std::wstring argument;
        // 0 outside quotes, 1 inside; 2 for a moment after a closing quote, where a third
        // quote in the same run stands for itself and leaves the quotes.
        int quotes = 0;
        while (here() != L'\0' && (quotes != 0 || !IsBlank(here()))) {
            std::size_t backslashes = 0;
            while (here() == L'\\') {
                ++backslashes;
                ++at;
            }
            if (here() == L'"') {
                argument.append(backslashes / 2, L'\\');
                if (backslashes % 2 == 1) {
                    argument += L'"';
                } else {
                    ++quotes;
                }
                ++at;
                while (here() == L'"') {
                    if (++quotes == 3) {
                        argument += L'"';
                        quotes = 0;
                    }
                    ++at;
                }
                if (quotes == 2) {
                    quotes = 0;
                }
            } else {
                argument.append(backslashes, L'\\');
                if (here() != L'\0' && (quotes != 0 || !IsBlank(here()))) {
                    argument += line[at++];
                }
            }
        }
        arguments.push_back(argument);
    }
    return arguments;
}

}  // namespace command_line_text
