// Profile (INI) files kept in UTF-8: the reader and writer behind the layer's profile calls,
// in standard C++ alone so that every build of the program reads the same files the same way.
// It knows nothing of windows or of the program's keys; callers decide which keys they accept.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_codec.h"

namespace utf8_profile {

// Values longer than this many characters are refused, so that a damaged file cannot fill a
// field with megabytes.
inline constexpr std::size_t kValueCharacterLimit = 1000;

struct Entry {
    std::string key;    // as written, without surrounding blanks
    std::string value;  // without surrounding blanks and without one pair of enclosing quotes
    int line = 0;
};

struct Section {
    std::string name;
    std::vector<Entry> entries;
    int line = 0;  // of its header
};

struct Contents {
    std::vector<Section> sections;
};

// What is wrong with a file: the line it is on (counted from 1; 0 means the file as a whole)
// and a short English reason.
struct Problem {
    int line = 0;
    std::string reason;
};

// Reads the lines it understands into contents and reports the first line it does not: a
// line that is neither a section header, a comment, a blank line nor KEY = value, a value
// over the limit, bytes that are not UTF-8, a NUL byte, or a file without any section.
std::optional<Problem> Parse(std::string_view bytes, Contents& contents);

// Parse over a file's bytes; a file that cannot be read is a problem of line 0.
std::optional<Problem> Read(const std::filesystem::path& file, Contents& contents);

// Read, then every key of the file must stand in the named section and be one of knownKeys
// (compared exactly).
std::optional<Problem> Check(const std::filesystem::path& file, std::string_view section,
                             const std::vector<std::string_view>& knownKeys);

// The file's text: each section's header and its KEY = value lines. Values that would lose
// blanks or quotes when read back are written in quotes; line breaks become blanks.
std::string Format(const Contents& contents);

// Writes the text of contents to the file, replacing it. Returns false if it cannot.
bool Write(const std::filesystem::path& file, const Contents& contents);

// Whether two section or key names are the same, ASCII letters compared without case.
bool SameName(std::string_view a, std::string_view b);

// The entry or section of that name (ASCII letters compared without case, as profile
// calls do), or nullptr.
const Section* FindSection(const Contents& contents, std::string_view name);
const Entry* FindEntry(const Section& section, std::string_view key);

// The text codec's UTF-8 and file name conversions, named in this namespace too, where the
// profile calls and the program's files look for them.
using ::PathFromWide;
using ::Utf8FromWide;
using ::WideFromPath;
using ::WideFromPathBytes;
using ::WideFromUtf8;

}  // namespace utf8_profile
