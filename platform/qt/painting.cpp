// BeginPaint and EndPaint: the device context a window's paint message draws with, or a
// scratch image's outside one.
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "platform/qt/device_context.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/fonts.h"
#include "platform/qt/window_table.h"
#include "platform/win32.h"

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
    platform_detail::UnregisterDeviceContext(paint->hdc);
    return TRUE;
}
