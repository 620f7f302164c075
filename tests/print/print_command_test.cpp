// The print command as a user meets it: what a payslip shows after start-up, after a reset
// and for over-long texts, what the print dialog's time open cannot change, the failure paths,
// and a real PDF read back as text and as a picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "platform/text_codec.h"
#include "print/payslip_layout.h"
#include "print_test_support.h"
#include "resources/resource.h"
#include "tests/support/worked_example.h"

namespace {

using Op = DrawCall::Op;

// Where the title line and a few cells start on the page.
constexpr POINT kMonthPoint{2050, 130};
constexpr POINT kYearPoint{1500, 130};
constexpr POINT kNameCell{3524, 650};
constexpr POINT kNumberCell{2937, 650};
constexpr POINT kDailyWageCell{1761, 650};
constexpr POINT kChildAllowanceCell{4111, 1650};
constexpr POINT kEmployerShareCell{4111, 2650};
constexpr POINT kNetPayCell{2350, 2650};

std::string TextIn(const std::vector<DrawCall>& calls, POINT cell) {
    const DrawCall* call = TextAt(calls, cell.x, cell.y);
    return call != nullptr ? call->bytes : std::string("<nothing drawn>");
}

bool HasPrinterDrawing(const std::vector<DrawCall>& calls) {
    for (const DrawCall& call : calls) {
        if (call.op != Op::StartDoc) {
            return true;
        }
    }
    return false;
}

TEST_F(PayslipTest, RightAfterStartUpResultsPrintZeroAndTheTitleTheResetDate) {
    OnRunningForm([&] {
        const std::vector<DrawCall> calls = PrintByClick(PdfPath("start.pdf"));
        EXPECT_EQ(TextIn(calls, kChildAllowanceCell), "0");
        EXPECT_EQ(TextIn(calls, kEmployerShareCell), "0");
        EXPECT_EQ(TextIn(calls, kMonthPoint), "00");
        EXPECT_EQ(TextIn(calls, kYearPoint), "1393");
        EXPECT_EQ(TextIn(calls, kNameCell), " ");
        EXPECT_EQ(TextIn(calls, kNetPayCell), "");
        EXPECT_TRUE(std::filesystem::exists(PdfPath("start.pdf")));
    });
}

// Every figure cell of the page, with what a freshly reset form prints in it.
struct FigureCell {
    const char* name;
    POINT cell;
    const char* afterReset;
};

const FigureCell kFigureCells[] = {
    {"children", {2350, 650}, "0"},
    {"daily wage", {1761, 650}, "0"},
    {"work hours", {1147, 650}, ""},
    {"overtime hours", {587, 650}, ""},
    {"leave hours", {50, 650}, "0.00"},
    {"child allowance", {4111, 1650}, "0"},
    {"housing allowance", {3524, 1650}, "0"},
    {"first benefit", {2937, 1650}, "0"},
    {"second benefit", {2350, 1650}, "0"},
    {"insurance", {1761, 1650}, ""},
    {"other deduction", {1174, 1650}, "0"},
    {"advance", {587, 1650}, "0"},
    {"loan instalment", {50, 1650}, "0"},
    {"employer share", {4111, 2650}, "0"},
    {"work amount", {3524, 2650}, ""},
    {"overtime amount", {2937, 2650}, ""},
    {"net pay", {2350, 2650}, ""},
};

// A payslip is signed: after a reset nothing of the month before may print on it.
TEST_F(PayslipTest, AfterResetEveryFigurePrintsZeroOrNothing) {
    OnRunningForm([&] {
        EnterWorkedExample();
        platform_testing::Click(Field(IDC_CALCULATE));
        ASSERT_EQ(platform_testing::TextOf(Field(IDC_NET_PAY)), worked_example::kMonth.netPay);
        ASSERT_EQ(g_payrollResults.childAllowanceTotal, 100);
        platform_testing::Click(Field(IDC_RESET));
        const std::vector<DrawCall> calls = PrintByClick(PdfPath("after-reset.pdf"));
        ASSERT_TRUE(HasPrinterDrawing(calls));
        for (const FigureCell& figure : kFigureCells) {
            EXPECT_EQ(TextIn(calls, figure.cell), figure.afterReset) << figure.name;
        }
        EXPECT_EQ(TextIn(calls, kChildAllowanceCell), "0");
    });
}

// Figures on paper either print whole or as "####": a cut figure would read as a true one.
// At ten points on 600 units to the inch a digit is at least 40 units wide, so 19 digits
// (760 units or more) never fit a cell of the value rows, which are 587 to 614 units wide.
struct PrintedFigureCase {
    const char* name;
    int id;  // the field typed into; 0 for the employer share
    POINT cell;
    const char* typed;
    const char* printed;
};

void PrintTo(const PrintedFigureCase& row, std::ostream* out) {
    *out << row.name;
}

const PrintedFigureCase kPrintedFigureCases[] = {
    {"NineteenDigitsTooWideForTheCell",
     IDC_HOUSING_ALLOWANCE,
     {3524, 1650},
     "1234567890123456789",
     "####"},
    {"TwentyOneDigits", IDC_INSURANCE_AMOUNT, {1761, 1650}, "261100000000000000000", "####"},
    {"LongNegative", IDC_NET_PAY, {2350, 2650}, "-12345678901234567", "####"},
    {"NotANumber", IDC_ADVANCE, {587, 1650}, "nan", ""},
    {"Ordinary", IDC_WORK_AMOUNT, {3524, 2650}, "2480", "2480"},
};

TEST_F(PayslipTest, FiguresPrintWholeOrAsHashes) {
    for (const PrintedFigureCase& row : kPrintedFigureCases) {
        SetField(row.id, row.typed);
    }
    const std::vector<DrawCall> calls = PrintDirectly(PdfPath("figures.pdf"));
    ASSERT_TRUE(HasPrinterDrawing(calls));
    for (const PrintedFigureCase& row : kPrintedFigureCases) {
        EXPECT_EQ(TextIn(calls, row.cell), row.printed) << ::testing::PrintToString(row);
    }

    // The PDF's own text agrees: three cells of "####", and no part of a cut figure.
    int status = -1;
    const std::string text =
        RunProgram("pdftotext", {PdfPath("figures.pdf").string(), "-"}, &status);
    ASSERT_EQ(status, 0);
    ASSERT_NE(text.find("2480"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '#'), 3 * 4) << text;
    for (const char* cut : {"12345678", "2611", "-1234", "nan"}) {
        EXPECT_EQ(text.find(cut), std::string::npos) << cut << "\n" << text;
    }
}

// A computed result too long for a field prints as "####"; one that is not finite, as nothing.
TEST_F(PayslipTest, ResultsPrintWholeOrAsHashes) {
    const PayrollResults kept = g_payrollResults;
    g_payrollResults.employerInsuranceShare = 1e25;
    g_payrollResults.childAllowanceTotal = std::numeric_limits<double>::quiet_NaN();
    const std::vector<DrawCall> calls = PrintDirectly(PdfPath("results.pdf"));
    g_payrollResults = kept;
    EXPECT_EQ(TextIn(calls, kEmployerShareCell), "####");
    EXPECT_EQ(TextIn(calls, kChildAllowanceCell), "");
}

// Over-long texts keep only what their buffers hold.
struct LongTextCase {
    const char* name;
    int id;
    POINT cell;
    std::string typed;
    std::string printed;
};

// The personnel number is a figure: longer than the 19 characters that count, it prints as
// "####" rather than as a different number.
TEST_F(PayslipTest, OverLongPersonnelNumberPrintsHashes) {
    const LongTextCase cases[] = {
        {"number of 19 digits, wider than its cell, prints hashes", IDC_EMPLOYEE_NUMBER,
         kNumberCell, "1234567890123456789", "####"},
        {"number of 25 characters prints hashes", IDC_EMPLOYEE_NUMBER, kNumberCell,
         "1234567890123456789012345", "####"},
        {"number of 6 characters prints whole", IDC_EMPLOYEE_NUMBER, kNumberCell, "120034",
         "120034"},
    };
    for (const LongTextCase& row : cases) {
        SCOPED_TRACE(row.name);
        SetField(row.id, row.typed);
        const std::vector<DrawCall> calls = PrintDirectly(PdfPath("long.pdf"));
        EXPECT_EQ(TextIn(calls, row.cell), row.printed);
    }
}

// Digits typed on a Persian keyboard reach the page as the digits they stand for.
TEST_F(PayslipTest, TypedPersianAndLatinDigitsPrintAsLatinDigits) {
    const struct {
        const char* name;
        const char* typed;
        const char* printed;
    } cases[] = {
        {"Latin digits", "3150", "3150"},
        {"Persian digits", "۳۱۵۰", "3150"},
        {"Arabic-Indic digits", "٣١٥٠", "3150"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TypeInto(IDC_DAILY_WAGE, row.typed);
        const std::vector<DrawCall> calls = PrintDirectly(PdfPath("digits.pdf"));
        EXPECT_EQ(TextIn(calls, kDailyWageCell), row.printed);
    }
}

TEST_F(PayslipTest, FieldsEditedAndRecalculatedWhileTheDialogIsOpenDoNotChangeThePayslip) {
    OnRunningForm([&] {
        EnterWorkedExample();
        platform_testing::Click(Field(IDC_CALCULATE));
        ASSERT_EQ(platform_testing::TextOf(Field(IDC_NET_PAY)), worked_example::kMonth.netPay);

        platform_testing::DrawingRecorder recorder;
        platform_testing::AnswerNextPrintDialog(platform_testing::PrintAnswer::PrintToPdf,
                                                PdfPath("edited.pdf").string(), [this] {
                                                    TypeInto(IDC_EMPLOYEE_NAME, "Someone Else");
                                                    TypeInto(IDC_DAILY_WAGE, "500");
                                                    TypeInto(IDC_CHILDREN, "1");
                                                    platform_testing::Click(Field(IDC_CALCULATE));
                                                });
        platform_testing::Click(Field(IDC_PRINT));
        platform_testing::ProcessEvents();

        // The edits and the new calculation did happen, while the dialog was open.
        ASSERT_EQ(platform_testing::TextOf(Field(IDC_DAILY_WAGE)), "500");
        ASSERT_NE(platform_testing::TextOf(Field(IDC_NET_PAY)), worked_example::kMonth.netPay);
        ASSERT_EQ(g_payrollResults.childAllowanceTotal, 50);

        std::vector<DrawCall> calls;
        for (const DrawCall& call : recorder.Calls()) {
            if (call.printer) {
                calls.push_back(call);
            }
        }
        EXPECT_EQ(TextIn(calls, kNameCell), Utf8ToNarrow("علی رضایی"));
        EXPECT_EQ(TextIn(calls, kDailyWageCell), "80");
        EXPECT_EQ(TextIn(calls, kNetPayCell), worked_example::kMonth.netPay);
        EXPECT_EQ(TextIn(calls, kChildAllowanceCell), "100");
        EXPECT_EQ(TextIn(calls, kEmployerShareCell), "601");
    });
}

// Cancelling the dialog, or a printer that cannot be opened, leaves everything as it was.
struct FailureCase {
    const char* name;
    platform_testing::PrintAnswer answer;
    bool inMissingFolder;
};

TEST_F(PayslipTest, CancelAndFailedDocumentStartPrintNothingAndChangeNothing) {
    OnRunningForm([&] {
        const FailureCase cases[] = {
            {"cancelled dialog", platform_testing::PrintAnswer::Cancel, false},
            {"document start fails", platform_testing::PrintAnswer::PrintToPdf, true},
        };
        EnterWorkedExample();
        platform_testing::Click(Field(IDC_CALCULATE));
        for (const FailureCase& row : cases) {
            SCOPED_TRACE(row.name);
            const auto textsBefore = AllFieldTexts();
            const PayrollResults resultsBefore = g_payrollResults;
            const int dialogsBefore = platform_testing::PrintDialogsShown();
            const std::filesystem::path pdf = row.inMissingFolder
                                                  ? folder_ / "missing" / "payslip.pdf"
                                                  : PdfPath("cancelled.pdf");

            platform_testing::DrawingRecorder recorder;
            platform_testing::AnswerNextPrintDialog(row.answer, pdf.string());
            platform_testing::Click(Field(IDC_PRINT));
            platform_testing::ProcessEvents();

            EXPECT_EQ(platform_testing::PrintDialogsShown(), dialogsBefore + 1);
            std::vector<DrawCall> calls;
            for (const DrawCall& call : recorder.Calls()) {
                if (call.printer) {
                    calls.push_back(call);
                }
            }
            EXPECT_FALSE(HasPrinterDrawing(calls)) << calls.size() << " calls on the printer";
            EXPECT_FALSE(std::filesystem::exists(pdf));
            EXPECT_TRUE(std::filesystem::is_empty(folder_));
            EXPECT_EQ(AllFieldTexts(), textsBefore);
            EXPECT_EQ(g_payrollResults.employerInsuranceShare,
                      resultsBefore.employerInsuranceShare);
            EXPECT_EQ(g_payrollResults.childAllowanceTotal, resultsBefore.childAllowanceTotal);
        }
    });
}

// The PDF's page rendered to an image, with the page's printer units mapped to pixels by the
// frame of the table: its left edge is x 50, its top edge y 50, its right edge x 4700.
struct RenderedPage {
    QImage image;
    int left = -1;     // pixel column of x 50
    int top = -1;      // pixel row of y 50
    double scale = 0;  // pixels per printer unit

    bool IsDark(int x, int y) const { return qGray(image.pixel(x, y)) < 128; }

    int PixelX(int unitX) const { return left + static_cast<int>((unitX - 50) * scale + 0.5); }
    int PixelY(int unitY) const { return top + static_cast<int>((unitY - 50) * scale + 0.5); }

    // Dark pixels inside the rectangle of printer units.
    int DarkPixels(int unitLeft, int unitTop, int unitRight, int unitBottom) const {
        int count = 0;
        for (int y = PixelY(unitTop); y < PixelY(unitBottom); ++y) {
            for (int x = PixelX(unitLeft); x < PixelX(unitRight); ++x) {
                count += IsDark(x, y) ? 1 : 0;
            }
        }
        return count;
    }
};

RenderedPage RenderPage(const std::filesystem::path& pdf, const std::filesystem::path& pngBase,
                        int dpi) {
    int status = -1;
    RunProgram("pdftoppm",
               {"-png", "-r", std::to_string(dpi), "-singlefile", pdf.string(), pngBase.string()},
               &status);
    EXPECT_EQ(status, 0);
    RenderedPage page;
    page.image = QImage(QString::fromStdString(pngBase.string() + ".png"));
    EXPECT_FALSE(page.image.isNull());
    if (page.image.isNull()) {
        return page;
    }
    // The table's top edge is the first row with a long dark run, its left edge the first
    // column with one.
    const int run = page.image.width() / 4;
    for (int y = 0; y < page.image.height() && page.top < 0; ++y) {
        int dark = 0;
        for (int x = 0; x < page.image.width(); ++x) {
            dark += page.IsDark(x, y) ? 1 : 0;
        }
        page.top = dark > run ? y : -1;
    }
    for (int x = 0; x < page.image.width() && page.left < 0; ++x) {
        int dark = 0;
        for (int y = 0; y < page.image.height(); ++y) {
            dark += page.IsDark(x, y) ? 1 : 0;
        }
        page.left = dark > page.image.height() / 8 ? x : -1;
    }
    page.scale = dpi / 600.0;
    return page;
}

TEST_F(PayslipTest, ATextWiderThanItsCellIsCutAtTheCellsEdges) {
    // The personnel number is a text, not a figure; both its neighbours are left empty.
    SetField(IDC_EMPLOYEE_NUMBER, "WWWWWWWWWWWWWWWWWWW");
    SetField(IDC_EMPLOYEE_NAME, "");
    SetField(IDC_CHILDREN, "");
    PrintDirectly(PdfPath("wide.pdf"));
    const RenderedPage page = RenderPage(PdfPath("wide.pdf"), folder_ / "wide", 150);
    ASSERT_GE(page.left, 0);
    ASSERT_GE(page.top, 0);

    // Drawn inside its own cell...
    EXPECT_GT(page.DarkPixels(2957, 620, 3504, 880), 100);
    // ...but not across the lines into the cells on either side.
    EXPECT_EQ(page.DarkPixels(2363, 620, 2924, 880), 0);
    EXPECT_EQ(page.DarkPixels(3537, 620, 4690, 880), 0);
}

TEST_F(PayslipTest, AFigureWiderThanItsCellPrintsHashesInsideIt) {
    // The leave hours cell is the leftmost; its right neighbour is left empty.
    SetField(IDC_LEAVE_HOURS, "1234567890123456789");
    SetField(IDC_OVERTIME_HOURS, "");
    const std::vector<DrawCall> calls = PrintDirectly(PdfPath("wide-figure.pdf"));
    EXPECT_EQ(TextIn(calls, {50, 650}), "####");
    const RenderedPage page = RenderPage(PdfPath("wide-figure.pdf"), folder_ / "wide-figure", 150);
    ASSERT_GE(page.left, 0);
    ASSERT_GE(page.top, 0);
    EXPECT_GT(page.DarkPixels(70, 620, 570, 880), 50);
    EXPECT_EQ(page.DarkPixels(600, 620, 1130, 880), 0);
    EXPECT_EQ(page.DarkPixels(0, 620, 40, 880), 0);
}

// A name and a caption typed with a Persian keyboard come out on paper as they were typed:
// the final yeh without dots and the Arabic percent sign as "%", never "?".
TEST_F(PayslipTest, PersianTypingPrintsAsTyped) {
    OnRunningForm([&] {
        EnterWorkedExample();
        TypeInto(IDC_EMPLOYEE_NAME, "علی کریمی");
        TypeInto(IDC_BENEFIT1_LABEL, "عیدی ۵٪");
        platform_testing::Click(Field(IDC_CALCULATE));

        // Kept in the build folder so that the page can be looked at.
        const std::filesystem::path pdf =
            std::filesystem::path(PRINT_TEST_OUTPUT_DIR) / "payslip-persian-typing.pdf";
        std::filesystem::remove(pdf);
        const std::vector<DrawCall> calls = PrintByClick(pdf);
        ASSERT_FALSE(calls.empty());
        ASSERT_TRUE(std::filesystem::exists(pdf));
        int status = -1;
        const std::string text = Comparable(RunProgram("pdftotext", {pdf.string(), "-"}, &status));
        ASSERT_EQ(status, 0);
        ASSERT_FALSE(text.empty());
        // "علی کریمی" with U+06CC, blanks removed as Comparable removes them.
        EXPECT_NE(text.find("\u0639\u0644\u06CC\u06A9\u0631\u06CC\u0645\u06CC"), std::string::npos)
            << text;
        EXPECT_NE(text.find("\u0639\u06CC\u062F\u06CC"), std::string::npos) << text;
        // pdftotext orders the digit and the sign of a mixed run its own way: look for the sign.
        EXPECT_NE(text.find('%'), std::string::npos) << text;
        EXPECT_EQ(text.find('?'), std::string::npos) << text;
        EXPECT_EQ(text.find("\u064A"), std::string::npos) << text;
        const RenderedPage page = RenderPage(
            pdf, std::filesystem::path(PRINT_TEST_OUTPUT_DIR) / "payslip-persian-typing", 100);
        EXPECT_FALSE(page.image.isNull());
    });
}

// A word of pdftotext's bounding-box output, in points from the page's top-left corner.
struct WordBox {
    std::string text;  // as Comparable makes it
    double left = 0, top = 0, right = 0, bottom = 0;
};

double Attribute(const std::string& element, const std::string& name) {
    const std::size_t at = element.find(name + "=\"");
    EXPECT_NE(at, std::string::npos) << name << " in " << element;
    return at == std::string::npos ? 0 : std::atof(element.c_str() + at + name.size() + 2);
}

std::vector<WordBox> WordBoxes(const std::filesystem::path& pdf) {
    int status = -1;
    const std::string html = RunProgram("pdftotext", {"-bbox", pdf.string(), "-"}, &status);
    EXPECT_EQ(status, 0);
    std::vector<WordBox> words;
    for (std::size_t at = html.find("<word "); at != std::string::npos;
         at = html.find("<word ", at + 1)) {
        const std::size_t textStart = html.find('>', at) + 1;
        const std::size_t textEnd = html.find("</word>", textStart);
        const std::string element = html.substr(at, textStart - at);
        words.push_back({Comparable(html.substr(textStart, textEnd - textStart)),
                         Attribute(element, "xMin"), Attribute(element, "yMin"),
                         Attribute(element, "xMax"), Attribute(element, "yMax")});
    }
    return words;
}

// A typed text with a Persian word and a Latin part, in a cell that shows typed texts: on
// paper the Persian word stands right of the Latin part, where a Persian reader starts. Each
// Latin part ends in a letter or a sign, which a left-to-right line would set right of the
// word.
struct OrderCase {
    const char* name;
    int id;
    const char* typed;
    const char* persianWord;  // the word that is read first
    const char* latinPart;    // what the typed digits and signs print as
    RECT cell;
};

void PrintTo(const OrderCase& row, std::ostream* out) {
    *out << row.name;
}

const OrderCase kOrderCases[] = {
    {"employee name", IDC_EMPLOYEE_NAME, "مریم B", "مریم", "B", {3524, 650, 4700, 950}},
    {"first benefit caption",
     IDC_BENEFIT1_LABEL,
     "عیدی ۵٪",
     "عیدی",
     "5%",
     {2937, 1400, 3524, 1650}},
    {"second benefit caption",
     IDC_BENEFIT2_LABEL,
     "پاداش 7%",
     "پاداش",
     "7%",
     {2350, 1400, 2937, 1650}},
    {"other deduction caption",
     IDC_DEDUCTION_LABEL,
     "جریمه ۳٪",
     "جریمه",
     "3%",
     {1174, 1400, 1761, 1650}},
};

TEST_F(PayslipTest, TypedTextsReadInPersianOrder) {
    for (const OrderCase& row : kOrderCases) {
        SetField(row.id, row.typed);
    }
    // Kept in the build folder so that the page can be looked at.
    const std::filesystem::path pdf =
        std::filesystem::path(PRINT_TEST_OUTPUT_DIR) / "payslip-persian-order.pdf";
    std::filesystem::remove(pdf);
    const std::vector<DrawCall> calls = PrintDirectly(pdf);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // At 72 dots per inch a pixel of the picture is a point of the PDF.
    const RenderedPage page =
        RenderPage(pdf, std::filesystem::path(PRINT_TEST_OUTPUT_DIR) / "payslip-persian-order", 72);
    ASSERT_GE(page.left, 0);
    ASSERT_GE(page.top, 0);
    const std::vector<WordBox> words = WordBoxes(pdf);
    ASSERT_FALSE(words.empty());

    for (const OrderCase& row : kOrderCases) {
        SCOPED_TRACE(::testing::PrintToString(row));
        const DrawCall* call = TextAt(calls, row.cell.left, row.cell.top);
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->format, DT_CENTER | DT_RTLREADING);

        // The two parts as pdftotext finds them inside the cell's columns and rows.
        const double cellLeft = page.PixelX(row.cell.left);
        const double cellRight = page.PixelX(row.cell.right);
        const double cellTop = page.PixelY(row.cell.top);
        const double cellBottom = page.PixelY(row.cell.bottom);
        const auto inCell = [&](const WordBox& word) {
            // pdftotext's boxes are a little taller than the letters: their middle counts.
            const double middle = (word.top + word.bottom) / 2;
            return word.left >= cellLeft && word.right <= cellRight && middle >= cellTop &&
                   middle <= cellBottom;
        };
        // pdftotext gives each Persian letter a box of its own; the Latin part is one box.
        std::vector<WordBox> letters;
        std::vector<WordBox> latin;
        for (const WordBox& word : words) {
            if (!inCell(word)) {
                continue;
            }
            if (word.text.find(row.latinPart[0]) != std::string::npos) {
                latin.push_back(word);
            } else {
                letters.push_back(word);
            }
        }
        ASSERT_EQ(latin.size(), 1u) << "the cell should hold " << row.latinPart << " once";
        ASSERT_FALSE(letters.empty()) << "no Persian letters in the cell";
        // Read from the right, the letters spell the word.
        std::sort(letters.begin(), letters.end(),
                  [](const WordBox& a, const WordBox& b) { return a.left > b.left; });
        std::string spelt;
        for (const WordBox& letter : letters) {
            spelt += letter.text;
        }
        EXPECT_EQ(spelt, Comparable(row.persianWord));
        // The Latin part as pdftotext reads it, in either order of its digit and sign.
        std::string latinSorted = latin.front().text;
        std::string expectedSorted = row.latinPart;
        std::sort(latinSorted.begin(), latinSorted.end());
        std::sort(expectedSorted.begin(), expectedSorted.end());
        EXPECT_EQ(latinSorted, expectedSorted);
        // The word first from the right: the Latin part ends before the word's last letter
        // (its leftmost) starts.
        const WordBox& leftmostLetter = letters.back();
        EXPECT_LT(latin.front().right, leftmostLetter.left)
            << latin.front().text << " ends at " << latin.front().right << ", the word starts at "
            << leftmostLetter.left;
        // Still centred: the line's ends are about as far from the cell's sides.
        EXPECT_NEAR(latin.front().left - cellLeft, cellRight - letters.front().right, 4.0);
    }
}

TEST_F(PayslipTest, PrintsOneReadablePdfPageOfTheWorkedExample) {
    OnRunningForm([&] {
        EnterWorkedExample();
        platform_testing::Click(Field(IDC_CALCULATE));
        ASSERT_EQ(platform_testing::TextOf(Field(IDC_NET_PAY)), worked_example::kMonth.netPay);

        // Kept in the build folder so that the page can be looked at.
        const std::filesystem::path pdf =
            std::filesystem::path(PRINT_TEST_OUTPUT_DIR) / "payslip-worked-example.pdf";
        std::filesystem::remove(pdf);
        const std::vector<DrawCall> calls = PrintByClick(pdf);
        ASSERT_TRUE(std::filesystem::exists(pdf));
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front().text, "Zudoda");

        int status = -1;
        const std::string info = RunProgram("pdfinfo", {pdf.string()}, &status);
        ASSERT_EQ(status, 0);
        EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
        EXPECT_NE(info.find("Zudoda"), std::string::npos) << info;

        const std::string text = Comparable(RunProgram("pdftotext", {pdf.string(), "-"}, &status));
        ASSERT_EQ(status, 0);
        for (const payslip::LabelText& label : payslip::kLabelTexts) {
            const std::string utf8(reinterpret_cast<const char*>(label.utf8.data()),
                                   label.utf8.size());
            EXPECT_NE(text.find(Comparable(utf8)), std::string::npos) << utf8 << "\n" << text;
        }
        // The six results, and the employer share and child allowance total as printed.
        const worked_example::Month& month = worked_example::kMonth;
        for (const char* value : {month.netPay, month.workAmount, "601", "100",
                                  month.insuranceAmount, month.overtimeHours, month.workHours}) {
            EXPECT_NE(text.find(value), std::string::npos) << value;
        }
        // Typed with the Persian yeh, printed with it.
        EXPECT_NE(text.find(Comparable("علی رضایی")), std::string::npos) << text;
        EXPECT_EQ(text.find("\u064A"), std::string::npos) << text;

        const RenderedPage page = RenderPage(
            pdf, std::filesystem::path(PRINT_TEST_OUTPUT_DIR) / "payslip-worked-example", 100);
        ASSERT_FALSE(page.image.isNull());
        // One page of A4 (or Letter, where that is the default paper) at 100 dots per inch.
        const bool a4 =
            std::abs(page.image.width() - 827) <= 2 && std::abs(page.image.height() - 1169) <= 2;
        const bool letter = page.image.width() == 850 && page.image.height() == 1100;
        EXPECT_TRUE(a4 || letter) << page.image.width() << " x " << page.image.height();
        // The table spans 7.75 inches: from its left edge to the last dark pixel of its top
        // edge's row.
        ASSERT_GE(page.left, 0);
        ASSERT_GE(page.top, 0);
        int right = page.image.width() - 1;
        while (right > page.left && !page.IsDark(right, page.top)) {
            --right;
        }
        EXPECT_NEAR(right - page.left, 775, 2);
    });
}

