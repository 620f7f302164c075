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

namespace {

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

struct MixedLine {
    const char* name;
    const wchar_t* text;                   // as the program holds it, direction marks included
    const char* visible;                   // its characters without the marks
    std::vector<std::string> leftToRight;  // the words as a reader sees them, left to right
};

void PrintTo(const MixedLine& line, std::ostream* out) {
    *out << line.name;
}

const wchar_t* HelpLine(int top) {
    for (std::size_t i = 0; i < kHelpTemplate.controlCount; ++i) {
        if (kHelpTemplate.controls[i].controlClass == ControlClass::Static &&
            kHelpTemplate.controls[i].y == top) {
            return kHelpTemplate.controls[i].text;
        }
    }
    return L"";
}

const wchar_t* MainFormLabel(int x, int y) {
    for (std::size_t i = 0; i < kMainFormTemplate.controlCount; ++i) {
        const DialogControl& control = kMainFormTemplate.controls[i];
        if (control.controlClass == ControlClass::Static && control.x == x && control.y == y) {
            return control.text;
        }
    }
    return L"";
}

std::vector<MixedLine> MixedLines() {
    return {
        {"MainFormTitle",
         kMainFormTemplate.title,
         "( razadi vozida durivov ( ماشین حساب مجازی حقوق و دستمزد  ",
         {"(", "razadi", "vozida", "durivov", ")", "دستمزد", "و", "حقوق", "مجازی", "حساب",
          "ماشین"}},
        {"InsurancePercentLabel", MainFormLabel(142, 236), ": بـیــمه %", {":", "%", "بـیــمه"}},
        {"HelpHeading",
         HelpLine(10),
         " : ( راهــنــمــایـی نــرم افــزار razadi vozida durivov ( مـاشـیـن حـسـاب مــجــازی "
         "حـقـوق و دسـتـمـزد",
         {":", "(", "دسـتـمـزد", "و", "حـقـوق", "مــجــازی", "حـسـاب", "مـاشـیـن", ")", "razadi",
          "vozida", "durivov", "افــزار", "نــرم", "راهــنــمــایـی"}},
        {"HelpExitButtonLine",
         HelpLine(155),
         "دکمه ( خـــــــــــــــــروج ) برای خــارج شدن و یا انـصـراف از خــروج برنامه کاربردی "
         "razadi می باشد",
         {"باشد", "می", "razadi", "کاربردی", "برنامه", "خــروج", "از", "انـصـراف", "یا", "و", "شدن",
          "خــارج", "برای", "(", "خـــــــــــــــــروج", ")", "دکمه"}},
        {"HelpSaveKeyLine",
         HelpLine(175),
         "کلید ( Ctrl+S ) برای ذخیره کادرهای فرم در پرونده ماه می\u200Cباشد",
         {"می\u200Cباشد", "ماه", "پرونده", "در", "فرم", "کادرهای", "ذخیره", "برای", "(", "Ctrl+S",
          ")", "کلید"}},
        {"HelpOpenKeyLine",
         HelpLine(185),
         "کلید ( Ctrl+O ) برای باز کردن پرونده ماه و پر کردن کادرهای فرم از آن می\u200Cباشد",
         {"می\u200Cباشد", "آن", "از", "فرم", "کادرهای", "کردن", "پر", "و", "ماه", "پرونده", "کردن",
          "باز", "برای", "(", "Ctrl+O", ")", "کلید"}},
        {"HelpCommandLineLine",
         HelpLine(195),
         "فرمان ( zeveruv mehr.zeveruv ) برای باز کردن برنامه با فرم پر شده از پرونده ماه "
         "می\u200Cباشد",
         {"می\u200Cباشد", "ماه", "پرونده", "از", "شده", "پر", "فرم", "با", "برنامه", "کردن", "باز",
          "برای", "(", "zeveruv", "mehr.zeveruv", ")", "فرمان"}},
        {"HelpPrintLine",
         HelpLine(205),
         "فرمان ( zeveruv --print mehr.zeveruv --output mehr.pdf ) برای نوشتن فیش حقوق بدون "
         "پنجره می\u200Cباشد",
         {"می\u200Cباشد", "پنجره", "بدون", "حقوق", "فیش", "نوشتن", "برای", "(", "zeveruv",
          "--print", "mehr.zeveruv", "--output", "mehr.pdf", ")", "فرمان"}},
    };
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
