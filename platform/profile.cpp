// Profile (INI) files in UTF-8: parsing with line numbers, and formatting. Standard C++ only;
// the UTF-8 itself is the text codec module's.
#include "platform/profile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace utf8_profile {
namespace {

// Only space, tab and CR count as blanks; any other whitespace byte stays part of a name or value.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Byte lengths are compared first. Bytes of 0x80 and above must match exactly.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t index = 0; index < a.size(); ++index) {
        unsigned char x = static_cast<unsigned char>(a[index]);
        unsigned char y = static_cast<unsigned char>(b[index]);
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<unsigned char>(x - 'A' + 'a');
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<unsigned char>(y - 'A' + 'a');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

// The number of characters of a valid UTF-8 text.
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    while (!text.empty()) {
        // max with 1 ensures progress even where DecodeUtf8Sequence gives 0. For example, "aé" (61
        // C3 A9) counts as 2.
        text.remove_prefix(std::max<std::size_t>(DecodeUtf8Sequence(text).length, 1));
        ++count;
    }
    return count;
}

std::optional<Problem> CheckLineBytes(std::string_view line, int lineNumber) {
    for (std::size_t index = 0; index < line.size();) {
        // A NUL byte is checked before decoding, so it gets its own reason even though it is a
        // one-byte sequence.
        if (line[index] == '\0') {
            return Problem{lineNumber, "a NUL byte"};
        }
        const std::size_t length = DecodeUtf8Sequence(line.substr(index)).length;
        if (length == 0) {
            return Problem{lineNumber, "not UTF-8 text"};
        }
        index += length;
    }
    return std::nullopt;
}

// A value read back: one pair of enclosing double quotes is removed, so that a value may
// keep blanks at its ends.
std::string_view Unquote(std::string_view value) {
    // Strips exactly one pair. A lone `"` stays as it is, and `""` becomes an empty value.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Mirrors Trim and Unquote on reading. An end blank would be trimmed, and a value already wrapped
// in quotes would lose them. So `"x"` is written as `""x""` and reads back as `"x"`. An empty
// value needs no quotes, since `key = ` reads back empty.
bool NeedsQuotes(std::string_view value) {
    if (value.empty()) {
        return false;
    }
    return IsBlank(value.front()) || IsBlank(value.back()) ||
           (value.size() >= 2 && value.front() == '"' && value.back() == '"');
}

}  // namespace

std::optional<Problem> Parse(std::string_view bytes, Contents& contents) {
    contents.sections.clear();
    if (bytes.empty()) {
        // A file holding only the byte order mark gets past this check and ends with the
        // no-section problem.
        return Problem{1, "the file is empty"};
    }
    // A byte order mark some editors put first is not part of the text.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    std::optional<Problem> first;
    // Only the first problem is kept, but parsing goes on, so contents collects every readable
    // line. GetPrivateProfileStringW relies on this.
    const auto note = [&first](Problem problem) {
        if (!first) {
            first = std::move(problem);
        }
    };
    int lineNumber = 0;
    // The lineNumber test makes bytes left empty after the byte order mark still count as one
    // line. Text ending in a line break gets no extra empty line after it.
    while (!bytes.empty() || lineNumber == 0) {
        ++lineNumber;
        // A line ends with LF, CR LF or a CR alone.
        const std::size_t end = bytes.find_first_of("\r\n");
        std::string_view line = bytes.substr(0, end);
        std::size_t ending = end == std::string_view::npos ? 0 : 1;
        // CR LF is consumed as one ending. "a\r\nb" is two lines, while "a\r\rb" is three.
        if (ending == 1 && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') {
            ending = 2;
        }
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + ending);
        if (auto problem = CheckLineBytes(line, lineNumber)) {
            note(std::move(*problem));
            // A line with bad bytes is dropped whole, and later lines are still read.
            continue;
        }
        line = Trim(line);
        // A comment must start the trimmed line. A ';' after a value stays part of the value.
        if (line.empty() || line.front() == '#' || line.front() == ';') {
            continue;
        }
        if (line.front() == '[') {
            if (line.back() != ']') {
                note({lineNumber, "a section header without its closing ]"});
                continue;
            }
            // The name is trimmed, so "[ form ]" names form. "[]" gives a section with an empty
            // name.
            contents.sections.push_back(
                {std::string(Trim(line.substr(1, line.size() - 2))), {}, lineNumber});
            continue;
        }
        // The split is at the first '=', so "a = b=c" has key a and value "b=c".
        const std::size_t equals = line.find('=');
        const std::string_view key =
            equals == std::string_view::npos ? std::string_view() : Trim(line.substr(0, equals));
        if (key.empty()) {
            note({lineNumber, "not a KEY = value line"});
            continue;
        }
        if (contents.sections.empty()) {
            note({lineNumber, "a key before the first section header"});
            continue;
        }
        // The value is trimmed before unquoting, so blanks inside the quotes survive.
        const std::string_view value = Unquote(Trim(line.substr(equals + 1)));
        // The limit counts characters, not bytes.
        if (CharacterCount(value) > kValueCharacterLimit) {
            note({lineNumber, "a value longer than 1000 characters"});
            continue;
        }
        contents.sections.back().entries.push_back(
            {std::string(key), std::string(value), lineNumber});
    }
    // Reported only when no earlier problem was noted.
    if (!first && contents.sections.empty()) {
        note({1, "no section header such as [form]"});
    }
    return first;
}

