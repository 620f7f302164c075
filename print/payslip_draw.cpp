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

// Up to the first terminator, as a text read off the form ends there.
std::string_view FieldBytes(const PayslipTexts& texts, int fieldId) {
    for (std::size_t index = 0; index < std::size(kPrintedFields); ++index) {
        if (kPrintedFields[index].id == fieldId) {
            const std::string& text = texts.fields[index];
            return std::string_view(text).substr(0, text.find('\0'));
        }
    }
    return {};
}

// The payslip's font at a height in device units (the whole character cell), so that a
// smaller size keeps the face, weight and script of the normal one.
HFONT PayslipFontOfHeight(int height) {
    return CreateFontW(height, 0, 0, 0, FW_THIN, 0, 0, 0, ARABIC_CHARSET, OUT_TT_ONLY_PRECIS,
                       CLIP_LH_ANGLES, PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Arial");
}

// A text wider than its cell is drawn smaller before anything of it is cut: first at the size
// its width asks for, then five percent smaller at a time while it is still too wide (the
// height is not exactly proportional to the width), down to kSmallestTextPercent. Whatever
// is still too wide then is cut at the cell's edges by DrawTextA.
void DrawTextFitted(HDC printer, std::string_view text, RECT cell, UINT format) {
    const int count = static_cast<int>(text.size());
    const LONG cellWidth = cell.right - cell.left;
    SIZE normal{};
    GetTextExtentPoint32A(printer, text.data(), count, &normal);
    if (normal.cx <= cellWidth || normal.cy <= 0) {
        DrawTextA(printer, text.data(), count, &cell, format);
        return;
    }
    HGDIOBJ normalFont = nullptr;
    HFONT smaller = nullptr;
    int percent = static_cast<int>(cellWidth * 100 / normal.cx);
    for (;;) {
        percent = percent < kSmallestTextPercent ? kSmallestTextPercent : percent;
        HFONT font = PayslipFontOfHeight(static_cast<int>(normal.cy * percent / 100));
        HGDIOBJ previous = SelectObject(printer, font);
        if (smaller != nullptr) {
            DeleteObject(smaller);
        } else {
            normalFont = previous;
        }
        smaller = font;
        SIZE extent{};
        GetTextExtentPoint32A(printer, text.data(), count, &extent);
        if (extent.cx <= cellWidth || percent == kSmallestTextPercent) {
            break;
        }
        percent -= 5;
    }
    DrawTextA(printer, text.data(), count, &cell, format);
    SelectObject(printer, normalFont);
    DeleteObject(smaller);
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
                case payslip::Operation::TextInCell:
                    if (IsFigure(step.content)) {
                        RECT cell = position;
                        const std::string shown = FigureInCell(printer, text, position);
                        DrawTextA(printer, shown.data(), static_cast<int>(shown.size()), &cell,
                                  step.format);
                    } else {
                        DrawTextFitted(printer, text, position, step.format);
                    }
                    break;
            }
        }
    }
}
