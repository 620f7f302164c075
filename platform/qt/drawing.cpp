// Text, colours, fonts and shapes on device contexts: one device-context type over QPainter
// serves dialog painting (between BeginPaint and EndPaint) and printer pages alike.
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>
#include <cstring>
#include <unordered_set>

#include "platform/qt/accessibility.h"
#include "platform/qt/hooks.h"
#include "platform/qt/internal.h"
#include "platform/win32.h"

namespace platform_detail {

void Record(const platform_hooks::DrawCall& call) {
    if (platform_hooks::LayerHooks* hooks = platform_hooks::Installed()) {
        hooks->Drawn(call);
    }
}

platform_hooks::DrawCall Call(platform_hooks::DrawCall::Op op, const DeviceContext& context) {
    platform_hooks::DrawCall call{};
    call.op = op;
    call.printer = context.printer;
    return call;
}

namespace {

std::unordered_set<DeviceContext*>& DeviceContexts() {
    static std::unordered_set<DeviceContext*> contexts;
    return contexts;
}

std::unordered_set<FontObject*>& Fonts() {
    static std::unordered_set<FontObject*> fonts;
    return fonts;
}

// What SelectObject hands back for a device context's own default font.
FontObject& StockFont() {
    static FontObject stock{0, FW_NORMAL, false, false, false, DEFAULT_CHARSET, "Arial"};
    return stock;
}

constexpr double kPrinterUnitsPerPoint = kPrinterUnitsPerInch / 72.0;
constexpr int kDefaultPointSize = 10;

QColor ToQColor(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// Builds the Qt font for a font object on a given device context.
QFont FontFor(const FontObject& object, const DeviceContext& context) {
    QFont font = PersianCapableFont(object.face.isEmpty() ? QStringLiteral("Arial") : object.face);
    QFont deviceDefault = DefaultFontFor(context);
    if (object.height == 0) {
        if (deviceDefault.pixelSize() > 0) {
            font.setPixelSize(deviceDefault.pixelSize());
        } else {
            font.setPointSizeF(deviceDefault.pointSizeF());
        }
    } else if (object.height < 0) {
        font.setPixelSize(-object.height);
    } else {
        // A positive height is the whole cell; the character height is the cell less the
        // internal leading, close to 0.87 of the cell for Arial.
        font.setPixelSize(std::max(1, qRound(object.height * 0.87)));
    }
    // Arial has no thin face: a thin weight draws regular, as it does on Windows.
    font.setWeight(object.weight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(object.italic);
    font.setUnderline(object.underline);
    font.setStrikeOut(object.strikeOut);
    return font;
}

struct LineMetrics {
    double ascent;
    double height;
};

LineMetrics MetricsOf(QPainter& painter, const QFont& font) {
    QFontMetricsF metrics(font, painter.device());
    return LineMetrics{metrics.ascent(), metrics.height()};
}

// Lays the layout's text out as one unwrapped line with the given base direction; left to
// right unless asked otherwise, so a Persian run reads right to left inside it without
// flipping the whole line. The line starts at its left edge in either direction: where it
// goes is the caller's alignment, never Qt's.
QTextLine LayOutOneLine(QTextLayout& layout, Qt::LayoutDirection direction = Qt::LeftToRight) {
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

std::string Bytes(LPCSTR text, int count) {
    return text != nullptr && count > 0 ? std::string(text, static_cast<std::size_t>(count))
                                        : std::string();
}

}  // namespace

QFont PersianCapableFont(const QString& face) {
    // Qt takes the first family of the list that is installed, before any substitution:
    // without a real Arial it would skip straight to the Persian face and draw Latin text
    // and line heights from it. So name what the face resolves to (Arial's metric twin)
    // before the families that have Persian letters. FreeFarsi comes first among those: its
    // letters are compact enough for the narrow boxes of the templates (day buttons, help
    // lines) and its line height matches Arial's, so nothing is clipped vertically.
    static QHash<QString, QString> resolved;
    auto found = resolved.find(face);
    if (found == resolved.end()) {
        found = resolved.insert(face, QFontInfo(QFont(face)).family());
    }
    QStringList families{face};
    if (!found->isEmpty() && found.value() != face) {
        families.append(found.value());
    }
    families.append(QStringLiteral("FreeFarsi"));
    families.append(QStringLiteral("Noto Sans Arabic"));
    QFont font;
    font.setFamilies(families);
    return font;
}

QFont DialogFont(const QString& face, int pointSize) {
    QFont font = PersianCapableFont(face.isEmpty() ? QStringLiteral("Arial") : face);
    font.setPointSize(pointSize > 0 ? pointSize : kDefaultPointSize);
    return font;
}

QFont DefaultFontFor(const DeviceContext& context) {
    if (context.printer) {
        QFont font = PersianCapableFont(QStringLiteral("Arial"));
        font.setPixelSize(qRound(kDefaultPointSize * kPrinterUnitsPerPoint));
        return font;
    }
    if (context.window != nullptr) {
        return context.window->window()->font();
    }
    return DialogFont(QStringLiteral("Arial"), kDefaultPointSize);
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

DeviceContext* LookUpDeviceContext(HDC dc) {
    auto* context = reinterpret_cast<DeviceContext*>(dc);
    return DeviceContexts().count(context) != 0 ? context : nullptr;
}

HDC RegisterDeviceContext(DeviceContext* context) {
    DeviceContexts().insert(context);
    return reinterpret_cast<HDC>(context);
}

void UnregisterDeviceContext(DeviceContext* context) {
    DeviceContexts().erase(context);
    if (context->ownsPainter && context->painter != nullptr) {
        if (context->painter->isActive()) {
            context->painter->end();
        }
        delete context->painter;
    }
    delete context->scratchImage;
    delete context->printerDevice;
    delete context->pdfWriter;
    delete context->pdfFile;
    delete context;
}

}  // namespace platform_detail

using platform_detail::DeviceContext;
using platform_detail::FontObject;
using platform_detail::LookUpDeviceContext;
using Op = platform_hooks::DrawCall::Op;

namespace {

// DT_RTLREADING gives the line a right-to-left base direction only with a font of a
// right-to-left script selected, as on Windows; other fonts keep left to right.
Qt::LayoutDirection DrawTextDirection(const DeviceContext& context, UINT format) {
    constexpr DWORD kHebrewCharset = 177;
    const bool rightToLeftFont =
        context.fontCharSet == ARABIC_CHARSET || context.fontCharSet == kHebrewCharset;
    return (format & DT_RTLREADING) != 0 && rightToLeftFont ? Qt::RightToLeft : Qt::LeftToRight;
}

// The painter of a context, ready to draw, or nullptr when nothing can be drawn yet.
QPainter* ActivePainter(DeviceContext& context) {
    return context.painter != nullptr && context.painter->isActive() ? context.painter : nullptr;
}

}  // namespace

COLORREF SetTextColor(HDC dc, COLORREF color) {
    DeviceContext* context = LookUpDeviceContext(dc);
    if (context == nullptr) {
        return 0xFFFFFFFF;
    }
    auto call = platform_detail::Call(Op::SetTextColor, *context);
    call.color = color;
    platform_detail::Record(call);
    COLORREF previous = context->textColor;
    context->textColor = color;
    return previous;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    DeviceContext* context = LookUpDeviceContext(dc);
    if (context == nullptr) {
        return 0xFFFFFFFF;
    }
    auto call = platform_detail::Call(Op::SetBkColor, *context);
    call.color = color;
    platform_detail::Record(call);
    COLORREF previous = context->backgroundColor;
    context->backgroundColor = color;
    return previous;
}

int SetBkMode(HDC dc, int mode) {
    DeviceContext* context = LookUpDeviceContext(dc);
    if (context == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) {
        return 0;
    }
    auto call = platform_detail::Call(Op::SetBkMode, *context);
    call.format = static_cast<unsigned>(mode);
    platform_detail::Record(call);
    int previous = context->backgroundMode;
    context->backgroundMode = mode;
    return previous;
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int byteCount) {
    DeviceContext* context = LookUpDeviceContext(dc);
    if (context == nullptr || byteCount < 0 || (text == nullptr && byteCount > 0)) {
        return FALSE;
    }
    QString decoded = platform_detail::NarrowToQString(text, byteCount);
    auto call = platform_detail::Call(Op::TextOut, *context);
    call.x1 = x;
    call.y1 = y;
    call.bytes = platform_detail::Bytes(text, byteCount);
    call.text = decoded.toStdString();
    platform_detail::Record(call);
    if (context->window != nullptr) {
        platform_detail::NotePaintedText(context->window, x, y, decoded);
    }
    QPainter* painter = ActivePainter(*context);
    if (painter == nullptr) {
        return FALSE;
    }
    painter->save();
    painter->setPen(platform_detail::ToQColor(context->textColor));
    platform_detail::DrawLine(*painter, context->font, decoded, x, y,
                              context->backgroundMode == OPAQUE,
                              platform_detail::ToQColor(context->backgroundColor));
    painter->restore();
    return TRUE;
}

int DrawTextA(HDC dc, LPCSTR text, int byteCount, RECT* rect, UINT format) {
    DeviceContext* context = LookUpDeviceContext(dc);
    if (context == nullptr || rect == nullptr || text == nullptr) {
        return 0;
    }
    if (byteCount < 0) {
        byteCount = static_cast<int>(std::strlen(text));
    }
    QString decoded = platform_detail::NarrowToQString(text, byteCount);
    auto call = platform_detail::Call(Op::DrawText, *context);
    call.x1 = rect->left;
    call.y1 = rect->top;
    call.x2 = rect->right;
    call.y2 = rect->bottom;
    call.format = format;
    call.bytes = platform_detail::Bytes(text, byteCount);
    call.text = decoded.toStdString();
    platform_detail::Record(call);
    if (context->window != nullptr) {
        platform_detail::NotePaintedText(context->window, rect->left, rect->top, decoded);
    }
    QPainter* painter = ActivePainter(*context);
    if (painter == nullptr) {
        return 0;
    }
    const Qt::LayoutDirection direction = DrawTextDirection(*context, format);
    double width = platform_detail::LineWidth(*painter, context->font, decoded, direction);
    double height = platform_detail::LineHeight(*painter, context->font);
    double left = rect->left;
    if ((format & DT_CENTER) != 0) {
        left = rect->left + (rect->right - rect->left - width) / 2;
    } else if ((format & DT_RIGHT) != 0) {
        left = rect->right - width;
    }
    double top = rect->top;
    if ((format & DT_SINGLELINE) != 0 && (format & DT_VCENTER) != 0) {
        top = rect->top + (rect->bottom - rect->top - height) / 2;
    } else if ((format & DT_SINGLELINE) != 0 && (format & DT_BOTTOM) != 0) {
        top = rect->bottom - height;
    }
    painter->save();
    if ((format & DT_NOCLIP) == 0) {
        painter->setClipRect(
            QRectF(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top),
            Qt::IntersectClip);
    }
    painter->setPen(platform_detail::ToQColor(context->textColor));
    platform_detail::DrawLine(*painter, context->font, decoded, left, top,
                              context->backgroundMode == OPAQUE,
                              platform_detail::ToQColor(context->backgroundColor), direction);
    painter->restore();
    return static_cast<int>(std::ceil(height));
}

// The size of the text in the context's font, in the context's units: on paper the units the
// cells are given in. It draws nothing, so the recorder sees no call.
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int byteCount, LPSIZE size) {
    DeviceContext* context = LookUpDeviceContext(dc);
    if (context == nullptr || size == nullptr || byteCount < 0 ||
        (text == nullptr && byteCount > 0)) {
        return FALSE;
    }
    const QString decoded = platform_detail::NarrowToQString(text, byteCount);
    QPaintDevice* device = nullptr;
    if (QPainter* painter = ActivePainter(*context); painter != nullptr) {
        device = painter->device();
    } else if (QPagedPaintDevice* paged = platform_detail::PagedDevice(*context)) {
        device = paged;
    } else if (context->scratchImage != nullptr) {
        device = context->scratchImage;
    }
    QTextLayout layout(decoded, context->font, device);
    QTextLine line = platform_detail::LayOutOneLine(layout);
    const double width = line.isValid() ? line.naturalTextWidth() : 0.0;
    size->cx = static_cast<LONG>(std::ceil(width));
    size->cy = static_cast<LONG>(std::ceil(QFontMetricsF(context->font, device).height()));
    return TRUE;
}

HFONT CreateFontW(int height, int, int, int, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD, DWORD, DWORD, DWORD, LPCWSTR faceName) {
    // Whatever the character set asked for, the font keeps a fallback with Persian letters.
    auto* font = new FontObject{height,
                                weight,
                                italic != 0,
                                underline != 0,
                                strikeOut != 0,
                                charSet,
                                platform_detail::WideToQString(faceName)};
    platform_detail::Fonts().insert(font);
    return reinterpret_cast<HFONT>(font);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    DeviceContext* context = LookUpDeviceContext(dc);
    auto* font = static_cast<FontObject*>(object);
    bool isStock = font == &platform_detail::StockFont();
    if (context == nullptr || (!isStock && platform_detail::Fonts().count(font) == 0)) {
        return nullptr;
    }
    auto call = platform_detail::Call(Op::SelectFont, *context);
    call.fontHeight = font->height;
    call.fontWeight = font->weight;
    call.charSet = font->charSet;
    call.face = font->face.toStdString();
    platform_detail::Record(call);
    HGDIOBJ previous = context->selectedFont != nullptr
                           ? static_cast<HGDIOBJ>(context->selectedFont)
                           : static_cast<HGDIOBJ>(&platform_detail::StockFont());
    if (isStock) {
        context->selectedFont = nullptr;
        context->fontCharSet = font->charSet;
        context->font = platform_detail::DefaultFontFor(*context);
    } else {
        context->selectedFont = reinterpret_cast<HFONT>(font);
        context->fontCharSet = font->charSet;
        context->font = platform_detail::FontFor(*font, *context);
    }
    return previous;
}

BOOL DeleteObject(HGDIOBJ object) {
    auto* font = static_cast<FontObject*>(object);
    if (font == &platform_detail::StockFont()) {
        return TRUE;
    }
    if (platform_detail::Fonts().erase(font) == 0) {
        return FALSE;
    }
    // A context that still has it selected keeps drawing with its own copy of the font.
    delete font;
    return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    DeviceContext* context = LookUpDeviceContext(dc);
    if (context == nullptr) {
        return FALSE;
    }
    auto call = platform_detail::Call(Op::Rectangle, *context);
    call.x1 = left;
    call.y1 = top;
    call.x2 = right;
    call.y2 = bottom;
    platform_detail::Record(call);
    QPainter* painter = ActivePainter(*context);
    if (painter == nullptr) {
        return FALSE;
    }
    painter->save();
    painter->setBrush(Qt::white);
    if (context->printer) {
        QPen pen(Qt::black, platform_detail::kPrinterPenWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter->setPen(pen);
        painter->drawRect(QRectF(left, top, right - left, bottom - top));
    } else {
        painter->setPen(QPen(Qt::black, 0));
        painter->drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    }
    painter->restore();
    return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
    DeviceContext* context = LookUpDeviceContext(dc);
    if (context == nullptr) {
        return FALSE;
    }
    auto call = platform_detail::Call(Op::MoveTo, *context);
    call.x1 = x;
    call.y1 = y;
    platform_detail::Record(call);
    if (previous != nullptr) {
        previous->x = context->currentPosition.x();
        previous->y = context->currentPosition.y();
    }
    context->currentPosition = QPoint(x, y);
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
    DeviceContext* context = LookUpDeviceContext(dc);
    if (context == nullptr) {
        return FALSE;
    }
    auto call = platform_detail::Call(Op::LineTo, *context);
    call.x1 = x;
    call.y1 = y;
    platform_detail::Record(call);
    QPoint from = context->currentPosition;
    context->currentPosition = QPoint(x, y);
    QPainter* painter = ActivePainter(*context);
    if (painter == nullptr) {
        return FALSE;
    }
    painter->save();
    painter->setPen(QPen(Qt::black, context->printer ? platform_detail::kPrinterPenWidth : 0));
    painter->drawLine(from, QPoint(x, y));
    painter->restore();
    return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    const auto* entry = platform_detail::LookUpWindow(window);
    if (entry == nullptr || paint == nullptr) {
        return nullptr;
    }
    auto* context = new platform_detail::DeviceContext;
    context->window = entry->widget;
    if (entry->isDialog && entry->dialog->activePainter != nullptr) {
        context->painter = entry->dialog->activePainter;
    } else {
        // Outside a paint message there is nothing to paint on: draw into a scratch image.
        auto* image = new QImage(std::max(1, entry->widget->width()),
                                 std::max(1, entry->widget->height()), QImage::Format_RGB32);
        context->scratchImage = image;
        context->painter = new QPainter(image);
        context->ownsPainter = true;
    }
    context->font = platform_detail::DefaultFontFor(*context);
    HDC dc = platform_detail::RegisterDeviceContext(context);
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    paint->rcPaint = RECT{0, 0, entry->widget->width(), entry->widget->height()};
    return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* paint) {
    if (paint == nullptr) {
        return FALSE;
    }
    auto* context = platform_detail::LookUpDeviceContext(paint->hdc);
    if (context == nullptr || context->printer) {
        return FALSE;
    }
    platform_detail::UnregisterDeviceContext(context);
    return TRUE;
}
