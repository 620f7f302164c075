// Printing: Qt's print dialog, run without blocking the program's other windows, and print
// jobs on a printer device context that has 600 units per inch whatever the printer's own
// resolution.
#include "platform/qt/printing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include "platform/qt/application.h"
#include "platform/qt/device_context.h"
#include "platform/qt/fonts.h"
#include "platform/qt/hooks.h"
#include "platform/qt/pdf_text.h"
#include "platform/qt/print_server.h"
#include "platform/qt/qstring_text.h"
#include "platform/qt/windowless_dialog.h"
#include "platform/win32.h"

// A print job that fails is not reported to the user; one line here says what happened.
Q_LOGGING_CATEGORY(printingLog, "zeveruv.printing")

using platform_detail::DeviceContext;
using platform_detail::LookUpDeviceContext;
using Op = platform_hooks::DrawCall::Op;

namespace platform_detail {

namespace {

DeviceContext* NewPrinterContext() {
    auto* context = new DeviceContext;
    context->printer = true;
    context->painter = new QPainter;
    context->ownsPainter = true;
    context->font = DefaultFontFor(*context);
    return context;
}

}  // namespace

HDC CreatePrinterContext(QPrinter* printer) {
    printer->setResolution(kPrinterUnitsPerInch);
    DeviceContext* context = NewPrinterContext();
    context->printerDevice = printer;
    return RegisterDeviceContext(context);
}

// The page is the one a printer writing PDF gives: A4 upright with the same margins, so that
// a payslip lands on paper exactly where it does through the print dialog's PDF printer.
HDC CreatePdfWriterContext() {
    DeviceContext* context = NewPrinterContext();
    context->pdfFile = new QFile;
    context->pdfWriter = new QPdfWriter(context->pdfFile);
    context->pdfWriter->setResolution(kPrinterUnitsPerInch);
    context->pdfWriter->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                  QMarginsF(10, 10, 10, 10), QPageLayout::Point));
    return RegisterDeviceContext(context);
}

QPagedPaintDevice* PagedDevice(const DeviceContext& context) {
    if (context.printerDevice != nullptr) {
        return context.printerDevice;
    }
    return context.pdfWriter;
}

}  // namespace platform_detail

namespace {

using platform_detail::CreatePrinterContext;

void RecordJobStep(Op op, const DeviceContext& context, std::string text = {}) {
    auto call = platform_detail::Call(op, context);
    call.text = std::move(text);
    platform_detail::Record(std::move(call));
}

// Qt's dialog offers a page range whenever CUPS could pick pages on the server, whatever
// the options say; the request's flags have the last word.
void ApplyRequestLimits(QPrintDialog& dialog, DWORD flags) {
    auto disable = [&dialog](const char* name) {
        if (auto* widget = dialog.findChild<QWidget*>(QLatin1String(name))) {
            widget->setEnabled(false);
        }
    };
    if ((flags & PD_NOPAGENUMS) != 0) {
        disable("printRange");
        disable("from");
        disable("to");
        disable("pagesRadioButton");
        disable("pagesLineEdit");
    }
    if ((flags & PD_NOSELECTION) != 0) {
        disable("printSelection");
    }
}

}  // namespace

BOOL PrintDlgW(PRINTDLGW* request) {
    if (request == nullptr || request->lStructSize != sizeof(PRINTDLGW) ||
        !platform_detail::WidgetsAvailable()) {
        return FALSE;
    }
    request->hDC = nullptr;
    platform_detail::EnsureQtTranslation();
    auto* printer = new QPrinter(QPrinter::HighResolution);
    // No owner and no modality: the form and every calculator keep working while it is open.
    QPrintDialog dialog(printer);
    dialog.setWindowModality(Qt::NonModal);
    dialog.setLayoutDirection(platform_detail::QtDialogDirection());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, (request->Flags & PD_NOSELECTION) == 0);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, (request->Flags & PD_NOPAGENUMS) == 0);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    dialog.show();
    ApplyRequestLimits(dialog, request->Flags);
    // Choosing another printer lets the dialog set its range options up again.
    if (auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"))) {
        QObject::connect(printers, &QComboBox::currentIndexChanged, &dialog,
                         [&dialog, flags = request->Flags] { ApplyRequestLimits(dialog, flags); });
    }
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    if (platform_hooks::LayerHooks* hooks = platform_hooks::Installed()) {
        QTimer::singleShot(0, &dialog, [hooks, &dialog] { hooks->PrintDialogOpen(dialog); });
    }
    if (dialog.isVisible()) {
        loop.exec(QEventLoop::DialogExec);
    }
    if (dialog.result() != QDialog::Accepted) {
        delete printer;
        return FALSE;
    }
    request->hDC = CreatePrinterContext(printer);
    return TRUE;
}

