// Edit fields hold one line: a line break that arrives in a field (pasted, dropped, or from
// an input method) becomes one blank at once, so the field shows what a month file keeps.
#include "platform/qt/line_breaks.h"

#include <QValidator>

namespace platform_detail {
namespace {

bool IsLineBreak(QChar character) {
    const char16_t code = character.unicode();
    return code == u'\n' || code == u'\r' || code == u'\v' || code == u'\f' || code == 0x85 ||
           code == 0x2028 || code == 0x2029;
}

// The line edit hands every change to its validator, which may rewrite the text in place.
class SingleLineValidator : public QValidator {
  public:
    using QValidator::QValidator;

    State validate(QString& input, int& cursor) const override {
        for (qsizetype index = 0; index < input.size(); ++index) {
            if (!IsLineBreak(input[index])) {
                continue;
            }
            // CR LF is one line break, so one blank; the cursor keeps its place in the text.
            const bool pair =
                input[index] == u'\r' && index + 1 < input.size() && input[index + 1] == u'\n';
            input.replace(index, pair ? 2 : 1, QStringLiteral(" "));
            if (pair && cursor > index) {
                --cursor;
            }
        }
        return Acceptable;
    }
};

}  // namespace

void KeepToOneLine(QLineEdit* field) {
    field->setValidator(new SingleLineValidator(field));
}

}  // namespace platform_detail
