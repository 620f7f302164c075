// Memory device contexts: drawing into an image that no window or printer shows.
#include <QImage>
#include <QPainter>

#include "platform/qt/device_context.h"
#include "platform/qt/fonts.h"
#include "platform/win32.h"

// As on Windows, a new memory context draws on a one-pixel image until something larger is
// selected into it; every call on it is still carried out and recorded in full. It is
// released with DeleteDC.
HDC CreateCompatibleDC(HDC) {
    auto* context = new platform_detail::DeviceContext;
    context->scratchImage = new QImage(1, 1, QImage::Format_RGB32);
    context->scratchImage->fill(Qt::white);
    context->painter = new QPainter(context->scratchImage);
    context->ownsPainter = true;
    context->font = platform_detail::DefaultFontFor(*context);
    return platform_detail::RegisterDeviceContext(context);
}
