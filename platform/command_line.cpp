// The program's command line as one wide text, and its splitting into arguments by the
// quoting rules programs on Windows follow.
#include <QCoreApplication>
#include <QStringList>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32.h"

namespace {

// Quotes an argument so that CommandLineToArgvW gives it back unchanged.
std::wstring Quoted(const std::wstring& argument) {
    // An argument that is not empty and has no blank, tab or quote is written as it stands. An
    // empty one still gets the quotes below, because without them the splitting would not see an
    // argument at all.
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) {
        return argument;
    }
    std::wstring quoted = L"\"";
    // Holds the run of backslashes not written yet, since only the next character shows whether
    // they stand before a quote. For example, a\"b becomes "a\\\"b": one backslash before a quote
    // is written as three and the quote follows, and splitting gives back a\"b.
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
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

// Splits a line back into the program's name and its arguments. The name is copied with no
// backslash handling, and each argument has its backslashes and quotes decoded.
std::vector<std::wstring> Split(const wchar_t* line) {
    std::vector<std::wstring> arguments;
    const wchar_t* at = line;
    // The program name ends at the next quote if it starts with one, else at a blank.
    std::wstring program;
    if (*at == L'"') {
        ++at;
        while (*at != L'\0' && *at != L'"') {
            program += *at++;
        }
        // An unclosed quote makes the rest of the line the program's name.
        if (*at == L'"') {
            ++at;
        }
    } else {
        while (*at != L'\0' && *at != L' ' && *at != L'\t') {
            program += *at++;
        }
    }
    arguments.push_back(program);
    // Each pass skips blanks, then reads one argument up to the first blank outside quotes or the
    // end of the line.
    while (true) {
        while (*at == L' ' || *at == L'\t') {
            ++at;
        }
        if (*at == L'\0') {
            break;
        }
        std::wstring argument;
        bool inQuotes = false;
        while (*at != L'\0' && (inQuotes || (*at != L' ' && *at != L'\t'))) {
            std::size_t backslashes = 0;
            while (*at == L'\\') {
                ++backslashes;
                ++at;
            }
            if (*at == L'"') {
                // 2n backslashes before a quote give n, and 2n + 1 give n and a literal quote. So
                // \\" gives one backslash and toggles the quoting, and \\\" gives one backslash
                // and a quote.
                argument.append(backslashes / 2, L'\\');
                if (backslashes % 2 == 1) {
                    argument += L'"';
                    ++at;
                } else if (inQuotes && at[1] == L'"') {
                    argument += L'"';
                    at += 2;
                } else {
                    inQuotes = !inQuotes;
                    ++at;
                }
            } else {
                argument.append(backslashes, L'\\');
                // Checked again because the run of backslashes may have stopped at the end of the
                // line or at an unquoted blank. In that case nothing is added and the outer
                // condition ends the argument.
                if (*at != L'\0' && (inQuotes || (*at != L' ' && *at != L'\t'))) {
                    argument += *at++;
                }
            }
        }
        // An argument made only of quotes, such as "", is kept as an empty argument.
        arguments.push_back(argument);
    }
    return arguments;
}

}  // namespace

// Builds the line again from Qt's argument list on each call, with every argument quoted, the
// program's name included. The pointer it returns points into one static buffer, which the next
// call rewrites.
LPWSTR GetCommandLineW() {
    static std::wstring line;
    line.clear();
    const QStringList arguments = QCoreApplication::arguments();
    for (const QString& argument : arguments) {
        if (!line.empty()) {
            line += L' ';
        }
        line += Quoted(argument.toStdWString());
    }
    return line.data();
}

// One block holds the pointers and the texts, so one LocalFree releases everything.
LPWSTR* CommandLineToArgvW(LPCWSTR commandLine, int* count) {
    if (count == nullptr) {
        return nullptr;
    }
    // A null line is split like an empty one, which gives one empty program name.
    const std::vector<std::wstring> arguments = Split(commandLine != nullptr ? commandLine : L"");
    std::size_t characters = 0;
    for (const std::wstring& argument : arguments) {
        characters += argument.size() + 1;
    }
    // The pointer array comes first, with one extra slot for the closing null, and the texts
    // follow it, each with its terminating null. For the arguments "a" and "bc", that is 3
    // pointers, then 2 + 3 wide characters.
    const std::size_t pointerBytes = (arguments.size() + 1) * sizeof(LPWSTR);
    void* block = std::malloc(pointerBytes + characters * sizeof(wchar_t));
    if (block == nullptr) {
        return nullptr;
    }
    auto** pointers = static_cast<LPWSTR*>(block);
    auto* text = reinterpret_cast<wchar_t*>(static_cast<char*>(block) + pointerBytes);
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        pointers[index] = text;
        std::memcpy(text, arguments[index].c_str(),
                    (arguments[index].size() + 1) * sizeof(wchar_t));
        text += arguments[index].size() + 1;
    }
    pointers[arguments.size()] = nullptr;
    *count = static_cast<int>(arguments.size());
    return pointers;
}

// Blocks from CommandLineToArgvW come from malloc, so free releases them. Null is returned every
// time, which is the value that reports success.
HLOCAL LocalFree(HLOCAL memory) {
    std::free(memory);
    return nullptr;
}
