// CreateDCW for printers: a printer device context made without the print dialog.
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/qt/printing.h"
#include "platform/qt/qstring_text.h"
#include "platform/win32.h"

HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR, const DEVMODEW*) {
    if (driver == nullptr || platform_detail::WideToQString(driver) != QStringLiteral("WINSPOOL") ||
        device == nullptr) {
        return nullptr;
    }
    const QString name = platform_detail::WideToQString(device);
    // The system's PDF printer only ever writes a file: a PDF writer serves it without asking
    // the print server anything.
    if (name == QStringLiteral("Microsoft Print to PDF")) {
        return platform_detail::CreatePdfWriterContext();
    }
    auto* printer = new QPrinter(QPrinter::HighResolution);
    if (!QPrinterInfo::printerInfo(name).isNull()) {
        printer->setPrinterName(name);
    } else {
        printer->setOutputFormat(QPrinter::PdfFormat);
    }
    return platform_detail::CreatePrinterContext(printer);
}
