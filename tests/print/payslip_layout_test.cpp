// The payslip's drawing, call by call: its bands against the layout tables, the fixed labels,
// which field lands in which cell, and the ruling of the grid.
#include "print/payslip_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "platform/text_codec.h"
#include "print_test_support.h"
#include "resources/resource.h"

namespace {

using Op = DrawCall::Op;

DrawCall Call(Op op, LONG x1, LONG y1, LONG x2 = 0, LONG y2 = 0, UINT format = 0,
              const std::string& bytes = {}) {
    // Every field starts at zero, so a parameter left at its default, and any member not set here,
    // is zero or empty. printer is always true because every call under test goes to the printer.
    DrawCall call{};
    call.op = op;
    call.printer = true;
    call.x1 = x1;
    call.y1 = y1;
    call.x2 = x2;
    call.y2 = y2;
    call.format = format;
    call.bytes = bytes;
    return call;
}

// What one step of a layout table must have been drawn as.
std::vector<DrawCall> ExpectedCalls(const payslip::Step& step, const std::string& bytes) {
    const RECT& at = step.position;
    // This mirrors how each table operation is drawn. A Line becomes a MoveTo to its top-left and
    // a LineTo to its bottom-right. That is why a Line step counts as two calls when offsets are
    // added up.
    switch (step.operation) {
        case payslip::Operation::Frame:
            return {Call(Op::Rectangle, at.left, at.top, at.right, at.bottom)};
        case payslip::Operation::TextAtPoint:
            return {Call(Op::TextOut, at.left, at.top, 0, 0, 0, bytes)};
        case payslip::Operation::Line:
            // The LineTo end point is kept in x1 and y1, the same place
            // FramesAndLinesFollowTheColumnEdges reads it from.
            return {Call(Op::MoveTo, at.left, at.top), Call(Op::LineTo, at.right, at.bottom)};
        case payslip::Operation::TextInCell:
            return {Call(Op::DrawText, at.left, at.top, at.right, at.bottom, step.format, bytes)};
    }
    // This is reached only for a value outside the enum, and yields no expected calls.
    return {};
}

// One distinctive text per printed field, and where the page must show it.
struct FieldCase {
    const char* name;
    int id;
    const char* text;
    // The cell's left and top are what TextAt looks up, so they must match the draw call's
    // starting point exactly.
    RECT cell;    // for the title line, only left and top: the point of the text
    UINT format;  // DrawTextA's flags; 0 for the title line
};

// Texts the user typed read in Persian order, centred in their cells.
constexpr UINT kTyped = DT_CENTER | DT_RTLREADING;

// Each field gets a distinct text, so finding its call by position and then checking its bytes
// proves the right field landed there. Month and year are drawn with TextOut at a point, hence
// right and bottom of 0 and a format of 0.
const FieldCase kFieldCases[] = {
    {"name", IDC_EMPLOYEE_NAME, "مریم احمدی", {3524, 650, 4700, 950}, kTyped},
    {"personnel_number", IDC_EMPLOYEE_NUMBER, "N-1001", {2937, 650, 3524, 950}, DT_CENTER},
    {"children", IDC_CHILDREN, "2", {2350, 650, 2937, 950}, DT_CENTER},
    {"daily_wage", IDC_DAILY_WAGE, "3003", {1761, 650, 2350, 950}, DT_CENTER},
    {"work_hours", IDC_WORK_HOURS, "4004.04", {1147, 650, 1761, 950}, DT_CENTER},
    {"overtime_hours", IDC_OVERTIME_HOURS, "5005.05", {587, 650, 1147, 950}, DT_CENTER},
    {"leave_hours", IDC_LEAVE_HOURS, "6.06", {50, 650, 587, 950}, DT_CENTER},
    {"month", IDC_MONTH, "11", {2050, 130, 0, 0}, 0},
    {"year", IDC_YEAR, "1402", {1500, 130, 0, 0}, 0},
    {"housing_allowance", IDC_HOUSING_ALLOWANCE, "7007", {3524, 1650, 4111, 1950}, DT_CENTER},
    {"benefit1_label", IDC_BENEFIT1_LABEL, "پاداش ویژه", {2937, 1400, 3524, 1650}, kTyped},
    {"benefit1_amount", IDC_BENEFIT1_AMOUNT, "8008", {2937, 1650, 3524, 1950}, DT_CENTER},
    {"benefit2_label", IDC_BENEFIT2_LABEL, "عیدی", {2350, 1400, 2937, 1650}, kTyped},
    {"benefit2_amount", IDC_BENEFIT2_AMOUNT, "9009", {2350, 1650, 2937, 1950}, DT_CENTER},
    {"insurance_amount", IDC_INSURANCE_AMOUNT, "1111", {1761, 1650, 2350, 1950}, DT_CENTER},
    {"deduction_label", IDC_DEDUCTION_LABEL, "جریمه", {1174, 1400, 1761, 1650}, kTyped},
    {"deduction_amount", IDC_DEDUCTION_AMOUNT, "2222", {1174, 1650, 1761, 1950}, DT_CENTER},
    {"advance", IDC_ADVANCE, "3333", {587, 1650, 1174, 1950}, DT_CENTER},
    {"loan_instalment", IDC_LOAN_INSTALMENT, "4444", {50, 1650, 587, 1950}, DT_CENTER},
    {"work_amount", IDC_WORK_AMOUNT, "5555", {3524, 2650, 4111, 2950}, DT_CENTER},
    {"overtime_amount", IDC_OVERTIME_AMOUNT, "6666", {2937, 2650, 3524, 2950}, DT_CENTER},
    {"net_pay", IDC_NET_PAY, "7777", {2350, 2650, 2937, 2950}, DT_CENTER},
};
// The 22 rows cover every field the page prints from the form. Results and labels are tested
// separately.
static_assert(std::size(kFieldCases) == 22);

// Payroll results with fractions: printed without decimals.
constexpr PayrollResults kResults{600.53, 1234.4};
// "601" shows that 600.53 is rounded to the nearest whole number, not cut to 600. 1234.4 likewise
// gives "1234".
const char* const kEmployerShareText = "601";
const char* const kChildAllowanceText = "1234";
// Both result cells are in the rightmost column, from 4111 to 4700.
constexpr RECT kEmployerShareCell{4111, 2650, 4700, 2950};
constexpr RECT kChildAllowanceCell{4111, 1650, 4700, 1950};

// Every field filled with its distinctive text and the results set, then printed once.
class FilledPayslipTest : public PayslipTest {
  protected:
    void SetUp() override {
        // The base SetUp runs first. Fields and g_payrollResults must then be set before the
        // single print, since the drawn values come from them. Every test in this fixture checks
        // that one recorded calls_.
        PayslipTest::SetUp();
        for (const FieldCase& field : kFieldCases) {
            SetField(field.id, field.text);
        }
        g_payrollResults = kResults;
        calls_ = PrintDirectly(PdfPath("filled.pdf"));
    }

