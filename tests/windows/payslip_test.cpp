// The payslip as Windows records it: the real print command draws into an enhanced metafile,
// and every record of the page is compared with the payslip's band tables, in order, with the
// printer's 600 units per inch set as a mapping mode.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "platform/text_codec.h"
#include "print/payslip_layout.h"
#include "print/print.h"
#include "resources/resource.h"
#include "resources/templates.h"
#include "tests/windows/recording_printer.h"

namespace {

// Only these four kinds of record are kept by ReadPage; every other record type is skipped, so
// positions in the drawing list count only rectangles, moves, lines and texts.
enum class Kind { Rectangle, MoveTo, LineTo, Text };

// One drawing record of the page; which fields are set depends on the kind, and the others stay
// zero or empty.
struct Recorded {
    Kind kind = Kind::Rectangle;
    RECT box{};           // a rectangle's box, a text's clipping rectangle
    POINT point{};        // a line's point, a text's reference point
    std::string bytes{};  // a text, back in code page 1256
    UINT options = 0;     // a text's ExtTextOut options, as DrawTextA passed them on
};

// The mapping records as found in the metafile; a field no record set stays zero, which the
// 600-units test would then report.
struct Mapping {
    int mode = 0;
    SIZE window{};
    SIZE viewport{};
};

// The records of the page that draw, and the last mapping set before the first of them.
struct Page {
    // In metafile order; RecordedBandTest finds each band's records by position in this list.
    std::vector<Recorded> drawing;
    Mapping mapping;
};

// Reads the metafile's bits in two calls: the first, with no buffer, returns the size, and the
// second copies that many bytes. It then walks the records one after another by each record's own
// nSize.
Page ReadPage(HENHMETAFILE metafile) {
    Page page;
    const UINT size = GetEnhMetaFileBits(metafile, 0, nullptr);
    std::vector<BYTE> bits(size);
    GetEnhMetaFileBits(metafile, size, bits.data());
    // The loop runs only while a whole EMR header fits, so iType and nSize are never read past the
    // buffer's end.
    for (std::size_t offset = 0; offset + sizeof(EMR) <= bits.size();) {
        const auto* record = reinterpret_cast<const EMR*>(bits.data() + offset);
        const BYTE* at = bits.data() + offset;
        switch (record->iType) {
            case EMR_SETMAPMODE:
                // Once a drawing record has been stored, later mapping records are ignored, so the
                // mapping describes how the first drawn record was placed.
                if (page.drawing.empty()) {
                    page.mapping.mode =
                        static_cast<int>(reinterpret_cast<const EMRSETMAPMODE*>(at)->iMode);
                }
                break;
            case EMR_SETWINDOWEXTEX:
                if (page.drawing.empty()) {
                    page.mapping.window = reinterpret_cast<const EMRSETWINDOWEXTEX*>(at)->szlExtent;
                }
                break;
            case EMR_SETVIEWPORTEXTEX:
                if (page.drawing.empty()) {
                    page.mapping.viewport =
                        reinterpret_cast<const EMRSETVIEWPORTEXTEX*>(at)->szlExtent;
                }
                break;
            case EMR_RECTANGLE: {
                Recorded rectangle;
                rectangle.kind = Kind::Rectangle;
                const RECTL& box = reinterpret_cast<const EMRRECTANGLE*>(at)->rclBox;
                rectangle.box = {box.left, box.top, box.right, box.bottom};
                page.drawing.push_back(rectangle);
                break;
            }
            case EMR_MOVETOEX:
            case EMR_LINETO: {
                Recorded line;
                // Move and line records share one layout, a header then one point, so both are
                // read through EMRLINETO.
                line.kind = record->iType == EMR_MOVETOEX ? Kind::MoveTo : Kind::LineTo;
                const POINTL& point = reinterpret_cast<const EMRLINETO*>(at)->ptl;
                line.point = {point.x, point.y};
                page.drawing.push_back(line);
                break;
            }
            case EMR_EXTTEXTOUTW: {
                const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(at);
                Recorded drawn;
                drawn.kind = Kind::Text;
                drawn.point = {text->emrtext.ptlReference.x, text->emrtext.ptlReference.y};
                const RECTL& clip = text->emrtext.rcl;
                drawn.box = {clip.left, clip.top, clip.right, clip.bottom};
                // The string holds nChars wide characters at offString, counted from the start of
                // the record; it is turned back into narrow bytes so it can be compared byte for
                // byte with ExpectedBytes.
                std::wstring wide(text->emrtext.nChars, L'\0');
                std::memcpy(wide.data(), at + text->emrtext.offString,
                            wide.size() * sizeof(wchar_t));
                drawn.bytes = WideToNarrow(wide);
                drawn.options = text->emrtext.fOptions;
                page.drawing.push_back(drawn);
                break;
            }
            default:
                break;
        }
        // A record of size zero would not move the offset and the loop would never end, so reading
        // stops there.
        if (record->nSize == 0) {
            break;
        }
        offset += record->nSize;
    }
    return page;
}

// A distinctive text in every printed field; the name in Persian letters.
struct FieldText {
    int id;
    const char* utf8;
};

// Each field gets a text no other field has, so a text on the page shows which field it came from;
// the same table fills the form and gives the expected texts.
const FieldText kFieldTexts[] = {
    {IDC_EMPLOYEE_NAME, "مریم احمدی"},
    {IDC_EMPLOYEE_NUMBER, "N-1001"},
    {IDC_CHILDREN, "2"},
    {IDC_DAILY_WAGE, "3003"},
    {IDC_WORK_HOURS, "4004.04"},
    {IDC_OVERTIME_HOURS, "5005.05"},
    {IDC_LEAVE_HOURS, "6.06"},
    {IDC_MONTH, "11"},
    {IDC_YEAR, "1402"},
    {IDC_HOUSING_ALLOWANCE, "7007"},
    {IDC_BENEFIT1_LABEL, "پاداش ویژه"},
    {IDC_BENEFIT1_AMOUNT, "8008"},
    {IDC_BENEFIT2_LABEL, "عیدی"},
    {IDC_BENEFIT2_AMOUNT, "9009"},
    {IDC_INSURANCE_AMOUNT, "1111"},
    {IDC_DEDUCTION_LABEL, "جریمه"},
    {IDC_DEDUCTION_AMOUNT, "2222"},
    {IDC_ADVANCE, "3333"},
    {IDC_LOAN_INSTALMENT, "4444"},
    {IDC_WORK_AMOUNT, "5555"},
    {IDC_OVERTIME_AMOUNT, "6666"},
    {IDC_NET_PAY, "7777"},
};

// Payroll results with fractions print without decimals.
constexpr PayrollResults kResults{600.53, 1234.4};

// The bytes a step should draw: a label's own bytes, a field's text from kFieldTexts converted the
// way the form was filled, or the two payroll results rounded to whole numbers (600.53 prints as
// 601, 1234.4 as 1234). A field not in the table, or no source, gives an empty string.
std::string ExpectedBytes(const payslip::Content& content) {
    switch (content.source) {
        case payslip::Source::Label:
            return payslip::LabelBytes(content.label);
        case payslip::Source::Field:
            for (const FieldText& field : kFieldTexts) {
                if (field.id == content.fieldId) {
                    return Utf8ToNarrow(field.utf8);
                }
            }
            break;
        case payslip::Source::EmployerInsuranceShare:
            return "601";
        case payslip::Source::ChildAllowanceTotal:
            return "1234";
        case payslip::Source::None:
            break;
    }
    return {};
}

// Returning FALSE for WM_PAINT leaves painting to the dialog manager's default handling.
INT_PTR CALLBACK QuietFormProc(HWND form, UINT message, WPARAM wParam, LPARAM lParam) {
    // The real procedure fills the form; painting is left to the system.
    return message == WM_PAINT ? FALSE : MainFormProc(form, message, wParam, lParam);
}

class RecordedPayslipTest : public ::testing::Test {
  protected:
    // Runs once for the whole suite and its derived parameterized suites; every test reads the one
    // shared page_. Resources are registered before the dialog is created, and the fields are
    // filled before printing, so the printed page holds the table's texts.
    static void SetUpTestSuite() {
        RegisterProgramResources();
        HWND form =
            CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_MAIN), nullptr, QuietFormProc, 0);
        ASSERT_NE(form, nullptr);
        for (const FieldText& field : kFieldTexts) {
            SetWindowTextA(GetDlgItem(form, field.id), Utf8ToNarrow(field.utf8).c_str());
        }
        OnPrint(form, kResults);
        // The page is taken right after the first print, before the optional picture print below.
        HENHMETAFILE recorded = TakeRecordedPage();
        // The same page once more, on white as paper shows it, when pictures of the program
        // are asked for.
        if (std::getenv("ZEV_PICTURE_DIR") != nullptr) {
            PrintNextPageAsPicture("payslip-wine.bmp");
            OnPrint(form, kResults);
        }
        DestroyWindow(form);
        // Checked only after DestroyWindow, so the form is destroyed even when nothing was
        // recorded.
        ASSERT_NE(recorded, nullptr) << "nothing was printed";
        // Kept on the heap as a static, deleted in TearDownTestSuite.
        page_ = new Page(ReadPage(recorded));
        DeleteEnhMetaFile(recorded);
    }
    static void TearDownTestSuite() {
        delete page_;
        page_ = nullptr;
    }
    // A failed assertion in SetUpTestSuite leaves page_ null; this fails each test instead of
    // letting it read through a null pointer.
    void SetUp() override { ASSERT_NE(page_, nullptr); }

    static Page* page_;
};

