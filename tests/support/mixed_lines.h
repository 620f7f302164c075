// Lines of the templates that mix Persian with Latin words or brackets, with the order in
// which their words stand, left to right, in a left-to-right line; shared by the Linux test
// (Qt's bidirectional algorithm) and the Windows one (the system's).
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "resources/templates.h"

namespace mixed_lines {

// Each row is one template line run through the bidirectional algorithm; visible and leftToRight
// are what a test compares that algorithm's output against.
struct MixedLine {
    const char* name;
    const wchar_t* text;                   // as the program holds it, direction marks included
    const char* visible;                   // its characters without the marks
    // Brackets and the colon count as words of their own. For example, in the title row the Latin
    // words keep their own order between the brackets, while the Persian words run reversed
    // relative to how they stand in visible.
    std::vector<std::string> leftToRight;  // the words as a reader sees them, left to right
};

// gtest uses this overload to name a failing row by its name instead of printing every field.
inline void PrintTo(const MixedLine& line, std::ostream* out) {
    *out << line.name;
}

// Finds a help line by its vertical position alone. The first static control at that y wins, so
// two lines sharing a y would make the later one unreachable.
inline const wchar_t* HelpLine(int top) {
    for (std::size_t i = 0; i < kHelpTemplate.controlCount; ++i) {
        // Only static controls are considered, so a button at the same y, such as the exit button
        // row's neighbour, is never taken for the line.
        if (kHelpTemplate.controls[i].controlClass == ControlClass::Static &&
            kHelpTemplate.controls[i].y == top) {
            return kHelpTemplate.controls[i].text;
        }
    }
    // An empty text rather than null, so a row whose line has moved still holds a valid pointer.
    return L"";
}

// Both coordinates must match exactly. For example, (142, 236) picks the insurance percent label;
// a label moved by one unit yields the empty text.
inline const wchar_t* MainFormLabel(int x, int y) {
    for (std::size_t i = 0; i < kMainFormTemplate.controlCount; ++i) {
        const DialogControl& control = kMainFormTemplate.controls[i];
        if (control.controlClass == ControlClass::Static && control.x == x && control.y == y) {
            return control.text;
        }
    }
    return L"";
}

// This is a function rather than a constant table because its rows hold vectors and texts looked
// up from the templates at run time.
inline std::vector<MixedLine> MixedLines() {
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

}  // namespace mixed_lines