    // The bytes a step's content must have been drawn with.
    std::string ExpectedBytes(const payslip::Content& content) const {
        switch (content.source) {
            case payslip::Source::Label:
                return payslip::LabelBytes(content.label);
            case payslip::Source::Field:
                for (const FieldCase& field : kFieldCases) {
                    if (field.id == content.fieldId) {
                        // Utf8ToNarrow turns the UTF-8 test text into the code page bytes the
                        // printer is given.
                        return Utf8ToNarrow(field.text);
                    }
                }
                // A table field with no test text fails the test loudly instead of being compared
                // against empty bytes.
                ADD_FAILURE() << "no test text for field " << content.fieldId;
                return {};
            case payslip::Source::EmployerInsuranceShare:
                return kEmployerShareText;
            case payslip::Source::ChildAllowanceTotal:
                return kChildAllowanceText;
            case payslip::Source::None:
                // None, as on frames and lines, draws no text, so empty bytes are expected.
                break;
        }
        return {};
    }

    // The drawing calls between the font's selection and the end of the page.
    std::vector<DrawCall> PageDrawing() const {
        std::vector<DrawCall> drawing;
        // SelectFont opens the page drawing and EndPage closes it. Both markers and everything
        // outside them, such as StartDoc and StartPage, are left out.
        bool inPage = false;
        for (const DrawCall& call : calls_) {
            if (call.op == Op::SelectFont) {
                inPage = true;
            } else if (call.op == Op::EndPage) {
                inPage = false;
            } else if (inPage) {
                drawing.push_back(call);
            }
        }
        return drawing;
    }

