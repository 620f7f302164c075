// The payslip page drawn from the texts copied off the form: labels, frames, rules and cells.
#include "print/payslip_draw.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "payroll/field_text.h"

namespace {

using payslip::kPrintedFields;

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

}  // namespace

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
