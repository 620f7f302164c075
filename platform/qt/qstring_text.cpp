// The layer's narrow and wide texts as Qt strings; the code page itself is the shared module.
#include "platform/qt/qstring_text.h"

#include <QList>
#include <QString>

#include "platform/text_codec.h"

namespace platform_detail {

QString NarrowToQString(const char* bytes, int byteCount) {
    if (bytes == nullptr || byteCount <= 0) {
        return QString();
    }
    const std::u32string codePoints =
        NarrowToCodePoints(std::string_view(bytes, static_cast<std::size_t>(byteCount)));
    return QString::fromUcs4(codePoints.data(), static_cast<qsizetype>(codePoints.size()));
}

std::string QStringToNarrow(const QString& text) {
    // Qt hands a lone surrogate over as U+FFFD, which the code page lacks.
    const QList<uint> codePoints = text.toUcs4();
    std::u32string characters(codePoints.begin(), codePoints.end());
    return CodePointsToNarrow(characters);
}

QString WideToQString(const wchar_t* text) {
    if (text == nullptr) {
        return QString();
    }
    // Qt would read wide characters without checking them; the module has already replaced
    // every value that is no Unicode character.
    const std::u32string codePoints = WideToCodePoints(text);
    return QString::fromUcs4(codePoints.data(), static_cast<qsizetype>(codePoints.size()));
}

}  // namespace platform_detail