std::optional<Problem> Read(const std::filesystem::path& file, Contents& contents) {
    contents.sections.clear();
    std::error_code error;
    // The error_code overload does not throw. On error it returns false, and opening the file then
    // reports the cause.
    if (std::filesystem::is_directory(file, error)) {
        return Problem{0, "a folder, not a file"};
    }
    // errno is cleared so that a stale value is not reported. A failed open that sets no errno
    // gives "unknown error".
    errno = 0;
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        const int cause = errno;
        return Problem{0, std::string("cannot be read: ") +
                              (cause != 0 ? std::strerror(cause) : "unknown error")};
    }
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // Reaching end of file sets eof and fail; only bad() means a read error.
    if (stream.bad()) {
        return Problem{0, "cannot be read"};
    }
    return Parse(bytes, contents);
}

std::optional<Problem> Check(const std::filesystem::path& file, std::string_view section,
                             const std::vector<std::string_view>& knownKeys) {
    Contents contents;
    if (auto problem = Read(file, contents)) {
        return problem;
    }
    for (const Section& found : contents.sections) {
        // Unlike SameName, the section name and the keys are compared exactly. A repeated section
        // or key is not reported here.
        if (found.name != section) {
            if (!found.entries.empty()) {
                const Entry& entry = found.entries.front();
                return Problem{entry.line, "key " + entry.key + " outside the [" +
                                               std::string(section) + "] section"};
            }
            continue;
        }
        for (const Entry& entry : found.entries) {
            if (std::find(knownKeys.begin(), knownKeys.end(), entry.key) == knownKeys.end()) {
                return Problem{entry.line, "unknown key " + entry.key};
            }
        }
    }
    return std::nullopt;
}

std::string Format(const Contents& contents) {
    std::string text;
    for (const Section& section : contents.sections) {
        // Sections after the first are preceded by a blank line.
        if (!text.empty()) {
            text += '\n';
        }
        text += '[' + section.name + "]\n";
        for (const Entry& entry : section.entries) {
            std::string value = entry.value;
            // Each value must stay on one line, or reading it back would split it.
            std::replace(value.begin(), value.end(), '\n', ' ');
            std::replace(value.begin(), value.end(), '\r', ' ');
            text += entry.key + " = ";
            text += NeedsQuotes(value) ? '"' + value + '"' : value;
            text += '\n';
        }
    }
    return text;
}

bool Write(const std::filesystem::path& file, const Contents& contents) {
    const std::string text = Format(contents);
    // trunc empties the file before the write. The fail check after close covers both the write
    // and the final flush.
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    if (!stream) {
        return false;
    }
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    stream.close();
    return !stream.fail();
}

bool SameName(std::string_view a, std::string_view b) {
    return SameIgnoringAsciiCase(a, b);
}

// With duplicate names, the first in file order is returned.
const Section* FindSection(const Contents& contents, std::string_view name) {
    for (const Section& section : contents.sections) {
        if (SameName(section.name, name)) {
            return &section;
        }
    }
    return nullptr;
}

const Entry* FindEntry(const Section& section, std::string_view key) {
    for (const Entry& entry : section.entries) {
        if (SameName(entry.key, key)) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace utf8_profile
