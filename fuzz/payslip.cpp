// The payslip drawn from any field texts: whatever the form held, the page is made of the same
// drawing calls, at the same places, each text drawn up to its end and never past what was read.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "payroll/field_text.h"
#include "platform/testing/testing.h"
#include "platform/win32.h"
#include "print/payslip_draw.h"
#include "print/payslip_layout.h"

namespace {

using fuzz_checks::Require;
using platform_testing::DrawCall;

HDC g_page = nullptr;
platform_testing::DrawingRecorder* g_recorder = nullptr;
// The calls of a payslip drawn from empty texts, the shape every other payslip must have.
std::vector<DrawCall> g_emptyPayslip;

// Copies a text into a buffer as GetWindowTextA would: at most size - 1 bytes and a terminator.
template <std::size_t Size>
void CopyInto(const std::string& text, std::array<char, Size>& buffer) {
    const std::size_t count = std::min(text.size(), Size - 1);
    std::memcpy(buffer.data(), text.data(), count);
    buffer[count] = '\0';
}

// The calls that draw, without the font changes that fit a wide text into its cell.
std::vector<DrawCall> Draw(const PayslipTexts& texts) {
    g_recorder->Clear();
    DrawPayslip(g_page, texts);
    std::vector<DrawCall> calls = g_recorder->Calls();
    std::erase_if(calls, [](const DrawCall& call) { return call.op == DrawCall::Op::SelectFont; });
    return calls;
}

// A field's text as the print command reads it: whole, or as GetWindowTextA into its buffer.
std::string AsRead(const std::string& text, const payslip::PrintedField& field) {
    if (field.kind == payslip::FieldKind::WholeText) {
        return text;
    }
    return text.substr(0, static_cast<std::size_t>(field.bufferSize - 1));
}

bool IsText(const DrawCall& call) {
    return call.op == DrawCall::Op::TextOut || call.op == DrawCall::Op::DrawText;
}

bool IsFigureField(int fieldId) {
    for (const payslip::PrintedField& field : payslip::kPrintedFields) {
        if (field.id == fieldId) {
            return field.kind == payslip::FieldKind::Figure;
        }
    }
    return false;
}

// For each call the layout's steps make, whether it draws a figure: a cell of a payroll result
// or of a field that holds a number. A line is two calls, every other step one.
std::vector<bool> FigureCalls() {
    std::vector<bool> figures;
    for (const payslip::Band& band : payslip::kBands) {
        for (const payslip::Step& step : band.steps) {
            if (step.operation == payslip::Operation::Line) {
                figures.push_back(false);
                figures.push_back(false);
                continue;
            }
            const payslip::Source source = step.content.source;
            figures.push_back(
                step.operation == payslip::Operation::TextInCell &&
                (source == payslip::Source::EmployerInsuranceShare ||
                 source == payslip::Source::ChildAllowanceTotal ||
                 (source == payslip::Source::Field && IsFigureField(step.content.fieldId))));
        }
    }
    return figures;
}

std::vector<bool> g_figureCalls;

// A figure on paper is nothing, "####", or at most 19 characters that read as a finite number.
void RequirePrintedFigure(const std::string& shown) {
    if (shown.empty() || shown == kFigureDoesNotFit) {
        return;
    }
    Require(shown.size() <= static_cast<std::size_t>(kFieldReadLimit),
            "a printed figure has at most 19 characters", shown);
    Require(std::isfinite(ReadTypedNumber(shown, kFieldReadLimit)),
            "a printed figure is never a value that is not finite", shown);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    platform_testing::InitApplication(*argc, *argv);
    // A memory context over a one-pixel image: every call is carried out and recorded, but
    // nothing large is painted, which keeps each run cheap.
    g_page = CreateCompatibleDC(nullptr);
    Require(g_page != nullptr, "a memory device context is made");
    // A handle is a number, not a pointer, so once the layer's handle table is destroyed at
    // exit nothing would point at the context and the leak check would report it: it is
    // released first (handlers registered later run earlier).
    std::atexit([] { DeleteDC(g_page); });
    g_recorder = new platform_testing::DrawingRecorder;
    g_emptyPayslip = Draw(PayslipTexts{});
    g_figureCalls = FigureCalls();
    Require(g_emptyPayslip.size() == g_figureCalls.size(),
            "the payslip makes one call per step of its layout, two per line");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    PayslipTexts texts;
    // The 22 fields read off the form, then the two results the payslip formats itself.
    for (std::size_t index = 0; index < texts.fields.size(); ++index) {
        texts.fields[index] =
            AsRead(input.ConsumeRandomLengthString(64), payslip::kPrintedFields[index]);
    }
    CopyInto(input.ConsumeRandomLengthString(32), texts.employerInsuranceShare);
    CopyInto(input.ConsumeRandomLengthString(32), texts.childAllowanceTotal);

    const std::vector<DrawCall> calls = Draw(texts);
    Require(calls.size() == g_emptyPayslip.size(), "the payslip always makes the same calls");
    for (std::size_t index = 0; index < calls.size(); ++index) {
        const DrawCall& call = calls[index];
        const DrawCall& expected = g_emptyPayslip[index];
        Require(call.op == expected.op && call.x1 == expected.x1 && call.y1 == expected.y1 &&
                    call.x2 == expected.x2 && call.y2 == expected.y2 &&
                    call.format == expected.format,
                "each call of the payslip is drawn at the same place, in the same way", call.bytes);
        if (IsText(call) && !expected.bytes.empty()) {
            Require(call.bytes == expected.bytes, "a label never changes", call.bytes);
        } else if (IsText(call)) {
            Require(call.bytes.size() <= 64, "a copied text is never longer than it was typed",
                    call.bytes);
            Require(call.bytes.find('\0') == std::string::npos,
                    "a copied text is drawn up to its terminator", call.bytes);
        }
        if (g_figureCalls[index]) {
            RequirePrintedFigure(call.bytes);
        }
    }
    return 0;
}
