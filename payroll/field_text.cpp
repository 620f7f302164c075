// Reading typed numbers and writing figures for the form, the calculators and the payslip.
#include "payroll/field_text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

// The position of a "/" that acts as the decimal mark of the text's leading number, or npos.
// It must follow the whole-number digits of a decimal number that has no point yet and be
// followed by a digit: "8/30" has one, "8.3/0", "0x8/3", "/30" and "8/" have none. Only there
// can a "/" change what atof reads, so the rest of the text is left alone.
std::size_t SlashDecimalMark(const std::string& text) {
    std::size_t position = 0;
    while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position]))) {
        ++position;
    }
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        ++position;
    }
    const std::size_t digitsStart = position;
    while (position < text.size() && IsDigit(text[position])) {
        ++position;
    }
    const bool hexadecimal = position - digitsStart == 1 && text[digitsStart] == '0' &&
                             position < text.size() &&
                             (text[position] == 'x' || text[position] == 'X');
    if (position == digitsStart || hexadecimal || position + 1 >= text.size() ||
        text[position] != '/' || !IsDigit(text[position + 1])) {
        return std::string::npos;
    }
    return position;
}

// The figure written with the format, whole, however long it gets.
std::string Formatted(const char* format, double figure) {
    const int length = std::snprintf(nullptr, 0, format, figure);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, figure);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// A field shows a figure only when it is finite and its text fits the characters a field
// counts: "inf", "nan" or a figure with digits missing would look like a true one.
std::string FieldFigure(const char* format, double figure) {
    if (!std::isfinite(figure)) {
        return {};
    }
    std::string text = Formatted(format, figure);
    if (text.size() > static_cast<std::size_t>(kFieldReadLimit)) {
        return {};
    }
    return text;
}

}  // namespace

// The kept bytes are copied so that atof sees a terminated text of at most readLimit bytes;
// the text in the field itself is never changed.
double ReadTypedNumber(std::string_view typed, int readLimit) {
    const std::size_t limit = readLimit > 0 ? static_cast<std::size_t>(readLimit) : 0;
    std::string_view kept = typed.substr(0, limit);
    kept = kept.substr(0, kept.find('\0'));
    std::string text(kept);
    const std::size_t mark = SlashDecimalMark(text);
    if (mark != std::string::npos) {
        text[mark] = '.';
    }
    return std::atof(text.c_str());
}

std::string AmountText(double amount) {
    return FieldFigure("%.0f", amount);
}

std::string ClockTimeText(double clockTime) {
    return FieldFigure("%.2f", clockTime);
}

std::string PrintedFigureText(std::string_view fieldText, int readLimit, int textWidth,
                              int cellWidth) {
    const std::size_t limit = readLimit > 0 ? static_cast<std::size_t>(readLimit) : 0;
    if (!std::isfinite(ReadTypedNumber(fieldText, readLimit))) {
        return {};
    }
    if (fieldText.size() > limit || textWidth > cellWidth) {
        return std::string(kFigureDoesNotFit);
    }
    return std::string(fieldText);
}

std::string PrintedAmountText(double amount) {
    if (!std::isfinite(amount)) {
        return {};
    }
    const std::string text = AmountText(amount);
    return text.empty() ? std::string(kFigureDoesNotFit) : text;
}
