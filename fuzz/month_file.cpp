// Month files as the program reads and writes them: any bytes are either refused with a line
// inside the text, or read into keys and values that are UTF-8, within the length limit, and
// that read back the same after the file is written again. The same bytes, as a field's text,
// are saved and read back.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "platform/month_model.h"
#include "platform/profile.h"

namespace {

using fuzz_checks::Require;

// Lines end with LF, CR LF or a CR alone.
int LineCount(std::string_view bytes) {
    int count = 1;
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        const bool crLf =
            bytes[index] == '\r' && index + 1 < bytes.size() && bytes[index + 1] == '\n';
        count += (bytes[index] == '\n' || bytes[index] == '\r') && !crLf ? 1 : 0;
    }
    return count;
}

// The bytes as the text of a field being saved: whatever a field holds is written so that it
// reads back, line breaks as blanks, and the text is kept up to the limit.
void SavedFieldReadsBack(std::string_view bytes) {
    std::wstring wide = utf8_profile::WideFromUtf8(bytes);
    // The save passes the field's text as a terminated string.
    wide.resize(std::min({wide.find(L'\0'), wide.size(), utf8_profile::kValueCharacterLimit}));
    const std::string value = utf8_profile::Utf8FromWide(wide);
    const utf8_profile::Contents contents{{{"form", {{"IDC_EMPLOYEE_NAME", value, 0}}}}};
    const std::string written = utf8_profile::Format(contents);
    utf8_profile::Contents again;
    const auto problem = utf8_profile::Parse(written, again);
    Require(!problem, "a saved field reads without a problem", written);
    Require(again.sections.size() == 1 && again.sections[0].entries.size() == 1,
            "a saved field reads back as one key", written);
    std::string expected = value;
    std::replace(expected.begin(), expected.end(), '\r', ' ');
    std::replace(expected.begin(), expected.end(), '\n', ' ');
    Require(again.sections[0].entries[0].value == expected, "a saved field keeps its text",
            expected);
}

// The month's rules over the same bytes: a problem names a line of the text; otherwise each
// key comes once and a digits-only key holds digits.
void MonthRulesHold(std::string_view bytes) {
    const std::vector<month_model::Key> keys = {
        {"IDC_EMPLOYEE_NAME", month_model::ValueKind::Text},
        {"IDC_DAILY_WAGE", month_model::ValueKind::Digits},
        {"IDC_WORKED_1", month_model::ValueKind::Text},
    };
    month_model::Month month;
    if (const auto problem = month_model::Parse(bytes, "form", keys, month)) {
        Require(problem->line >= 1 && problem->line <= LineCount(bytes),
                "a month's problem names a line of the text", problem->reason);
        Require(month.values.empty(), "a refused month gives no values");
        return;
    }
    std::vector<bool> seen(keys.size(), false);
    for (const month_model::Value& value : month.values) {
        Require(value.key < keys.size() && !seen[value.key], "each key comes once");
        seen[value.key] = true;
        Require(keys[value.key].kind != month_model::ValueKind::Digits ||
                    month_model::IsDigitsText(value.text),
                "a digits-only key holds digits", value.text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    SavedFieldReadsBack(bytes);
    MonthRulesHold(bytes);
    utf8_profile::Contents contents;
    const auto problem = utf8_profile::Parse(bytes, contents);
    if (problem) {
        Require(problem->line >= 1 && problem->line <= LineCount(bytes),
                "a problem names a line of the text", problem->reason);
        Require(!problem->reason.empty(), "a problem has a reason");
        return 0;
    }

    for (const utf8_profile::Section& section : contents.sections) {
        for (const utf8_profile::Entry& entry : section.entries) {
            Require(!entry.key.empty(), "a key is never empty", entry.key);
            // UTF-8 survives the trip through wide strings unchanged.
            Require(
                utf8_profile::Utf8FromWide(utf8_profile::WideFromUtf8(entry.value)) == entry.value,
                "a value is UTF-8", entry.value);
            Require(utf8_profile::WideFromUtf8(entry.value).size() <=
                        utf8_profile::kValueCharacterLimit,
                    "a value keeps to the limit", entry.value);
        }
    }

    // What is written reads back as the same sections, keys and values; a carriage return
    // inside a value is the one thing a line cannot hold, and is written as a blank.
    const std::string written = utf8_profile::Format(contents);
    utf8_profile::Contents again;
    const auto problemAgain = utf8_profile::Parse(written, again);
    Require(!problemAgain, "a written file reads without a problem", written);
    Require(again.sections.size() == contents.sections.size(), "the sections read back", written);
    for (std::size_t index = 0; index < contents.sections.size(); ++index) {
        const utf8_profile::Section& before = contents.sections[index];
        const utf8_profile::Section& after = again.sections[index];
        Require(before.name == after.name, "a section name reads back", before.name);
        Require(before.entries.size() == after.entries.size(), "the keys read back", written);
        for (std::size_t entry = 0; entry < before.entries.size(); ++entry) {
            std::string value = before.entries[entry].value;
            std::replace(value.begin(), value.end(), '\r', ' ');
            Require(before.entries[entry].key == after.entries[entry].key, "a key reads back",
                    before.entries[entry].key);
            Require(value == after.entries[entry].value, "a value reads back", value);
        }
    }
    return 0;
}