namespace {

// Names the file of a PDF writer's document and opens it; false if it cannot be written.
bool OpenPdfFile(DeviceContext& context, const DOCINFOW* document, const QString& name) {
    if (document == nullptr || document->lpszOutput == nullptr) {
        qCWarning(printingLog).noquote()
            << "Print job" << name << "not started: no file to write the PDF to";
        return false;
    }
    context.pdfFile->setFileName(platform_detail::WideToQString(document->lpszOutput));
    if (!context.pdfFile->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCWarning(printingLog).noquote()
            << "Print job" << name << "not started: cannot open" << context.pdfFile->fileName();
        return false;
    }
    context.pdfWriter->setTitle(name);
    context.pdfWriter->setCreator(QCoreApplication::applicationName());
    return true;
}

// Prepares a printer's job: a job sent to a file is written as PDF, whatever the printer.
void PreparePrinterJob(QPrinter* printer, const DOCINFOW* document, const QString& name) {
    if (document != nullptr && document->lpszOutput != nullptr) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(platform_detail::WideToQString(document->lpszOutput));
    }
    printer->setDocName(name);
    printer->setCreator(QCoreApplication::applicationName());
}

}  // namespace

int StartDocW(HDC dc, const DOCINFOW* document) {
    DeviceContext* context = LookUpDeviceContext(dc);
    if (context == nullptr || !context->printer || context->documentStarted) {
        return SP_ERROR;
    }
    QString name =
        document != nullptr ? platform_detail::WideToQString(document->lpszDocName) : QString();
    RecordJobStep(Op::StartDoc, *context, name.toStdString());
    QPagedPaintDevice* device = platform_detail::PagedDevice(*context);
    if (QPrinter* printer = context->printerDevice) {
        PreparePrinterJob(printer, document, name);
        if (!context->painter->begin(printer)) {
            const QString target = printer->outputFileName().isEmpty() ? printer->printerName()
                                                                       : printer->outputFileName();
            qCWarning(printingLog).noquote()
                << "Print job" << name << "not started:"
                << (target.isEmpty() ? QStringLiteral("no printer is available")
                                     : QStringLiteral("cannot open ") + target);
            return SP_ERROR;
        }
    } else if (!OpenPdfFile(*context, document, name) || !context->painter->begin(device)) {
        context->pdfFile->close();
        return SP_ERROR;
    }
    // Should a printer keep its own resolution, scale so that one unit stays 1/600 inch.
    int resolution = device->logicalDpiX();
    if (resolution != platform_detail::kPrinterUnitsPerInch && resolution > 0) {
        double scale = static_cast<double>(resolution) / platform_detail::kPrinterUnitsPerInch;
        context->painter->scale(scale, scale);
    }
    context->painter->setLayoutDirection(Qt::LeftToRight);
    context->documentStarted = true;
    static int jobNumber = 0;
    return ++jobNumber;
}

int StartPage(HDC dc) {
    DeviceContext* context = LookUpDeviceContext(dc);
    if (context == nullptr || !context->printer || !context->documentStarted) {
        return 0;
    }
    RecordJobStep(Op::StartPage, *context);
    // The painter opens the first page itself.
    if (context->pagesStarted > 0 && !platform_detail::PagedDevice(*context)->newPage()) {
        return 0;
    }
    ++context->pagesStarted;
    return 1;
}

int EndPage(HDC dc) {
    DeviceContext* context = LookUpDeviceContext(dc);
    if (context == nullptr || !context->printer || !context->documentStarted) {
        return 0;
    }
    RecordJobStep(Op::EndPage, *context);
    return 1;
}

int EndDoc(HDC dc) {
    DeviceContext* context = LookUpDeviceContext(dc);
    if (context == nullptr || !context->printer || !context->documentStarted) {
        return 0;
    }
    RecordJobStep(Op::EndDoc, *context);
    context->documentStarted = false;
    bool finished = context->painter->end();
    if (QFile* file = context->pdfFile) {
        // The writer may have closed the file already; closing writes what is left.
        if (file->isOpen()) {
            file->close();
        }
        // A PDF file is searchable for the Persian words it shows, as the print dialog's is.
        if (!finished || file->error() != QFileDevice::NoError ||
            !platform_detail::MakePdfTextSearchable(file->fileName())) {
            qCWarning(printingLog).noquote() << "Print job" << context->pdfWriter->title()
                                             << "not written to" << file->fileName();
            return 0;
        }
        return 1;
    }
    QPrinter* printer = context->printerDevice;
    QString reason;
    // A job for a print server is only handed over when the painter ends.
    if (finished && printer->outputFormat() == QPrinter::NativeFormat &&
        !platform_detail::PrintServerTookLastJob(&reason)) {
        finished = false;
    }
    // A PDF file is searchable for the Persian words it shows.
    if (finished && printer->outputFormat() == QPrinter::PdfFormat &&
        !printer->outputFileName().isEmpty() &&
        !platform_detail::MakePdfTextSearchable(printer->outputFileName())) {
        reason = QStringLiteral("cannot rewrite ") + printer->outputFileName();
        finished = false;
    }
    if (!finished) {
        qCWarning(printingLog).noquote() << "Print job" << printer->docName() << "not printed on"
                                         << printer->printerName() + ":" << reason;
        return 0;
    }
    return 1;
}

BOOL DeleteDC(HDC dc) {
    DeviceContext* context = LookUpDeviceContext(dc);
    // Printer and memory contexts end here; a window's paint context ends with EndPaint.
    if (context == nullptr || context->window != nullptr) {
        return FALSE;
    }
    platform_detail::UnregisterDeviceContext(dc);
    return TRUE;
}
