// The print command: the payslip of the form's current texts on one printed page.
#include "print/print.h"

#include <array>
#include <string>
#include <string_view>

#include "payroll/field_text.h"
#include "print/payslip_layout.h"

namespace {

using payslip::kPrintedFields;

// Everything the page shows that does not come from the layout, copied before the print
// dialog opens so that nothing done while it is open changes this payslip.
struct PayslipTexts {
    std::array<std::array<char, payslip::kNameBufferSize>, std::size(kPrintedFields)> fields{};
    std::array<char, payslip::kTextBufferSize> employerInsuranceShare{};
    std::array<char, payslip::kTextBufferSize> childAllowanceTotal{};
};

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

const payslip::PrintedField* FindPrintedField(int fieldId) {
    for (const payslip::PrintedField& field : kPrintedFields) {
        if (field.id == fieldId) {
            return &field;
        }
    }
    return nullptr;
}

// Figures are the payroll results and the fields that hold numbers.
bool IsFigure(const payslip::Content& content) {
    switch (content.source) {
        case payslip::Source::EmployerInsuranceShare:
        case payslip::Source::ChildAllowanceTotal:
            return true;
        case payslip::Source::Field: {
            const payslip::PrintedField* field = FindPrintedField(content.fieldId);
            return field != nullptr && field->kind == payslip::FieldKind::Figure;
        }
        case payslip::Source::Label:
        case payslip::Source::None:
            break;
    }
    return false;
}

// A figure in its cell, measured in the printer's font: as typed when it fits, otherwise
// "####", since a cut figure would read as a true but different one.
std::string FigureInCell(HDC printer, std::string_view text, const RECT& cell) {
    SIZE extent{};
    GetTextExtentPoint32A(printer, text.data(), static_cast<int>(text.size()), &extent);
    return PrintedFigureText(text, kFieldReadLimit, extent.cx, cell.right - cell.left);
}

std::string_view FieldBytes(const PayslipTexts& texts, int fieldId) {
    for (std::size_t index = 0; index < std::size(kPrintedFields); ++index) {
        if (kPrintedFields[index].id == fieldId) {
            return texts.fields[index].data();
        }
    }
    return {};
}

// Labels are drawn with their exact byte count; copied texts up to their terminator.
std::string_view ContentBytes(const payslip::Content& content, const PayslipTexts& texts) {
    switch (content.source) {
        case payslip::Source::Label:
            return payslip::LabelBytes(content.label);
        case payslip::Source::Field:
            return FieldBytes(texts, content.fieldId);
        case payslip::Source::EmployerInsuranceShare:
            return texts.employerInsuranceShare.data();
        case payslip::Source::ChildAllowanceTotal:
            return texts.childAllowanceTotal.data();
        case payslip::Source::None:
            break;
    }
    return {};
}

void DrawPayslip(HDC printer, const PayslipTexts& texts) {
    for (const payslip::Band& band : payslip::kBands) {
        for (const payslip::Step& step : band.steps) {
            const RECT& position = step.position;
            const std::string_view text = ContentBytes(step.content, texts);
            switch (step.operation) {
                case payslip::Operation::Frame:
                    Rectangle(printer, position.left, position.top, position.right,
                              position.bottom);
                    break;
                case payslip::Operation::TextAtPoint:
                    TextOutA(printer, position.left, position.top, text.data(),
                             static_cast<int>(text.size()));
                    break;
                case payslip::Operation::Line:
                    MoveToEx(printer, position.left, position.top, nullptr);
                    LineTo(printer, position.right, position.bottom);
                    break;
                case payslip::Operation::TextInCell: {
                    RECT cell = position;
                    const std::string shown = IsFigure(step.content)
                                                  ? FigureInCell(printer, text, position)
                                                  : std::string(text);
                    DrawTextA(printer, shown.data(), static_cast<int>(shown.size()), &cell,
                              step.format);
                    break;
                }
            }
        }
    }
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
            HFONT font =
                CreateFontW(0, 0, 0, 0, FW_THIN, 0, 0, 0, ARABIC_CHARSET, OUT_TT_ONLY_PRECIS,
                            CLIP_LH_ANGLES, PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Arial");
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
