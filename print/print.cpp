// The print command: the payslip of the form's current texts on one printed page.
#include "print/print.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "payroll/field_text.h"
#include "print/payslip_draw.h"
#include "print/payslip_layout.h"

namespace {

using payslip::kPrintedFields;

// 10 points at the printer's 600 units per inch, the size a device's default text has on
// paper. Height 0 would leave the size to the printer driver, and some make a font of no size
// from it under a scaled mapping mode: the page then prints without a letter.
constexpr int kPayslipFontHeight = -(10 * 600 / 72);

// A payroll result as a figure on paper: whole, "####" when too long, empty when not finite.
void FormatResult(double value, std::array<char, payslip::kTextBufferSize>& buffer) {
    const std::string text = PrintedAmountText(value);
    buffer.fill('\0');
    text.copy(buffer.data(), buffer.size() - 1);
}

// A field's narrow text, whole or cut to its buffer. A character of the form becomes at most
// one byte of the narrow code page, so twice its wide length leaves room to spare.
std::string FieldText(HWND form, const payslip::PrintedField& field) {
    HWND control = GetDlgItem(form, field.id);
    const int size = field.kind == payslip::FieldKind::WholeText
                         ? std::max(GetWindowTextLengthW(control), 0) * 2 + 2
                         : field.bufferSize;
    std::string text(static_cast<std::size_t>(size), '\0');
    const int copied = GetWindowTextA(control, text.data(), size);
    text.resize(static_cast<std::size_t>(std::max(copied, 0)));
    return text;
}

}  // namespace

PayslipTexts TakePayslipTexts(HWND form, const PayrollResults& results) {
    PayslipTexts texts;
    for (std::size_t index = 0; index < std::size(kPrintedFields); ++index) {
        texts.fields[index] = FieldText(form, kPrintedFields[index]);
    }
    FormatResult(results.employerInsuranceShare, texts.employerInsuranceShare);
    FormatResult(results.childAllowanceTotal, texts.childAllowanceTotal);
    return texts;
}

namespace {

// One job of one page per payslip on the printer, released at the end. output, if not null,
// names the file the job is written to. True if every step of the job succeeded.
bool PrintPayslipJob(HDC printer, const std::vector<PayslipTexts>& pages, LPCWSTR output) {
    DOCINFOW document{};
    document.cbSize = sizeof(DOCINFOW);
    document.lpszDocName = L"Zudoda";
    document.lpszOutput = output;
    bool printed = false;
    if (StartDocW(printer, &document) != SP_ERROR) {
        printed = true;
        for (const PayslipTexts& texts : pages) {
            // A page that cannot be started gets nothing drawn, and the job is closed.
            if (StartPage(printer) <= 0) {
                printed = false;
                break;
            }
            HFONT font = CreateFontW(kPayslipFontHeight, 0, 0, 0, FW_THIN, 0, 0, 0, ARABIC_CHARSET,
                                     OUT_TT_ONLY_PRECIS, CLIP_LH_ANGLES, PROOF_QUALITY,
                                     DEFAULT_PITCH | FF_DONTCARE, L"Arial");
            SelectObject(printer, font);
            DrawPayslip(printer, texts);
            printed = EndPage(printer) > 0 && printed;
            DeleteObject(font);
        }
        printed = EndDoc(printer) > 0 && printed;
    }
    DeleteDC(printer);
    return printed;
}

}  // namespace

void OnPrint(HWND form, const PayrollResults& results) {
    const PayslipTexts texts = TakePayslipTexts(form, results);

    // No owner and no remembered printer: every print command starts from the default one.
    PRINTDLGW request{};
    request.lStructSize = sizeof(PRINTDLGW);
    request.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
    request.nCopies = 1;
    if (PrintDlgW(&request) != 1) {
        return;
    }
    PrintPayslipJob(request.hDC, {texts}, nullptr);
}

bool PrintPayslipToFile(HWND form, const PayrollResults& results, LPCWSTR output) {
    return PrintPayslipsToFile({TakePayslipTexts(form, results)}, output);
}

bool PrintPayslipsToFile(const std::vector<PayslipTexts>& pages, LPCWSTR output) {
    HDC printer = CreateDCW(L"WINSPOOL", kPdfPrinter, nullptr, nullptr);
    if (printer == nullptr) {
        return false;
    }
    return PrintPayslipJob(printer, pages, output);
}
