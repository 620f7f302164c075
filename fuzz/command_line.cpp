// Command lines: any arguments, joined into one line and split again, come back unchanged;
// any bytes, read as a line, split without a fault into a program name and arguments that
// join into a line which splits the same way again.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "platform/command_line_text.h"
#include "platform/profile.h"

namespace {

using fuzz_checks::Require;

// Arguments are the pieces between terminators; the first is the program's name, which
// cannot hold a quote when it must be quoted.
std::vector<std::wstring> ArgumentsOf(std::string_view bytes) {
    std::vector<std::wstring> arguments;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = bytes.find('\0', start);
        arguments.push_back(utf8_profile::WideFromUtf8(bytes.substr(start, end - start)));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    std::wstring& program = arguments.front();
    if (!command_line_text::IsPlainProgramName(program)) {
        std::erase(program, L'"');
    }
    return arguments;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::wstring> arguments = ArgumentsOf(bytes);
    const std::wstring line = command_line_text::JoinArguments(arguments);
    std::vector<std::wstring> split = command_line_text::SplitCommandLine(line);
    // An empty line still has a program name, which is empty.
    Require(split == arguments, "joined arguments split back unchanged",
            utf8_profile::Utf8FromWide(line));

    const std::wstring asLine = utf8_profile::WideFromUtf8(bytes);
    split = command_line_text::SplitCommandLine(asLine);
    Require(!split.empty(), "a line has a program name");
    Require(command_line_text::SplitCommandLine(command_line_text::JoinArguments(split)) == split,
            "a split line joins and splits the same way again", utf8_profile::Utf8FromWide(asLine));
    return 0;
}