Page* RecordedPayslipTest::page_ = nullptr;

// 600 logical units to the inch of the device the page is recorded for.
TEST_F(RecordedPayslipTest, PageIsInUnitsOf600PerInch) {
    // The recorded viewport is expected to equal the screen's pixels per inch. With
    // MM_ANISOTROPIC, a window extent of 600 and a viewport of, say, 96, 600 logical units map to
    // 96 pixels, one inch.
    HDC screen = GetDC(nullptr);
    const SIZE pixelsPerInch{GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY)};
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(page_->mapping.mode, MM_ANISOTROPIC);
    EXPECT_EQ(page_->mapping.window.cx, 600);
    EXPECT_EQ(page_->mapping.window.cy, 600);
    EXPECT_EQ(page_->mapping.viewport.cx, pixelsPerInch.cx);
    EXPECT_EQ(page_->mapping.viewport.cy, pixelsPerInch.cy);
}

TEST_F(RecordedPayslipTest, RecordCounts) {
    // Each comparison adds 1 when the kind matches and 0 otherwise.
    int rectangles = 0, moves = 0, lines = 0, texts = 0;
    for (const Recorded& record : page_->drawing) {
        rectangles += record.kind == Kind::Rectangle;
        moves += record.kind == Kind::MoveTo;
        lines += record.kind == Kind::LineTo;
        texts += record.kind == Kind::Text;
    }
    EXPECT_EQ(rectangles, 10);
    // Moves and lines are equal because every Line step is recorded as one MoveTo followed by one
    // LineTo.
    EXPECT_EQ(moves, 33);
    EXPECT_EQ(lines, 33);
    EXPECT_EQ(texts, 4 + 43);
}

