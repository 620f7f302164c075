// One unwrapped line of text laid out, measured and drawn the way the layer's text calls and
// controls need it: the caller places the line, Qt never aligns it.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QTextLayout>

class QPainter;

namespace platform_detail {

// Lays the layout's text out as one unwrapped line with the given base direction; left to
// right unless asked otherwise, so a Persian run reads right to left inside it without
// flipping the whole line. The line starts at its left edge in either direction.
QTextLine LayOutOneLine(QTextLayout& layout, Qt::LayoutDirection direction = Qt::LeftToRight);

// Draws one unwrapped line with a left-to-right base direction (unless told otherwise), its
// top edge at top and its left edge at left. Opaque mode fills the text's box with the
// background colour first. Returns the width of the text.
double DrawLine(QPainter& painter, const QFont& font, const QString& text, double left, double top,
                bool opaque, const QColor& background,
                Qt::LayoutDirection direction = Qt::LeftToRight);
double LineWidth(QPainter& painter, const QFont& font, const QString& text,
                 Qt::LayoutDirection direction = Qt::LeftToRight);
double LineHeight(QPainter& painter, const QFont& font);

}  // namespace platform_detail
