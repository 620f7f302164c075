// Fonts: faces with Persian letters behind every font the layer makes, the default fonts of
// dialogs and devices, and the font objects that CreateFontW makes and SelectObject selects.
#include "platform/qt/fonts.h"

#include <QFontInfo>
#include <QHash>
#include <QStringList>
#include <QWidget>
#include <algorithm>

#include "platform/qt/device_context.h"
#include "platform/qt/handles.h"
#include "platform/qt/qstring_text.h"

namespace platform_detail {

namespace {

HandleTable<FontObject>& Fonts() {
    static HandleTable<FontObject> fonts(HandleKind::Font);
    return fonts;
}

// What SelectObject hands back for a device context's own default font: a font of the table
// that is never deleted.
HGDIOBJ StockFont() {
    static FontObject stock{0, FW_NORMAL, false, false, false, DEFAULT_CHARSET, "Arial"};
    static HGDIOBJ handle = Fonts().Add(&stock);
    return handle;
}

// The font behind a live handle, or nullptr (with a warning for a handle that is not null).
FontObject* LookUpFont(HGDIOBJ object) {
    StockFont();  // the stock font has its handle before any other font
    FontObject* font = Fonts().Find(object);
    if (font == nullptr && object != nullptr) {
        qCWarning(lcHandles, "no font has the handle %p", object);
    }
    return font;
}

constexpr double kPrinterUnitsPerPoint = kPrinterUnitsPerInch / 72.0;
constexpr int kDefaultPointSize = 10;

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

}  // namespace platform_detail

using platform_detail::DeviceContext;
using platform_detail::FontObject;
using platform_detail::LookUpDeviceContext;
using Op = platform_hooks::DrawCall::Op;

HFONT CreateFontW(int height, int, int, int, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD, DWORD, DWORD, DWORD, LPCWSTR faceName) {
    platform_detail::StockFont();  // the stock font has its handle before any other font
    // Whatever the character set asked for, the font keeps a fallback with Persian letters.
    auto* font = new FontObject{height,
                                weight,
                                italic != 0,
                                underline != 0,
                                strikeOut != 0,
                                charSet,
                                platform_detail::WideToQString(faceName)};
    auto handle = static_cast<HFONT>(platform_detail::Fonts().Add(font));
    if (handle == nullptr) {
        delete font;
    }
    return handle;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    DeviceContext* context = LookUpDeviceContext(dc);
    if (context == nullptr) {
        return nullptr;
    }
    FontObject* font = platform_detail::LookUpFont(object);
    if (font == nullptr) {
        return nullptr;
    }
    const bool isStock = object == platform_detail::StockFont();
    auto call = platform_detail::Call(Op::SelectFont, *context);
    call.fontHeight = font->height;
    call.fontWeight = font->weight;
    call.charSet = font->charSet;
    call.face = font->face.toStdString();
    platform_detail::Record(call);
    HGDIOBJ previous = context->selectedFont != nullptr
                           ? static_cast<HGDIOBJ>(context->selectedFont)
                           : platform_detail::StockFont();
    if (isStock) {
        context->selectedFont = nullptr;
        context->fontCharSet = font->charSet;
        context->font = platform_detail::DefaultFontFor(*context);
    } else {
        context->selectedFont = static_cast<HFONT>(object);
        context->fontCharSet = font->charSet;
        context->font = platform_detail::FontFor(*font, *context);
    }
    return previous;
}

BOOL DeleteObject(HGDIOBJ object) {
    if (object == platform_detail::StockFont()) {
        return TRUE;
    }
    if (platform_detail::LookUpFont(object) == nullptr) {
        return FALSE;
    }
    // A context that still has it selected keeps drawing with its own copy of the font.
    delete platform_detail::Fonts().Remove(object);
    return TRUE;
}