// The parameter is the index of a band in payslip::kBands.
class RecordedBandTest : public RecordedPayslipTest,
                         public ::testing::WithParamInterface<std::size_t> {};

// Windows records a rectangle's box with its right and bottom edges inside, one unit in.
TEST_P(RecordedBandTest, IsRecordedAsItsTable) {
    // Skips the records of all earlier bands: a Line step takes two records and every other step
    // one. A band of three frames and two lines, for example, takes 3 + 2 × 2 = 7 records. This
    // holds only if the page draws the bands in table order with nothing in between.
    std::size_t offset = 0;
    for (std::size_t band = 0; band < GetParam(); ++band) {
        for (const payslip::Step& step : payslip::kBands[band].steps) {
            offset += step.operation == payslip::Operation::Line ? 2 : 1;
        }
    }
    const std::vector<Recorded>& drawing = page_->drawing;
    const payslip::Band& band = payslip::kBands[GetParam()];
    for (std::size_t row = 0; row < band.steps.size(); ++row) {
        SCOPED_TRACE("row " + std::to_string(row + 1));
        const payslip::Step& step = band.steps[row];
        const RECT& at = step.position;
        // Stops the test before indexing past the end when fewer records were drawn than the table
        // asks for.
        ASSERT_LT(offset, drawing.size());
        const Recorded& record = drawing[offset++];
        switch (step.operation) {
            case payslip::Operation::Frame:
                ASSERT_EQ(record.kind, Kind::Rectangle);
                EXPECT_EQ(record.box.left, at.left);
                EXPECT_EQ(record.box.top, at.top);
                EXPECT_EQ(record.box.right, at.right - 1);
                EXPECT_EQ(record.box.bottom, at.bottom - 1);
                break;
            case payslip::Operation::Line: {
                ASSERT_EQ(record.kind, Kind::MoveTo);
                // For a line the position holds two end points: left and top are the start, right
                // and bottom the end.
                EXPECT_EQ(record.point.x, at.left);
                EXPECT_EQ(record.point.y, at.top);
                ASSERT_LT(offset, drawing.size());
                const Recorded& end = drawing[offset++];
                ASSERT_EQ(end.kind, Kind::LineTo);
                EXPECT_EQ(end.point.x, at.right);
                EXPECT_EQ(end.point.y, at.bottom);
                break;
            }
            case payslip::Operation::TextAtPoint:
                // A text placed at a point is checked by its reference point, not its clipping
                // box.
                ASSERT_EQ(record.kind, Kind::Text);
                EXPECT_EQ(record.point.x, at.left);
                EXPECT_EQ(record.point.y, at.top);
                EXPECT_EQ(record.bytes, ExpectedBytes(step.content));
                break;
            case payslip::Operation::TextInCell:
                ASSERT_EQ(record.kind, Kind::Text);
                // The cell is the text's clipping rectangle.
                EXPECT_EQ(record.box.left, at.left);
                EXPECT_EQ(record.box.top, at.top);
                EXPECT_EQ(record.box.right, at.right);
                EXPECT_EQ(record.box.bottom, at.bottom);
                EXPECT_EQ(record.bytes, ExpectedBytes(step.content));
                break;
        }
    }
}

