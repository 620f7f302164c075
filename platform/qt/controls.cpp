// The control classes of dialog templates: static text, group frame, push button and edit
// field, drawn and behaving as the classic controls do.
#include "platform/qt/controls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "platform/qt/line_breaks.h"
#include "platform/qt/text_layout.h"
#include "platform/win32.h"

namespace platform_detail {
namespace {

QColor ButtonFace(const QWidget* widget) {
    return widget->palette().color(QPalette::Button);
}

// Group box frame line and text: etched like the classic look.
void DrawEtchedRect(QPainter& painter, const QRect& rect, const QPalette& palette) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(palette.color(QPalette::Light));
    painter.drawRect(rect.adjusted(1, 1, 0, 0));
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

}  // namespace

StaticText::StaticText(QWidget* parent, const QString& labelText, DWORD staticStyle)
    : QWidget(parent), text(labelText), windowStyle(staticStyle) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void StaticText::paintEvent(QPaintEvent*) {
    if (text.isEmpty()) {
        return;
    }
    QPainter painter(this);
    painter.setLayoutDirection(Qt::LeftToRight);
    double width = LineWidth(painter, font(), text);
    double left = 0;
    if ((windowStyle & SS_TYPEMASK) == SS_RIGHT) {
        left = this->width() - width;
    } else if ((windowStyle & SS_TYPEMASK) == SS_CENTER) {
        left = (this->width() - width) / 2;
    }
    painter.setPen(palette().color(QPalette::WindowText));
    DrawLine(painter, font(), text, left, 0, true, ButtonFace(this));
}

GroupFrame::GroupFrame(QWidget* parent, const QString& frameText)
    : QWidget(parent), text(frameText) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void GroupFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setLayoutDirection(Qt::LeftToRight);
    double lineHeight = LineHeight(painter, font());
    int lineTop = static_cast<int>(lineHeight / 2);
    DrawEtchedRect(painter, QRect(0, lineTop, width(), height() - lineTop), palette());
    if (!text.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        DrawLine(painter, font(), text, 8, 0, true, ButtonFace(this));
    }
}

PushButton::PushButton(QWidget* parent, const QString& buttonText, DWORD buttonStyle)
    : QPushButton(buttonText, parent), windowStyle(buttonStyle) {
    setAutoDefault(false);
    setDefault(false);
}

void PushButton::focusInEvent(QFocusEvent* event) {
    focusedByTab =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QPushButton::focusInEvent(event);
}

void PushButton::paintEvent(QPaintEvent* event) {
    if ((windowStyle & BS_FLAT) == 0) {
        QPushButton::paintEvent(event);
        return;
    }
    // Flat: a thin border around a plain face, sunken while pressed.
    QPainter painter(this);
    painter.setLayoutDirection(Qt::LeftToRight);
    painter.fillRect(rect(), isDown() ? palette().color(QPalette::Midlight) : ButtonFace(this));
    painter.setPen(palette().color(QPalette::Dark));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::ButtonText));
    double textWidth = LineWidth(painter, font(), text());
    double textHeight = LineHeight(painter, font());
    double shift = isDown() ? 1 : 0;
    DrawLine(painter, font(), text(), (width() - textWidth) / 2 + shift,
             (height() - textHeight) / 2 + shift, false, QColor());
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

EditField::EditField(QWidget* parent, DWORD editStyle) : QLineEdit(parent), windowStyle(editStyle) {
    Qt::Alignment alignment = Qt::AlignVCenter | Qt::AlignAbsolute;
    alignment |= (windowStyle & ES_RIGHT) != 0 ? Qt::AlignRight : Qt::AlignLeft;
    setAlignment(alignment);
    setFrame((windowStyle & WS_BORDER) != 0);
    setReadOnly((windowStyle & ES_READONLY) != 0);
    if (isReadOnly()) {
        // A read-only field shows the dialog's face behind its text, as the classic edit
        // control does, so a result never looks like a place to type.
        QPalette face = palette();
        face.setColor(QPalette::Base, ButtonFace(this));
        setPalette(face);
    }
    setMaxLength(30000);
    KeepToOneLine(this);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

void EditField::SetTextFromProgram(const QString& newText) {
    setText(newText);
    setCursorPosition(0);
}

double EditField::AvailableTextWidth() {
    QStyleOptionFrame option;
    initStyleOption(&option);
    QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    contents = contents.marginsRemoved(textMargins());
    // The line edit keeps two pixels free on each side and one for the cursor.
    return contents.width() - 2 * 2 - 1;
}

// The digits a digits-only field takes are those the system's edit control takes with the
// Windows build's hook: 0 to 9 and the Persian and Arabic-Indic digits, which the code page
// turns into 0 to 9. Other scripts' digits would become "?" on paper.
static bool IsFieldDigit(QChar character) {
    const char16_t code = character.unicode();
    return (code >= u'0' && code <= u'9') || (code >= 0x06F0 && code <= 0x06F9) ||
           (code >= 0x0660 && code <= 0x0669);
}

void EditField::keyPressEvent(QKeyEvent* event) {
    QString typed = event->text();
    bool printable =
        !typed.isEmpty() && !isReadOnly() &&
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    for (QChar character : typed) {
        if (!character.isPrint()) {
            printable = false;
        }
    }
    if (printable) {
        if ((windowStyle & ES_NUMBER) != 0) {
            for (QChar character : typed) {
                if (!IsFieldDigit(character)) {
                    event->accept();
                    QApplication::beep();
                    return;
                }
            }
        }
        if ((windowStyle & ES_AUTOHSCROLL) == 0) {
            QString candidate = text();
            int start = hasSelectedText() ? selectionStart() : cursorPosition();
            int length = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
            candidate.replace(start, length, typed);
            QFontMetricsF metrics(font());
            if (metrics.horizontalAdvance(candidate) > AvailableTextWidth()) {
                event->accept();
                QApplication::beep();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

}  // namespace platform_detail
