// Profile (INI) files in UTF-8: parsing with line numbers, formatting, and the wide-string
// conversions the profile calls need. Standard C++ only.
#include "platform/profile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace utf8_profile {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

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

// Decodes one UTF-8 sequence at text[index], strictly (no overlong forms, no surrogates,
// nothing above U+10FFFF). Returns the number of bytes, or 0 if they are not UTF-8.
std::size_t DecodeUtf8(std::string_view text, std::size_t index, char32_t& code) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char first = byte(index);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (first < 0x80) {
        code = first;
        return 1;
    } else if ((first & 0xE0) == 0xC0) {
        length = 2;
        code = first & 0x1F;
        minimum = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3;
        code = first & 0x0F;
        minimum = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4;
        code = first & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (index + length > text.size()) {
        return 0;
    }
    for (std::size_t next = 1; next < length; ++next) {
        const unsigned char continuation = byte(index + next);
        if ((continuation & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (continuation & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return length;
}

// The number of characters of a valid UTF-8 text.
std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::optional<Problem> CheckLineBytes(std::string_view line, int lineNumber) {
    for (std::size_t index = 0; index < line.size();) {
        if (line[index] == '\0') {
            return Problem{lineNumber, "a NUL byte"};
        }
        char32_t code = 0;
        const std::size_t length = DecodeUtf8(line, index, code);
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
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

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
        return Problem{1, "the file is empty"};
    }
    // A byte order mark some editors put first is not part of the text.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    std::optional<Problem> first;
    const auto note = [&first](Problem problem) {
        if (!first) {
            first = std::move(problem);
        }
    };
    int lineNumber = 0;
    while (!bytes.empty() || lineNumber == 0) {
        ++lineNumber;
        // A line ends with LF, CR LF or a CR alone.
        const std::size_t end = bytes.find_first_of("\r\n");
        std::string_view line = bytes.substr(0, end);
        std::size_t ending = end == std::string_view::npos ? 0 : 1;
        if (ending == 1 && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') {
            ending = 2;
        }
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + ending);
        if (auto problem = CheckLineBytes(line, lineNumber)) {
            note(std::move(*problem));
            continue;
        }
        line = Trim(line);
        if (line.empty() || line.front() == '#' || line.front() == ';') {
            continue;
        }
        if (line.front() == '[') {
            if (line.back() != ']') {
                note({lineNumber, "a section header without its closing ]"});
                continue;
            }
            contents.sections.push_back(
                {std::string(Trim(line.substr(1, line.size() - 2))), {}, lineNumber});
            continue;
        }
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
        const std::string_view value = Unquote(Trim(line.substr(equals + 1)));
        if (CharacterCount(value) > kValueCharacterLimit) {
            note({lineNumber, "a value longer than 1000 characters"});
            continue;
        }
        contents.sections.back().entries.push_back(
            {std::string(key), std::string(value), lineNumber});
    }
    if (!first && contents.sections.empty()) {
        note({1, "no section header such as [form]"});
    }
    return first;
}

std::optional<Problem> Read(const std::filesystem::path& file, Contents& contents) {
    contents.sections.clear();
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        return Problem{0, "a folder, not a file"};
    }
    errno = 0;
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        const int cause = errno;
        return Problem{0, std::string("cannot be read: ") +
                              (cause != 0 ? std::strerror(cause) : "unknown error")};
    }
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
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
        if (!text.empty()) {
            text += '\n';
        }
        text += '[' + section.name + "]\n";
        for (const Entry& entry : section.entries) {
            std::string value = entry.value;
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

std::string Utf8FromWide(std::wstring_view wide) {
    std::string out;
    out.reserve(wide.size());
    for (std::size_t index = 0; index < wide.size(); ++index) {
        char32_t code = static_cast<char32_t>(wide[index]);
        if constexpr (sizeof(wchar_t) == 2) {
            code &= 0xFFFF;
            if (code >= 0xD800 && code <= 0xDBFF && index + 1 < wide.size()) {
                const char32_t low = static_cast<char32_t>(wide[index + 1]) & 0xFFFF;
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    ++index;
                }
            }
        }
        if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            code = kReplacement;
        }
        AppendUtf8(out, code);
    }
    return out;
}

std::wstring WideFromUtf8(std::string_view utf8) {
    std::wstring out;
    out.reserve(utf8.size());
    for (std::size_t index = 0; index < utf8.size();) {
        char32_t code = 0;
        std::size_t length = DecodeUtf8(utf8, index, code);
        if (length == 0) {
            code = kReplacement;
            length = 1;
        }
        index += length;
        if (sizeof(wchar_t) == 2 && code >= 0x10000) {
            code -= 0x10000;
            out += static_cast<wchar_t>(0xD800 + (code >> 10));
            out += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
        } else {
            out += static_cast<wchar_t>(code);
        }
    }
    return out;
}

std::filesystem::path PathFromWide(std::wstring_view wide) {
#ifdef _WIN32
    return std::filesystem::path(std::wstring(wide));
#else
    std::string bytes;
    std::size_t start = 0;
    for (std::size_t index = 0; index <= wide.size(); ++index) {
        const bool escaped = index < wide.size() && static_cast<char32_t>(wide[index]) >= 0xDC80 &&
                             static_cast<char32_t>(wide[index]) <= 0xDCFF;
        if (escaped || index == wide.size()) {
            bytes += Utf8FromWide(wide.substr(start, index - start));
            if (escaped) {
                bytes += static_cast<char>(static_cast<char32_t>(wide[index]) - 0xDC00);
            }
            start = index + 1;
        }
    }
    return std::filesystem::path(bytes);
#endif
}

std::wstring WideFromPath(const std::filesystem::path& path) {
#ifdef _WIN32
    return path.wstring();
#else
    return WideFromPathBytes(path.string());
#endif
}

std::wstring WideFromPathBytes(std::string_view bytes) {
    std::wstring out;
    out.reserve(bytes.size());
    for (std::size_t index = 0; index < bytes.size();) {
        char32_t code = 0;
        const std::size_t length = DecodeUtf8(bytes, index, code);
        if (length == 0) {
            out += static_cast<wchar_t>(0xDC00 + static_cast<unsigned char>(bytes[index]));
            ++index;
            continue;
        }
        out += WideFromUtf8(bytes.substr(index, length));
        index += length;
    }
    return out;
}

}  // namespace utf8_profile
