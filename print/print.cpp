// The print command: the payslip of the form's current texts on one printed page.
#include "print/print.h"

#include <array>
#include <string>
#include <string_view>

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

PayslipTexts TakePayslipTexts(HWND form, const PayrollResults& results) {
    PayslipTexts texts;
    for (std::size_t index = 0; index < std::size(kPrintedFields); ++index) {
        const payslip::PrintedField& field = kPrintedFields[index];
        GetWindowTextA(GetDlgItem(form, field.id), texts.fields[index].data(), field.bufferSize);
    }
    FormatResult(results.employerInsuranceShare, texts.employerInsuranceShare);
    FormatResult(results.childAllowanceTotal, texts.childAllowanceTotal);
    return texts;
}

// One job of one page on the printer, released at the end. output, if not null, names the
// file the job is written to. True if every step of the job succeeded.
bool PrintPayslipJob(HDC printer, const PayslipTexts& texts, LPCWSTR output) {
    DOCINFOW document{};
    document.cbSize = sizeof(DOCINFOW);
    document.lpszDocName = L"Zudoda";
    document.lpszOutput = output;
    bool printed = false;
    if (StartDocW(printer, &document) != SP_ERROR) {
        // A page that cannot be started gets nothing drawn, but the job is still closed.
        if (StartPage(printer) > 0) {
            HFONT font = CreateFontW(kPayslipFontHeight, 0, 0, 0, FW_THIN, 0, 0, 0, ARABIC_CHARSET,
                                     OUT_TT_ONLY_PRECIS, CLIP_LH_ANGLES, PROOF_QUALITY,
                                     DEFAULT_PITCH | FF_DONTCARE, L"Arial");
            SelectObject(printer, font);
            DrawPayslip(printer, texts);
            printed = EndPage(printer) > 0;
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
    PrintPayslipJob(request.hDC, texts, nullptr);
}

bool PrintPayslipToFile(HWND form, const PayrollResults& results, LPCWSTR output) {
    const PayslipTexts texts = TakePayslipTexts(form, results);
    HDC printer = CreateDCW(L"WINSPOOL", L"Microsoft Print to PDF", nullptr, nullptr);
    if (printer == nullptr) {
        return false;
    }
    return PrintPayslipJob(printer, texts, output);
}
