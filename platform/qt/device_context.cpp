// Device contexts: the table of live contexts, the record of drawing calls handed to the
// hooks, and the colours and background mode a context draws text with.
#include "platform/qt/device_context.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "platform/qt/handles.h"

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

HandleTable<DeviceContext>& DeviceContexts() {
    static HandleTable<DeviceContext> contexts(HandleKind::DeviceContext);
    return contexts;
}

// Ends the context's painting and deletes it with what it owns.
void DeleteContext(DeviceContext* context) {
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

}  // namespace

DeviceContext* LookUpDeviceContext(HDC dc) {
    DeviceContext* context = DeviceContexts().Find(dc);
    if (context == nullptr && dc != nullptr) {
        qCWarning(lcHandles, "no device context has the handle %p", static_cast<void*>(dc));
    }
    return context;
}

HDC RegisterDeviceContext(DeviceContext* context) {
    HDC dc = static_cast<HDC>(DeviceContexts().Add(context));
    if (dc == nullptr) {
        DeleteContext(context);
    }
    return dc;
}

void UnregisterDeviceContext(HDC dc) {
    DeviceContext* context = DeviceContexts().Remove(dc);
    if (context != nullptr) {
        DeleteContext(context);
    }
}

}  // namespace platform_detail

using platform_detail::DeviceContext;
using platform_detail::LookUpDeviceContext;
using Op = platform_hooks::DrawCall::Op;

namespace {

// Sets one of the context's colours and returns the one it replaces; 0xFFFFFFFF (the system's
// CLR_INVALID) for a handle that names nothing.
COLORREF ReplaceColor(HDC dc, Op op, COLORREF DeviceContext::*slot, COLORREF color) {
    DeviceContext* context = LookUpDeviceContext(dc);
    if (context == nullptr) {
        return 0xFFFFFFFF;
    }
    auto call = platform_detail::Call(op, *context);
    call.color = color;
    platform_detail::Record(call);
    const COLORREF previous = context->*slot;
    context->*slot = color;
    return previous;
}

}  // namespace

COLORREF SetTextColor(HDC dc, COLORREF color) {
    return ReplaceColor(dc, Op::SetTextColor, &DeviceContext::textColor, color);
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    return ReplaceColor(dc, Op::SetBkColor, &DeviceContext::backgroundColor, color);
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