// Test names may not hold spaces, so each space in a band's name becomes an underscore; no other
// character is changed.
std::string BandName(const ::testing::TestParamInfo<std::size_t>& info) {
    std::string name(payslip::kBands[info.param].name);
    for (char& c : name) {
        c = c == ' ' ? '_' : c;
    }
    return name;
}

// The range's end is exclusive, so there is one instance for each band.
INSTANTIATE_TEST_SUITE_P(EveryBand, RecordedBandTest,
                         ::testing::Range<std::size_t>(0, std::size(payslip::kBands)), BandName);

// Texts the user typed are drawn in Persian reading order (the system turns DT_RTLREADING into
// a right-to-left text output); fixed labels and figures keep left to right.
struct ReadingCase {
    const char* name;
    // Must equal the recorded clipping rectangle exactly, in the page's 600 units per inch.
    RECT cell;
    bool rightToLeft;
};

// Lets gtest print a case as its name in failure messages instead of its raw bytes.
void PrintTo(const ReadingCase& row, std::ostream* out) {
    *out << row.name;
}

class ReadingOrderTest : public RecordedPayslipTest,
                         public ::testing::WithParamInterface<ReadingCase> {};

TEST_P(ReadingOrderTest, TextIsDrawnInItsReadingOrder) {
    const RECT& cell = GetParam().cell;
    const Recorded* found = nullptr;
    // The text is found by its clipping box alone, so each cell must hold exactly one text record.
    for (const Recorded& record : page_->drawing) {
        if (record.kind == Kind::Text && record.box.left == cell.left &&
            record.box.top == cell.top && record.box.right == cell.right &&
            record.box.bottom == cell.bottom) {
            ASSERT_EQ(found, nullptr) << "two texts in the cell";
            found = &record;
        }
    }
    ASSERT_NE(found, nullptr) << "no text in the cell";
    // The right-to-left reading order shows as the ETO_RTLREADING bit in the recorded text
    // options.
    EXPECT_EQ((found->options & ETO_RTLREADING) != 0, GetParam().rightToLeft)
        << "options " << found->options;
}

// Cells are given in the page's 600 units per inch: the EmployeeName cell, from 3524 to 4700, is
// 1176 units wide, about 1.96 inches.
INSTANTIATE_TEST_SUITE_P(
    PayslipCells, ReadingOrderTest,
    ::testing::Values(ReadingCase{"EmployeeName", {3524, 650, 4700, 950}, true},
                      ReadingCase{"FirstBenefitCaption", {2937, 1400, 3524, 1650}, true},
                      ReadingCase{"SecondBenefitCaption", {2350, 1400, 2937, 1650}, true},
                      ReadingCase{"OtherDeductionCaption", {1174, 1400, 1761, 1650}, true},
                      ReadingCase{"PersonnelNumber", {2937, 650, 3524, 950}, false},
                      ReadingCase{"NameHeader", {3524, 400, 4700, 650}, false},
                      ReadingCase{"InsuranceShareLabel", {1761, 1400, 2350, 1650}, false},
                      ReadingCase{"NetPay", {2350, 2650, 2937, 2950}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
