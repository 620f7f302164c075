// Fonts: the faces that have Persian letters, the dialog and device default fonts, and the
// font objects behind HFONT.
#pragma once

#include <QFont>
#include <QString>

#include "platform/win32.h"

namespace platform_detail {

struct DeviceContext;

// A font as CreateFontW made it.
struct FontObject {
    int height;
    int weight;
    bool italic;
    bool underline;
    bool strikeOut;
    DWORD charSet;
    QString face;
};

// The font a dialog uses for a face and point size: the face first, then a family that
// has Persian letters, because "Arial" resolves to a font without them.
QFont PersianCapableFont(const QString& face);
QFont DialogFont(const QString& face, int pointSize);

// The default font of a device: the dialog font on windows, 10 points on paper.
QFont DefaultFontFor(const DeviceContext& context);

}  // namespace platform_detail
