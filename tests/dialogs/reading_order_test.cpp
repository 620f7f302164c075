// Lines that mix Persian with Latin words or brackets, laid out by Qt's bidirectional algorithm
// as the dialogs lay them out (one line, left-to-right base): their words must stand in Persian
// reading order, each bracket facing the words it encloses.
#include <gtest/gtest.h>

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "resources/templates.h"
#include "tests/support/mixed_lines.h"

namespace {

using mixed_lines::MixedLine;
using mixed_lines::MixedLines;

bool IsDirectionControl(char16_t c) {
    return c == u'\u200E' || c == u'\u200F' || (c >= u'\u202A' && c <= u'\u202E') ||
           (c >= u'\u2066' && c <= u'\u2069');
}

QString Visible(const QString& text) {
    QString visible;
    for (QChar c : text) {
        if (!IsDirectionControl(c.unicode())) {
            visible.append(c);
        }
    }
    return visible;
}

struct Word {
    int start;
    int length;
    double centre = 0;
};

// The line's blank-separated words from left to right as they are shown. A bracket is
// written as the glyph it shows: a bracket inside a right-to-left run is drawn mirrored.
std::vector<std::string> WordsLeftToRight(const QString& text) {
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("FreeFarsi"), QStringLiteral("Noto Sans Arabic")});
    font.setPixelSize(13);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    EXPECT_TRUE(line.isValid());

    std::vector<Word> words;
    for (int at = 0; at < text.size();) {
        if (text[at] == u' ' || IsDirectionControl(text[at].unicode())) {
            ++at;
            continue;
        }
        int end = at;
        while (end < text.size() && text[end] != u' ') {
            ++end;
        }
        words.push_back({at, end - at});
        at = end;
    }
    for (Word& word : words) {
        double left = 1e9;
        double right = -1e9;
        // Character by character, leaving out the invisible ones, whose empty glyphs may
        // stand anywhere.
        for (int at = word.start; at < word.start + word.length; ++at) {
            if (IsDirectionControl(text[at].unicode()) || text[at] == u'\u200C') {
                continue;
            }
            for (const QGlyphRun& run : layout.glyphRuns(at, 1)) {
                const QRectF box = run.boundingRect();
                left = std::min(left, box.left());
                right = std::max(right, box.right());
            }
        }
        EXPECT_LT(left, right) << "no glyphs for word at " << word.start;
        word.centre = (left + right) / 2;
    }
    std::sort(words.begin(), words.end(),
              [](const Word& a, const Word& b) { return a.centre < b.centre; });

    std::vector<std::string> shown;
    for (const Word& word : words) {
        QString written = Visible(text.mid(word.start, word.length));
        if (written == QStringLiteral("(") || written == QStringLiteral(")")) {
            int bracket = word.start;
            while (IsDirectionControl(text[bracket].unicode())) {
                ++bracket;
            }
            const QList<QGlyphRun> runs = layout.glyphRuns(bracket, 1);
            EXPECT_EQ(runs.size(), 1);
            const QRawFont raw = runs.front().rawFont();
            const quint32 drawn = runs.front().glyphIndexes().value(0);
            const bool opening = raw.glyphIndexesForString(QStringLiteral("(")).value(0) == drawn;
            const bool closing = raw.glyphIndexesForString(QStringLiteral(")")).value(0) == drawn;
            EXPECT_NE(opening, closing) << "bracket glyph not recognised";
            written = opening ? QStringLiteral("(") : QStringLiteral(")");
        }
        shown.push_back(written.toStdString());
    }
    return shown;
}

class MixedLineOrder : public testing::TestWithParam<MixedLine> {};

TEST_P(MixedLineOrder, ReadsInPersianOrder) {
    const QString text = QString::fromWCharArray(GetParam().text);
    EXPECT_EQ(WordsLeftToRight(text), GetParam().leftToRight);
}

TEST_P(MixedLineOrder, ShowsOnlyItsOwnCharacters) {
    const QString text = QString::fromWCharArray(GetParam().text);
    EXPECT_EQ(Visible(text).toStdString(), GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(Lines, MixedLineOrder, testing::ValuesIn(MixedLines()),
                         [](const testing::TestParamInfo<MixedLine>& info) {
                             return std::string(info.param.name);
                         });

// The judge itself: without its marks the title reads as it did before, both brackets alike.
TEST(MixedLineJudge, SeesTheTitleOutOfOrderWithoutItsMarks) {
    const QString bare = Visible(QString::fromWCharArray(kMainFormTemplate.title));
    EXPECT_EQ(WordsLeftToRight(bare),
              (std::vector<std::string>{"(", "razadi", "vozida", "durivov", "(", "دستمزد", "و",
                                        "حقوق", "مجازی", "حساب", "ماشین"}));
}

}  // namespace
