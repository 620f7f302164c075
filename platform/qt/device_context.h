// Device contexts: the one type over QPainter behind every HDC (dialog painting, memory and
// printer contexts alike), the table of live contexts, and the record of drawing calls.
#pragma once

#include <QFont>
#include <QPoint>

#include "platform/qt/hooks.h"
#include "platform/win32.h"

class QFile;
class QImage;
class QPainter;
class QPdfWriter;
class QPrinter;
class QWidget;

namespace platform_detail {

struct DeviceContext {
    QPainter* painter = nullptr;
    bool ownsPainter = false;
    bool printer = false;
    QPrinter* printerDevice = nullptr;  // owned, printer contexts only
    // A context that only ever writes PDF has a writer instead of a printer: both owned, the
    // file named when the document starts.
    QPdfWriter* pdfWriter = nullptr;
    QFile* pdfFile = nullptr;
    QWidget* window = nullptr;       // paint contexts only
    QImage* scratchImage = nullptr;  // owned, paint contexts outside a paint message
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backgroundColor = RGB(255, 255, 255);
    int backgroundMode = OPAQUE;
    QFont font;
    HFONT selectedFont = nullptr;
    // Kept apart from the font object, which may be deleted while still selected.
    DWORD fontCharSet = DEFAULT_CHARSET;
    QPoint currentPosition;
    bool documentStarted = false;
    int pagesStarted = 0;
};

// The table of live device contexts. A handle names a slot and the slot's generation, so the
// handle of a deleted context never names another, even one at the same address.

// The context behind a live handle, or nullptr (with a warning for a handle that is not null).
DeviceContext* LookUpDeviceContext(HDC dc);
// Takes ownership of the context and gives it a handle; nullptr (and the context deleted)
// when the table is full.
HDC RegisterDeviceContext(DeviceContext* context);
// Ends the context's painting and deletes it with what it owns; its handle then names nothing.
void UnregisterDeviceContext(HDC dc);

// A call on the context as the hooks see it; Record hands it over when hooks are installed.
platform_hooks::DrawCall Call(platform_hooks::DrawCall::Op op, const DeviceContext& context);
void Record(const platform_hooks::DrawCall& call);

// Printer contexts have this many units per inch, whatever the printer's own resolution.
inline constexpr int kPrinterUnitsPerInch = 600;
// One printer dot is too thin to see: frames and rules are about a quarter of a point wide.
inline constexpr int kPrinterPenWidth = 3;

}  // namespace platform_detail
