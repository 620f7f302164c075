// Device contexts: the table of live contexts, the record of drawing calls handed to the
// hooks, and the colours and background mode a context draws text with.
#include "platform/qt/device_context.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <unordered_set>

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

}  // namespace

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
using platform_detail::LookUpDeviceContext;
using Op = platform_hooks::DrawCall::Op;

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
