// Reading back what was drawn: dark pixels of a rendered window or page.
#pragma once

#include <QImage>
#include <QRect>
#include <string>

#include "platform/testing/testing.h"

// The window as painted now, through the layer's screenshot seam.
inline QImage RenderedImage(HWND window, const std::string& name) {
    const std::string path = ::testing::TempDir() + name + ".png";
    if (!platform_testing::SaveScreenshot(window, path)) {
        return {};
    }
    return QImage(QString::fromStdString(path));
}

// The bounding box of the pixels darker than the threshold inside an area.
inline QRect InkBox(const QImage& image, const QRect& area, int threshold = 128) {
    QRect ink;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            if (qGray(image.pixel(x, y)) < threshold) {
                ink = ink.united(QRect(x, y, 1, 1));
            }
        }
    }
    return ink;
}