// The PDF's text layer holds the letters as typed, not their joined shapes: pdftotext, with
// no folding of presentation forms, finds the name as it was typed. Only the lam-alef
// ligature, one glyph for two letters, keeps its presentation form.
TEST_F(PayslipTest, PdfTextHoldsTheLettersAsTyped) {
    SetField(IDC_EMPLOYEE_NAME, "علی کریمی");
    SetField(IDC_BENEFIT1_LABEL, "پاداش ویژه");
    const std::filesystem::path pdf = PdfPath("searchable.pdf");
    PrintDirectly(pdf);
    int status = -1;
    const std::string text = RunProgram("pdftotext", {pdf.string(), "-"}, &status);
    ASSERT_EQ(status, 0);
    EXPECT_NE(text.find("علی کریمی"), std::string::npos) << text;
    EXPECT_NE(text.find("پاداش ویژه"), std::string::npos) << text;
    EXPECT_NE(text.find("ســال"), std::string::npos) << text;
    std::set<char32_t> shapes;
    for (char32_t c : QString::fromStdString(text).toStdU32String()) {
        if ((c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) {
            shapes.insert(c);
        }
    }
    // Whatever the page holds, only the two lam-alef forms may stay.
    for (char32_t shape : shapes) {
        EXPECT_TRUE(shape == 0xFEFB || shape == 0xFEFC) << std::hex << int(shape);
    }
}

// Names on paper, whole as the form holds them: a name wider than its cell is drawn smaller,
// down to 60% of the normal size, and only a name too wide even then is cut at the cell's
// edges. Sizes are read back from the PDF, whose text pdftotext gives glyph by glyph: the
// height of the name's Persian glyphs against that of the header above it, at the normal size.
struct NameCase {
    const char* name;
    const char* typed;
    double smallest;  // the size it is drawn at, as a share of the normal size: at least...
    double largest;   // ...and at most
    bool cut;         // too wide even at 60%
};

void PrintTo(const NameCase& row, std::ostream* out) {
    *out << row.name;
}

const NameCase kNameCases[] = {
    {"short Persian name", "علی کریمی", 1.0, 1.0, false},
    {"short Latin and Persian name", "Maryam Rezaei مریم رضایی", 1.0, 1.0, false},
    {"Persian name of 29 characters", "محمدحسین حسینی\u200Cنژاد اصفهانیان", 0.6, 1.0, false},
    {"Persian name of 31 characters", "سید محمدحسین حسینی\u200Cنژاد اصفهانی", 0.6, 1.0, false},
    {"mixed name of 60 characters",
     "سید محمدحسین حسینی‌نژاد اصفهانی (Seyed Mohammad Hosseini N.)",
     0.6, 0.6, true},
};

bool IsArabicScript(const std::string& utf8) {
    const QString text = QString::fromStdString(utf8);
    return !text.isEmpty() && text[0].unicode() >= 0x0600 && text[0].unicode() <= 0x06FF;
}

// The letters of a text, sorted, without blanks and joiners: what is printed, in any order.
std::u32string Letters(const std::string& utf8) {
    std::u32string letters;
    for (char32_t c : QString::fromStdString(Comparable(utf8)).toStdU32String()) {
        if (c != U' ' && c != U'\u200C') {
            letters.push_back(c);
        }
    }
    std::sort(letters.begin(), letters.end());
    return letters;
}

TEST_F(PayslipTest, NamesPrintWholeAndSmallerWhenWide) {
    SetField(IDC_EMPLOYEE_NUMBER, "");
    for (const NameCase& row : kNameCases) {
        SCOPED_TRACE(::testing::PrintToString(row));
        SetField(IDC_EMPLOYEE_NAME, row.typed);
        const std::filesystem::path pdf = PdfPath("name.pdf");
        const std::vector<DrawCall> calls = PrintDirectly(pdf);

        // Drawn whole, in the name's cell.
        const DrawCall* call = TextAt(calls, kNameCell.x, kNameCell.y);
        ASSERT_NE(call, nullptr);
        EXPECT_EQ(call->text, row.typed);

        const RenderedPage page = RenderPage(pdf, folder_ / "name", 72);
        ASSERT_GE(page.left, 0);
        // The glyphs of a row of the name's column, by the middle of their boxes.
        const std::vector<WordBox> glyphs = WordBoxes(pdf);
        auto inColumn = [&](const WordBox& glyph, int top, int bottom) {
            const double middleX = (glyph.left + glyph.right) / 2;
            const double middleY = (glyph.top + glyph.bottom) / 2;
            return middleX > page.PixelX(3524) && middleY > page.PixelY(top) &&
                   middleY < page.PixelY(bottom);
        };
        double normal = 0;
        double drawn = 0;
        std::string printed;
        double left = 1e9;
        double right = -1e9;
        for (const WordBox& glyph : glyphs) {
            if (inColumn(glyph, 300, 600) && IsArabicScript(glyph.text)) {
                normal = std::max(normal, glyph.bottom - glyph.top);
            }
            if (inColumn(glyph, 600, 900)) {
                printed += glyph.text;
                left = std::min(left, glyph.left);
                right = std::max(right, glyph.right);
                if (IsArabicScript(glyph.text)) {
                    drawn = std::max(drawn, glyph.bottom - glyph.top);
                }
            }
        }
        ASSERT_GT(normal, 0);
        ASSERT_GT(drawn, 0);
        EXPECT_GE(drawn / normal, row.smallest - 0.03);
        EXPECT_LE(drawn / normal, row.largest + 0.03);
        // Every letter of the name is in the PDF's text; of a cut name, whatever stands
        // beyond the cell's edges is lost (here a bracket and the full stop).
        if (row.cut) {
            const std::u32string all = Letters(row.typed);
            const std::u32string kept = Letters(printed);
            EXPECT_TRUE(std::includes(all.begin(), all.end(), kept.begin(), kept.end()));
            EXPECT_EQ(all.size() - kept.size(), 2u) << printed;
        } else {
            EXPECT_EQ(Letters(printed), Letters(row.typed)) << printed;
            EXPECT_GE(left, page.PixelX(3524));
            EXPECT_LE(right, page.PixelX(4700));
        }

        // On the page, nothing of it reaches the personnel number's cell, left empty, and a
        // cut name fills its cell from edge to edge.
        const RenderedPage picture = RenderPage(pdf, folder_ / "name-picture", 150);
        ASSERT_GE(picture.left, 0);
        EXPECT_EQ(picture.DarkPixels(2950, 620, 3510, 880), 0);
        EXPECT_EQ(picture.DarkPixels(3530, 620, 3600, 880) > 0, row.cut);
        EXPECT_EQ(picture.DarkPixels(4620, 620, 4690, 880) > 0, row.cut);
    }
}

}  // namespace
