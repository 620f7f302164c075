// The month file's model: one reading, one set of rules, in time linear in the file's size.
#include "platform/month_model.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "platform/safe_file.h"

namespace month_model {
namespace {

// A key in one letter case, so that keys written in any case meet in one table.
std::string Folded(std::string_view name) {
    // Lowers only the ASCII letters A to Z. Bytes of multibyte UTF-8 characters are 0x80 or above
    // and pass through unchanged, so "Name" and "NAME" share one table slot, but non-ASCII letters
    // must match exactly.
    std::string folded(name);
    std::transform(folded.begin(), folded.end(), folded.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return folded;
}

}  // namespace

// Walks the bytes, advancing one for an ASCII digit and two for a Persian or Arabic-Indic digit.
// Any other byte, or a lead byte with nothing after it, returns false. For example, "1۲" is 31 DB
// B2: index goes 0 to 1 to 3, and the result is true.
bool IsDigitsText(std::string_view text) {
    // The Persian digits are U+06F0 to U+06F9 (DB B0 to DB B9), the Arabic-Indic ones U+0660
    // to U+0669 (D9 A0 to D9 A9).
    for (std::size_t index = 0; index < text.size();) {
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
        if (byte(index) >= '0' && byte(index) <= '9') {
            ++index;
        } else if (index + 1 < text.size() &&
                   ((byte(index) == 0xDB && byte(index + 1) >= 0xB0 && byte(index + 1) <= 0xB9) ||
                    (byte(index) == 0xD9 && byte(index + 1) >= 0xA0 && byte(index + 1) <= 0xA9))) {
            index += 2;
        } else {
            return false;
        }
    }
    return true;
}

std::optional<utf8_profile::Problem> Parse(std::string_view bytes, std::string_view section,
                                           const std::vector<Key>& keys, Month& month) {
    month.values.clear();
    utf8_profile::Contents contents;
    // The profile reader keeps reading past its first problem, so contents still holds every line
    // it could read. That problem only starts the race for the lowest line.
    std::optional<utf8_profile::Problem> first = utf8_profile::Parse(bytes, contents);
    const auto note = [&first](utf8_profile::Problem problem) {
        if (!first || problem.line < first->line) {
            first = std::move(problem);
        }
    };
    std::unordered_map<std::string, std::size_t> keyIndex;
    for (std::size_t index = 0; index < keys.size(); ++index) {
        // If two keys fold to the same name, emplace keeps the first one's index.
        keyIndex.emplace(Folded(keys[index].name), index);
    }
    // The line each key was first given on.
    std::vector<int> givenOn(keys.size(), 0);
    std::string sectionHeader = "[";
    sectionHeader.append(section).append("]");
    int sectionLine = 0;
    // Sections arrive in file order. A section with another name counts only if it holds entries,
    // and then only its first entry is reported. An empty one is let pass.
    for (const utf8_profile::Section& found : contents.sections) {
        if (!utf8_profile::SameName(found.name, section)) {
            if (!found.entries.empty()) {
                const utf8_profile::Entry& entry = found.entries.front();
                note({entry.line,
                      "key " + entry.key + " outside the " + sectionHeader + " section"});
            }
            continue;
        }
        // A repeated section is reported at its header, and none of its entries are read.
        if (sectionLine != 0) {
            note({found.line, "a second " + sectionHeader + " section (the first is on line " +
                                  std::to_string(sectionLine) + ")"});
            continue;
        }
        sectionLine = found.line;
        for (const utf8_profile::Entry& entry : found.entries) {
            // Only the first problem by line is told; later lines need no words.
            if (first && first->line <= entry.line) {
                // Entries come in rising line order, so none after this point could win over the
                // problem already held.
                break;
            }
            const auto known = keyIndex.find(Folded(entry.key));
            if (known == keyIndex.end()) {
                note({entry.line, "unknown key " + entry.key});
                continue;
            }
            const std::size_t index = known->second;
            // The first occurrence stays in values; the repeat is reported with both line numbers.
            if (givenOn[index] != 0) {
                note({entry.line, "key " + entry.key + " given twice, on lines " +
                                      std::to_string(givenOn[index]) + " and " +
                                      std::to_string(entry.line)});
                continue;
            }
            // The line is recorded before the kind check, so a later repeat of a key whose value
            // failed is still seen as a repeat.
            givenOn[index] = entry.line;
            if (keys[index].kind == ValueKind::Digits && !IsDigitsText(entry.value)) {
                note({entry.line, "key " + entry.key + " takes digits only"});
                continue;
            }
            month.values.push_back({index, entry.value, entry.line});
        }
    }
    if (first) {
        // Any problem empties values, so a caller gets either the whole file or nothing.
        month.values.clear();
    }
    return first;
}

std::optional<utf8_profile::Problem> Read(const std::filesystem::path& file,
                                          std::string_view section, const std::vector<Key>& keys,
                                          Month& month) {
    month.values.clear();
    std::string bytes;
    if (auto failure = safe_file::ReadRegularFile(file, kLargestFile, bytes)) {
        return utf8_profile::Problem{0, safe_file::Describe(*failure)};
    }
    return Parse(bytes, section, keys, month);
}

std::string Format(std::string_view section,
                   const std::vector<std::pair<std::string, std::string>>& values) {
    utf8_profile::Contents contents;
    contents.sections.push_back({std::string(section), {}});
    for (const auto& [key, text] : values) {
        contents.sections.back().entries.push_back({key, text, 0});
    }
    return utf8_profile::Format(contents);
}

}  // namespace month_model
