// Printer device contexts, made by the print dialog's answer or straight to a PDF file.
#pragma once

#include "platform/win32.h"

class QPagedPaintDevice;
class QPrinter;

namespace platform_detail {

struct DeviceContext;

// A printer device context over the printer, which it then owns.
HDC CreatePrinterContext(QPrinter* printer);
// A printer device context that writes PDF straight to the file its document names. It needs
// no printer, so neither the print support plugin nor the print server's client is loaded.
HDC CreatePdfWriterContext();
// The page device behind a printer context: its printer or its PDF writer.
QPagedPaintDevice* PagedDevice(const DeviceContext& context);

}  // namespace platform_detail
