// Profile (INI) files kept in UTF-8: the reader and writer behind the layer's profile calls,
// in standard C++ alone so that every build of the program reads the same files the same way.
// It knows nothing of windows or of the program's keys; callers decide which keys they accept.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Conversions between wide strings (UTF-16 or UTF-32, whichever wchar_t holds) and UTF-8.
// Unpaired surrogates become U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);
std::wstring WideFromUtf8(std::string_view utf8);

// A path given as a wide string, for the file system of the platform. On Linux a name is
// bytes: a lone surrogate U+DC80 to U+DCFF in the wide string stands for the byte 0x80 to 0xFF
// that was not UTF-8 (see WideFromPathBytes), and a backslash is part of a name.
std::filesystem::path PathFromWide(std::wstring_view wide);

// A file name's bytes as a wide string that PathFromWide turns back into the same bytes: UTF-8
// is decoded, and each byte that is not part of UTF-8 becomes the lone surrogate U+DC00 plus
// the byte.
std::wstring WideFromPathBytes(std::string_view bytes);

// A path of the platform as the wide string PathFromWide turns back into it.
std::wstring WideFromPath(const std::filesystem::path& path);

}  // namespace utf8_profile
