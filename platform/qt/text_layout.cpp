// One unwrapped line of text: laid out without Qt's alignment, measured, and drawn with its
// baseline one ascent of the face below its top.
#include "platform/qt/text_layout.h"

#include <QFontMetricsF>
#include <QPainter>

namespace platform_detail {

namespace {

struct LineMetrics {
    double ascent;
    double height;
};

LineMetrics MetricsOf(QPainter& painter, const QFont& font) {
    QFontMetricsF metrics(font, painter.device());
    return LineMetrics{metrics.ascent(), metrics.height()};
}

}  // namespace

// Where the line goes is the caller's alignment, never Qt's.
QTextLine LayOutOneLine(QTextLayout& layout, Qt::LayoutDirection direction) {
    QTextOption option;
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::NoWrap);
    option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    return line;
}

double LineWidth(QPainter& painter, const QFont& font, const QString& text,
                 Qt::LayoutDirection direction) {
    QTextLayout layout(text, font, painter.device());
    QTextLine line = LayOutOneLine(layout, direction);
    return line.isValid() ? line.naturalTextWidth() : 0.0;
}

double LineHeight(QPainter& painter, const QFont& font) {
    return MetricsOf(painter, font).height;
}

double DrawLine(QPainter& painter, const QFont& font, const QString& text, double left, double top,
                bool opaque, const QColor& background, Qt::LayoutDirection direction) {
    QTextLayout layout(text, font, painter.device());
    QTextLine line = LayOutOneLine(layout, direction);
    if (!line.isValid()) {
        return 0;
    }
    line.setPosition(QPointF(0, 0));
    LineMetrics metrics = MetricsOf(painter, font);
    double width = line.naturalTextWidth();
    if (opaque) {
        painter.fillRect(QRectF(left, top, width, metrics.height), background);
    }
    // The baseline sits one ascent of the face below the top, whatever taller fallback
    // font the Persian letters come from.
    layout.draw(&painter, QPointF(left, top + metrics.ascent - line.ascent()));
    return width;
}

}  // namespace platform_detail
