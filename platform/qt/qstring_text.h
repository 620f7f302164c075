// The layer's narrow (code page) and wide texts as Qt strings, and back.
#pragma once

#include <QString>
#include <string>

namespace platform_detail {

QString NarrowToQString(const char* bytes, int byteCount);
std::string QStringToNarrow(const QString& text);
QString WideToQString(const wchar_t* text);

}  // namespace platform_detail
