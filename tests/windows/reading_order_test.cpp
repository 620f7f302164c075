// The mixed Persian and Latin lines of the templates, laid out by the system's own
// bidirectional algorithm (Uniscribe) in a left-to-right line, as its static controls and
// title bars lay them out: their words stand in the order the Linux test expects of Qt.
#include <gtest/gtest.h>
#include <usp10.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/mixed_lines.h"

namespace {

using mixed_lines::MixedLine;

bool IsDirectionControl(wchar_t c) {
    return c == L'\u200E' || c == L'\u200F' || (c >= L'\u202A' && c <= L'\u202E') ||
           (c >= L'\u2066' && c <= L'\u2069');
}

std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8.data(), size,
                        nullptr, nullptr);
    return utf8;
}

struct Word {
    int start;
    int length;
    int position = 0;  // the visual place of its first shown character
};

// The words from left to right; a bracket at an odd level (right to left) is shown mirrored.
std::vector<std::string> WordsLeftToRight(const std::wstring& text) {
    const int length = static_cast<int>(text.size());
    std::vector<SCRIPT_ITEM> items(static_cast<std::size_t>(length) + 1);
    SCRIPT_CONTROL control{};
    SCRIPT_STATE state{};  // base level 0: left to right
    int count = 0;
    EXPECT_EQ(ScriptItemize(text.c_str(), length, static_cast<int>(items.size()), &control, &state,
                            items.data(), &count),
              S_OK);
    std::vector<BYTE> levels(static_cast<std::size_t>(count));
    for (int item = 0; item < count; ++item) {
        levels[static_cast<std::size_t>(item)] = static_cast<BYTE>(items[item].a.s.uBidiLevel);
    }
    std::vector<int> visualToLogical(static_cast<std::size_t>(count));
    EXPECT_EQ(ScriptLayout(count, levels.data(), visualToLogical.data(), nullptr), S_OK);

    // Each character's visual place and level.
    std::vector<int> place(static_cast<std::size_t>(length));
    std::vector<int> level(static_cast<std::size_t>(length));
    int next = 0;
    for (int visual = 0; visual < count; ++visual) {
        const int item = visualToLogical[static_cast<std::size_t>(visual)];
        const int first = items[item].iCharPos;
        const int end = items[item + 1].iCharPos;
        const bool reversed = (levels[static_cast<std::size_t>(item)] & 1) != 0;
        for (int offset = 0; offset < end - first; ++offset) {
            const int at = reversed ? end - 1 - offset : first + offset;
            place[static_cast<std::size_t>(at)] = next++;
            level[static_cast<std::size_t>(at)] = levels[static_cast<std::size_t>(item)];
        }
    }

    std::vector<Word> words;
    for (int at = 0; at < length;) {
        if (text[at] == L' ' || IsDirectionControl(text[at])) {
            ++at;
            continue;
        }
        int end = at;
        while (end < length && text[end] != L' ') {
            ++end;
        }
        Word word{at, end - at};
        word.position = length;
        for (int inside = at; inside < end; ++inside) {
            if (!IsDirectionControl(text[inside])) {
                word.position = std::min(word.position, place[static_cast<std::size_t>(inside)]);
            }
        }
        words.push_back(word);
        at = end;
    }
    std::sort(words.begin(), words.end(),
              [](const Word& a, const Word& b) { return a.position < b.position; });

    std::vector<std::string> shown;
    for (const Word& word : words) {
        std::wstring written;
        bool mirrored = false;
        for (int at = word.start; at < word.start + word.length; ++at) {
            if (!IsDirectionControl(text[at])) {
                written += text[at];
                mirrored = (level[static_cast<std::size_t>(at)] & 1) != 0;
            }
        }
        if (written == L"(" || written == L")") {
            written = (written == L"(") != mirrored ? L"(" : L")";
        }
        shown.push_back(Utf8(written));
    }
    return shown;
}

class MixedLineOrder : public testing::TestWithParam<MixedLine> {};

TEST_P(MixedLineOrder, ReadsInPersianOrder) {
    EXPECT_EQ(WordsLeftToRight(GetParam().text), GetParam().leftToRight);
}

INSTANTIATE_TEST_SUITE_P(Lines, MixedLineOrder, testing::ValuesIn(mixed_lines::MixedLines()),
                         [](const testing::TestParamInfo<MixedLine>& info) {
                             return std::string(info.param.name);
                         });

// The judge itself: without its marks the title reads as it did before, both brackets alike.
TEST(MixedLineJudge, SeesTheTitleOutOfOrderWithoutItsMarks) {
    std::wstring bare;
    for (const wchar_t* at = kMainFormTemplate.title; *at != L'\0'; ++at) {
        if (!IsDirectionControl(*at)) {
            bare += *at;
        }
    }
    EXPECT_EQ(WordsLeftToRight(bare),
              (std::vector<std::string>{"(", "razadi", "vozida", "durivov", "(", "دستمزد", "و",
                                        "حقوق", "مجازی", "حساب", "ماشین"}));
}

}  // namespace
