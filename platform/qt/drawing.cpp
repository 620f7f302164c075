// The drawing calls: text, rectangles and lines on any device context, a dialog's paint
// context and a printer page alike.
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/qt/accessibility.h"
#include "platform/qt/device_context.h"
#include "platform/qt/printing.h"
#include "platform/qt/qstring_text.h"
#include "platform/qt/text_layout.h"
#include "platform/win32.h"

using platform_detail::DeviceContext;
using platform_detail::LookUpDeviceContext;
using Op = platform_hooks::DrawCall::Op;

namespace {

// Builds an opaque QColor from the red, green and blue bytes of the COLORREF; these calls never
// take alpha from it.
QColor ToQColor(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// Copies the caller's raw bytes for the recorder. A null text or a count of zero or less gives an
// empty string, so the record never reads through a null pointer.
std::string Bytes(LPCSTR text, int count) {
    return text != nullptr && count > 0 ? std::string(text, static_cast<std::size_t>(count))
                                        : std::string();
}

// DT_RTLREADING gives the line a right-to-left base direction only with a font of a
// right-to-left script selected, as on Windows; other fonts keep left to right.
Qt::LayoutDirection DrawTextDirection(const DeviceContext& context, UINT format) {
    constexpr DWORD kHebrewCharset = 177;
    const bool rightToLeftFont =
        context.fontCharSet == ARABIC_CHARSET || context.fontCharSet == kHebrewCharset;
    // Both conditions are needed. DT_RTLREADING with ARABIC_CHARSET gives RightToLeft, while the
    // same flag with DEFAULT_CHARSET stays LeftToRight.
    return (format & DT_RTLREADING) != 0 && rightToLeftFont ? Qt::RightToLeft : Qt::LeftToRight;
}

// The painter of a context, ready to draw, or nullptr when nothing can be drawn yet.
QPainter* ActivePainter(DeviceContext& context) {
    // A painter that exists but is not active counts as none. Callers then return failure instead
    // of drawing on it.
    return context.painter != nullptr && context.painter->isActive() ? context.painter : nullptr;
}

}  // namespace

// The call is recorded, and its text noted for a paint context's window, before the painter is
// checked. Hooks therefore see the call even when it draws nothing and returns FALSE. A negative
// count, or null text with a positive count, fails before anything is recorded.
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int byteCount) {
    DeviceContext* context = LookUpDeviceContext(dc);
    if (context == nullptr || byteCount < 0 || (text == nullptr && byteCount > 0)) {
        return FALSE;
    }
    QString decoded = platform_detail::NarrowToQString(text, byteCount);
    auto call = platform_detail::Call(Op::TextOut, *context);
    call.x1 = x;
    call.y1 = y;
    call.bytes = Bytes(text, byteCount);
    call.text = decoded.toStdString();
    platform_detail::Record(call);
    if (context->window != nullptr) {
        platform_detail::NotePaintedText(context->window, x, y, decoded);
    }
    QPainter* painter = ActivePainter(*context);
    if (painter == nullptr) {
        return FALSE;
    }
    // save and restore keep this pen from leaking into later calls on the same painter.
    painter->save();
    painter->setPen(ToQColor(context->textColor));
    // The text gets a background fill in backgroundColor only in OPAQUE mode; any other mode
    // leaves what lies under it.
    platform_detail::DrawLine(*painter, context->font, decoded, x, y,
                              context->backgroundMode == OPAQUE,
                              ToQColor(context->backgroundColor));
    painter->restore();
    return TRUE;
}

int DrawTextA(HDC dc, LPCSTR text, int byteCount, RECT* rect, UINT format) {
    DeviceContext* context = LookUpDeviceContext(dc);
    if (context == nullptr || rect == nullptr || text == nullptr) {
        return 0;
    }
    // A negative count means the text ends at its terminator; -1 with "Total" measures 5 bytes.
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
    call.bytes = Bytes(text, byteCount);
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
    // DT_CENTER wins over DT_RIGHT. For a rect from 100 to 300 and a width of 50, centring gives
    // 100 + (200 - 50) / 2 = 175, and DT_RIGHT gives 250.
    if ((format & DT_CENTER) != 0) {
        left = rect->left + (rect->right - rect->left - width) / 2;
    } else if ((format & DT_RIGHT) != 0) {
        left = rect->right - width;
    }
    double top = rect->top;
    // Vertical placement applies only with DT_SINGLELINE. For top 10, bottom 50 and height 20,
    // DT_VCENTER gives 20 and DT_BOTTOM gives 30. Without DT_SINGLELINE the text stays at the top.
    if ((format & DT_SINGLELINE) != 0 && (format & DT_VCENTER) != 0) {
        top = rect->top + (rect->bottom - rect->top - height) / 2;
    } else if ((format & DT_SINGLELINE) != 0 && (format & DT_BOTTOM) != 0) {
        top = rect->bottom - height;
    }
    painter->save();
    // The clip is intersected inside save and restore, so it ends with this call. DT_NOCLIP lets
    // text run past the rect.
    if ((format & DT_NOCLIP) == 0) {
        painter->setClipRect(
            QRectF(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top),
            Qt::IntersectClip);
    }
    painter->setPen(ToQColor(context->textColor));
    platform_detail::DrawLine(*painter, context->font, decoded, left, top,
                              context->backgroundMode == OPAQUE, ToQColor(context->backgroundColor),
                              direction);
    painter->restore();
    // The result is one line's height rounded up, so 15.2 gives 16, whatever the rect's size.
    // Every failure returns 0.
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
    // The measuring device is the active painter's device, then the printer's paged device, then
    // the scratch image. With none of these, the layout and font metrics use their default device.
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
    // Empty text gives no valid line and a width of 0. The height is still the font's line height.
    const double width = line.isValid() ? line.naturalTextWidth() : 0.0;
    size->cx = static_cast<LONG>(std::ceil(width));
    size->cy = static_cast<LONG>(std::ceil(QFontMetricsF(context->font, device).height()));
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
    // The white brush fills the inside, covering whatever was drawn beneath.
    painter->setBrush(Qt::white);
    // On paper the pen is kPrinterPenWidth units wide with mitred corners, around the full rect.
    // On screen a cosmetic one-pixel pen draws a rect one smaller, so (10, 10, 20, 20) outlines
    // pixels 10 through 19 and right and bottom stay outside, as GDI has them.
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
    // The old position is handed back before it is replaced. A new context starts at (0, 0).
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
    // The position moves even when nothing can be drawn, so the next LineTo starts from here.
    QPoint from = context->currentPosition;
    context->currentPosition = QPoint(x, y);
    QPainter* painter = ActivePainter(*context);
    if (painter == nullptr) {
        return FALSE;
    }
    painter->save();
    // On screen the width 0 makes a cosmetic one-pixel line; on paper the line is kPrinterPenWidth
    // units wide.
    painter->setPen(QPen(Qt::black, context->printer ? platform_detail::kPrinterPenWidth : 0));
    painter->drawLine(from, QPoint(x, y));
    painter->restore();
    return TRUE;
}