    std::vector<DrawCall> calls_;
};

TEST_F(FilledPayslipTest, OnePageOfOneJobWithTheCountedDrawingCalls) {
    std::vector<Op> frame;
    for (const DrawCall& call : calls_) {
        if (call.op == Op::StartDoc || call.op == Op::StartPage || call.op == Op::SelectFont ||
            call.op == Op::EndPage || call.op == Op::EndDoc) {
            frame.push_back(call.op);
        }
    }
    // This requires exactly one document with one page, and the font selected once inside that
    // page.
    EXPECT_EQ(frame, (std::vector<Op>{Op::StartDoc, Op::StartPage, Op::SelectFont, Op::EndPage,
                                      Op::EndDoc}));
    ASSERT_FALSE(calls_.empty());
    EXPECT_EQ(calls_.front().op, Op::StartDoc);
    // The first recorded call is the document start, and it carries the job's document name.
    EXPECT_EQ(calls_.front().text, "Zudoda");
    EXPECT_EQ(calls_.back().op, Op::EndDoc);

    const std::vector<DrawCall> drawing = PageDrawing();
    const auto count = [&](Op op) {
        return std::count_if(drawing.begin(), drawing.end(),
                             [op](const DrawCall& call) { return call.op == op; });
    };
    // The counts follow from the tables. There are 10 band frames. The lines are 6+6+1+7+7+3+3 =
    // 33 inner edges. TextOut is used for 4 texts: the title and year labels plus the month and
    // year fields. DrawText is used for 43: 21 labels, 20 fields and 2 results.
    EXPECT_EQ(count(Op::Rectangle), 10);
    EXPECT_EQ(count(Op::MoveTo), 33);
    EXPECT_EQ(count(Op::LineTo), 33);
    EXPECT_EQ(count(Op::TextOut), 4);
    EXPECT_EQ(count(Op::DrawText), 43);
    // The total of 123 allows no call of any other kind between the font selection and the end of
    // the page.
    EXPECT_EQ(drawing.size(), 10u + 33u + 33u + 4u + 43u);
}

// Each band is compared whole with its table, at its place in the page's drawing.
class BandTest : public FilledPayslipTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(BandTest, IsDrawnExactlyAsItsTable) {
    const std::vector<DrawCall> drawing = PageDrawing();
    std::size_t offset = 0;
    // The bands are drawn in table order, so a band's first call sits after every earlier band's
    // calls, with a Line counting twice. For example, one Frame with six Lines adds 1 + 12 = 13.
    for (std::size_t band = 0; band < GetParam(); ++band) {
        for (const payslip::Step& step : payslip::kBands[band].steps) {
            offset += step.operation == payslip::Operation::Line ? 2 : 1;
        }
    }
    const payslip::Band& band = payslip::kBands[GetParam()];
    for (std::size_t row = 0; row < band.steps.size(); ++row) {
        const payslip::Step& step = band.steps[row];
        for (const DrawCall& expected : ExpectedCalls(step, ExpectedBytes(step.content))) {
            // The assert stops the test before it would read past the recorded calls.
            ASSERT_LT(offset, drawing.size()) << "row " << row + 1;
            const DrawCall& actual = drawing[offset++];
            SCOPED_TRACE("row " + std::to_string(row + 1));
            EXPECT_EQ(actual.op, expected.op);
            EXPECT_TRUE(actual.printer);
            EXPECT_EQ(actual.x1, expected.x1);
            EXPECT_EQ(actual.y1, expected.y1);
            // MoveTo, LineTo and TextOut use only one point, so x2 and y2 are compared only for
            // Rectangle and DrawText.
            if (expected.op == Op::Rectangle || expected.op == Op::DrawText) {
                EXPECT_EQ(actual.x2, expected.x2);
                EXPECT_EQ(actual.y2, expected.y2);
            }
            if (expected.op == Op::DrawText) {
                EXPECT_EQ(actual.format, expected.format);
            }
            // On a mismatch, the drawn bytes are shown as UTF-8 so the failure can be read.
            EXPECT_EQ(actual.bytes, expected.bytes) << NarrowToUtf8(actual.bytes);
        }
    }
}

std::string BandName(const ::testing::TestParamInfo<std::size_t>& info) {
    std::string name(payslip::kBands[info.param].name);
    // Test parameter names may not contain spaces, so a band name such as "item label" becomes
    // "item_label".
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

// One test instance runs per band, numbered from 0 to the table's length.
INSTANTIATE_TEST_SUITE_P(EveryBand, BandTest,
                         ::testing::Range<std::size_t>(0, std::size(payslip::kBands)), BandName);

TEST_F(FilledPayslipTest, EveryFieldLandsInItsOwnCell) {
    for (const FieldCase& field : kFieldCases) {
        SCOPED_TRACE(field.name);
        // TextAt finds the call by its starting point only. For the month and year, that point is
        // the TextOut position.
        const DrawCall* call = TextAt(calls_, field.cell.left, field.cell.top);
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->bytes, Utf8ToNarrow(field.text));
        // The recorded text is compared with the field text taken through the code page and back,
        // the same path the recorded UTF-8 follows.
        EXPECT_EQ(call->text, NarrowToUtf8(Utf8ToNarrow(field.text)));
        if (call->op == Op::DrawText) {
            EXPECT_EQ(call->x2, field.cell.right);
            EXPECT_EQ(call->y2, field.cell.bottom);
            EXPECT_EQ(call->format, field.format);
        } else {
            EXPECT_EQ(call->op, Op::TextOut);
        }
    }
}

TEST_F(FilledPayslipTest, PayrollResultsPrintWithoutDecimalsInTheirCells) {
    const std::pair<RECT, const char*> results[] = {
        {kEmployerShareCell, kEmployerShareText},
        {kChildAllowanceCell, kChildAllowanceText},
    };
    for (const auto& [cell, text] : results) {
        const DrawCall* call = TextAt(calls_, cell.left, cell.top);
        ASSERT_NE(call, nullptr);
        // Unlike month and year, both result cells must be DrawText calls, so their right and
        // bottom are checked too.
        EXPECT_EQ(call->op, Op::DrawText);
        EXPECT_EQ(call->x2, cell.right);
        EXPECT_EQ(call->y2, cell.bottom);
        EXPECT_EQ(call->bytes, text);
    }
}

// Every fixed label: its byte count in code page 1256 and where it stands on the page.
struct LabelCase {
    const char* name;
    payslip::Label label;
    std::size_t byteCount;
    Op op;
    RECT place;
    UINT format;
};

// The byte count is one byte per letter, tatweel or space in code page 1256. The two signature
// labels share the rectangle from 150,2150 to 2100,2350; one is right-aligned and the other uses
// DT_LEFT | DT_TOP.
const LabelCase kLabelCases[] = {
    {"title", payslip::Label::Title, 40, Op::TextOut, {2230, 130, 0, 0}, 0},
    {"year", payslip::Label::Year, 5, Op::TextOut, {1800, 130, 0, 0}, 0},
    {"name_header",
     payslip::Label::NameHeader,
     33,
     Op::DrawText,
     {3524, 400, 4700, 650},
     DT_CENTER},
    {"personnel_number_header",
     payslip::Label::PersonnelNumberHeader,
     12,
     Op::DrawText,
     {2937, 400, 3524, 650},
     DT_CENTER},
    {"children_header",
     payslip::Label::ChildrenHeader,
     11,
     Op::DrawText,
     {2350, 400, 2937, 650},
     DT_CENTER},
    {"daily_wage_header",
     payslip::Label::DailyWageHeader,
     13,
     Op::DrawText,
     {1761, 400, 2350, 650},
     DT_CENTER},
    {"work_hours_header",
     payslip::Label::WorkHoursHeader,
     12,
     Op::DrawText,
     {1147, 400, 1761, 650},
     DT_CENTER},
    {"overtime_header",
     payslip::Label::OvertimeHeader,
     10,
     Op::DrawText,
     {587, 400, 1147, 650},
     DT_CENTER},
    {"leave_hours_header",
     payslip::Label::LeaveHoursHeader,
     10,
     Op::DrawText,
     {50, 400, 587, 650},
     DT_CENTER},
    {"benefits", payslip::Label::Benefits, 16, Op::DrawText, {2350, 1100, 4700, 1350}, DT_CENTER},
    {"deductions", payslip::Label::Deductions, 16, Op::DrawText, {50, 1100, 2350, 1350}, DT_CENTER},
    {"child_allowance",
     payslip::Label::ChildAllowance,
     11,
     Op::DrawText,
     {4111, 1400, 4700, 1650},
     DT_CENTER},
    {"groceries_housing",
     payslip::Label::GroceriesHousing,
     14,
     Op::DrawText,
     {3524, 1400, 4111, 1650},
     DT_CENTER},
    {"insurance_share",
     payslip::Label::InsuranceShare,
     13,
     Op::DrawText,
     {1761, 1400, 2350, 1650},
     DT_CENTER},
    {"advance", payslip::Label::Advance, 13, Op::DrawText, {587, 1400, 1174, 1650}, DT_CENTER},
    {"loan_instalment",
     payslip::Label::LoanInstalment,
     7,
     Op::DrawText,
     {50, 1400, 587, 1650},
     DT_CENTER},
    {"employer_payments",
     payslip::Label::EmployerPayments,
     31,
     Op::DrawText,
     {2350, 2100, 4700, 2350},
     DT_CENTER},
    {"employer_insurance_share",
     payslip::Label::EmployerInsuranceShare,
     16,
     Op::DrawText,
     {4111, 2400, 4700, 2650},
     DT_CENTER},
    {"total_work_amount",
     payslip::Label::TotalWorkAmount,
     14,
     Op::DrawText,
     {3524, 2400, 4111, 2650},
     DT_CENTER},
    {"overtime_amount",
     payslip::Label::OvertimeAmount,
     14,
     Op::DrawText,
     {2937, 2400, 3524, 2650},
     DT_CENTER},
    {"net_pay", payslip::Label::NetPay, 9, Op::DrawText, {2350, 2400, 2937, 2650}, DT_CENTER},
    {"employee_signature",
     payslip::Label::EmployeeSignature,
     23,
     Op::DrawText,
     {150, 2150, 2100, 2350},
     DT_RIGHT},
    {"employer_signature",
     payslip::Label::EmployerSignature,
     19,
     Op::DrawText,
     {150, 2150, 2100, 2350},
     DT_LEFT | DT_TOP},
};
// The table must have one row per Label, so adding a label without a row fails to compile.
static_assert(std::size(kLabelCases) == static_cast<std::size_t>(payslip::Label::Count));

TEST(PayslipLabels, HaveTheirExactByteCountsInCodePage1256) {
    for (const LabelCase& label : kLabelCases) {
        SCOPED_TRACE(label.name);
        const std::string& bytes = payslip::LabelBytes(label.label);
        EXPECT_EQ(bytes.size(), label.byteCount);
        // A '?' in the bytes marks a letter the conversion could not map.
        EXPECT_EQ(bytes.find('?'), std::string::npos) << "a letter the code page lacks";
        const std::u8string_view utf8 =
            payslip::kLabelTexts[static_cast<std::size_t>(label.label)].utf8;
        // Converting back to UTF-8 must reproduce kLabelTexts exactly. The u8string_view is
        // reinterpreted as char so the two strings can be compared.
        EXPECT_EQ(NarrowToUtf8(bytes),
                  std::string(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
    }
}

TEST(PayslipLabels, UseArabicYehKehehAndTatweelBytes) {
    const std::string& nameHeader = payslip::LabelBytes(payslip::Label::NameHeader);
    EXPECT_EQ(static_cast<unsigned char>(nameHeader.back()), 0xED);  // yeh U+064A
    EXPECT_EQ(static_cast<unsigned char>(nameHeader[1]), 0xDC);      // tatweel U+0640
    const std::string& deductions = payslip::LabelBytes(payslip::Label::Deductions);
    EXPECT_EQ(static_cast<unsigned char>(deductions.front()), 0x98);  // keheh U+06A9
}

TEST_F(FilledPayslipTest, EveryLabelStandsInItsCellWithItsFormat) {
    for (const LabelCase& label : kLabelCases) {
        SCOPED_TRACE(label.name);
        // Labels are found by their bytes rather than by position, because the two signature
        // labels start at the same point.
        const DrawCall* call = FindText(calls_, payslip::LabelBytes(label.label));
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->op, label.op);
        EXPECT_EQ(call->bytes.size(), label.byteCount);
        EXPECT_EQ(call->x1, label.place.left);
        EXPECT_EQ(call->y1, label.place.top);
        // TextOut labels have only a point, so only left and top are checked for them.
        if (label.op == Op::DrawText) {
            EXPECT_EQ(call->x2, label.place.right);
            EXPECT_EQ(call->y2, label.place.bottom);
            EXPECT_EQ(call->format, label.format);
        }
    }
}

// The ruling of the grid: each band's frame, and its vertical lines at the inner column edges
// from the band's top to its bottom.
struct RuledBand {
    const char* name;
    RECT frame;
    std::vector<int> innerEdges;
};

TEST_F(FilledPayslipTest, FramesAndLinesFollowTheColumnEdges) {
    const std::vector<int> personalEdges = {3524, 2937, 2350, 1761, 1147, 587};
    const std::vector<int> itemEdges = {4111, 3524, 2937, 2350, 1761, 1174, 587};
    // Each employer band has three inner edges, inside its frame from x 2350 to 4700.
    const std::vector<int> employerEdges = {4111, 3524, 2937};
    const RuledBand bands[] = {
        {"title", {50, 50, 4700, 300}, {}},
        {"personal header", {50, 300, 4700, 600}, personalEdges},
        {"personal data", {50, 600, 4700, 900}, personalEdges},
        {"item heading", {50, 1050, 4700, 1300}, {2350}},
        {"item label", {50, 1300, 4700, 1600}, itemEdges},
        {"item value", {50, 1600, 4700, 1900}, itemEdges},
        {"employer heading", {2350, 2050, 4700, 2300}, {}},
        {"employer label", {2350, 2300, 4700, 2600}, employerEdges},
        {"employer value", {2350, 2600, 4700, 2900}, employerEdges},
        {"signature", {50, 2050, 2200, 2900}, {}},
    };

    std::vector<RECT> frames;
    std::vector<RECT> lines;  // x, top, x, bottom
    // Frames and line pairs are collected in call order. Each MoveTo must be followed immediately
    // by its LineTo, and a RECT holds x, top, x, bottom.
    for (std::size_t index = 0; index < calls_.size(); ++index) {
        const DrawCall& call = calls_[index];
        if (call.op == Op::Rectangle) {
            frames.push_back({call.x1, call.y1, call.x2, call.y2});
        } else if (call.op == Op::MoveTo) {
            ASSERT_LT(index + 1, calls_.size());
            ASSERT_EQ(calls_[index + 1].op, Op::LineTo);
            lines.push_back({call.x1, call.y1, calls_[index + 1].x1, calls_[index + 1].y1});
        }
    }

    // The frames must come in the same order as the bands. The lines are then used in sequence,
    // each band taking as many as it has inner edges.
    ASSERT_EQ(frames.size(), std::size(bands));
    std::size_t line = 0;
    for (std::size_t index = 0; index < std::size(bands); ++index) {
        const RuledBand& band = bands[index];
        SCOPED_TRACE(band.name);
        EXPECT_EQ(frames[index].left, band.frame.left);
        EXPECT_EQ(frames[index].top, band.frame.top);
        EXPECT_EQ(frames[index].right, band.frame.right);
        EXPECT_EQ(frames[index].bottom, band.frame.bottom);
        for (int edge : band.innerEdges) {
            ASSERT_LT(line, lines.size());
            EXPECT_EQ(lines[line].left, edge);
            EXPECT_EQ(lines[line].right, edge);
            EXPECT_EQ(lines[line].top, band.frame.top);
            EXPECT_EQ(lines[line].bottom, band.frame.bottom);
            ++line;
        }
    }
    // No line may be left over once every band has taken its inner edges.
    EXPECT_EQ(line, lines.size());
}

}  // namespace
