// A month file read once into one model: every rule a month file must follow, checked on the
// whole file before anything uses it. The form, the check and the payslip command all take
// their texts from this model. Standard C++ only; it knows nothing of windows or fields, only
// of the keys and kinds of value its caller names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile.h"

namespace month_model {

// A month file larger than this is refused before it is read.
inline constexpr std::uintmax_t kLargestFile = 1 << 20;

// What a key's field can hold: any text, or digits alone (0 to 9, the Persian digits and the
// Arabic-Indic digits), as a digits-only field takes them from the keyboard.
enum class ValueKind { Text, Digits };

struct Key {
    std::string name;
    ValueKind kind = ValueKind::Text;
};

// One value of the file: which of the caller's keys it belongs to, its UTF-8 text and its line.
struct Value {
    std::size_t key = 0;
    std::string text;
    int line = 0;
};

// The file's values in the order the file gives them; a key the file leaves out has none.
struct Month {
    std::vector<Value> values;
};

// Whether text is digits alone by the rule of ValueKind::Digits. An empty text is.
bool IsDigitsText(std::string_view text);

// Parses bytes and checks them against the rules: lines the profile reader understands, one
// section named section (compared without case) holding every key, each key one of keys
// (compared without case) and given once, each value one its key's kind allows. The first
// problem found by line is reported.
std::optional<utf8_profile::Problem> Parse(std::string_view bytes, std::string_view section,
                                           const std::vector<Key>& keys, Month& month);

// Reads a regular file of at most kLargestFile bytes, then Parse. A file that cannot be read
// is a problem of line 0 whose reason ends with the system's own words in parentheses.
std::optional<utf8_profile::Problem> Read(const std::filesystem::path& file,
                                          std::string_view section, const std::vector<Key>& keys,
                                          Month& month);

// The file's text for the values given as (key, text) pairs in the order given.
std::string Format(std::string_view section,
                   const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace month_model
