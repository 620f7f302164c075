// Printing through the real print dialog: a real PDF with 600 units per inch, the job name
// and one page; a cancelled dialog prints nothing; the dialog offers what the flags allow.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QImage>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/testing/testing.h"
#include "platform/win32.h"
#include "tests/platform/image_checks.h"

namespace pt = platform_testing;
using Op = pt::DrawCall::Op;

namespace {

// Returns the command's standard output read in 512-byte pieces; popen failing gives an empty
// string, and the exit status is ignored, so a failing tool also shows up as empty output.
std::string RunCommand(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    pclose(pipe);
    return output;
}

// One field of pdfinfo's report, without the padding.
std::string PdfInfo(const std::string& pdf, const std::string& field) {
    // pdfinfo prints "Field:" padded with blanks; for "Pages:      1" the value starts at the
    // first non-blank after the colon, giving "1". A missing field or a blank value gives "".
    std::istringstream report(RunCommand("pdfinfo '" + pdf + "'"));
    std::string line;
    while (std::getline(report, line)) {
        // rfind from position 0 matches only at the start, so a field name that occurs later in a
        // line is not taken.
        if (line.rfind(field + ":", 0) == 0) {
            std::size_t start = line.find_first_not_of(' ', field.size() + 1);
            return start == std::string::npos ? std::string() : line.substr(start);
        }
    }
    return {};
}

// The flags the program itself uses: a device context back, no page range, no selection, copies in
// the DEVMODE; one copy.
PRINTDLGW PrintRequest() {
    PRINTDLGW request{};
    request.lStructSize = sizeof request;
    request.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
    request.nCopies = 1;
    return request;
}

// The name becomes the job name, which the PDF test reads back as its Title.
DOCINFOW Document(const wchar_t* name) {
    DOCINFOW document{};
    document.cbSize = sizeof document;
    document.lpszDocName = name;
    return document;
}

// TempDir ends in a separator, so the name is appended as is; the old file is removed so exists()
// reflects only this run.
std::string PdfPath(const std::string& name) {
    std::string path = std::filesystem::absolute(::testing::TempDir() + name).string();
    std::filesystem::remove(path);
    return path;
}

// At 600 units per inch, Rectangle from 600 to 1200 is one inch square and one inch in from each
// edge of the printable area.
TEST(PrintingTest, PageToPdfHasSixHundredUnitsPerInch) {
    const std::string pdf = PdfPath("platform_page.pdf");
    pt::AnswerNextPrintDialog(pt::PrintAnswer::PrintToPdf, pdf);
    pt::DrawingRecorder recorder;
    PRINTDLGW request = PrintRequest();
    ASSERT_EQ(PrintDlgW(&request), TRUE);
    ASSERT_NE(request.hDC, nullptr);
    HDC dc = request.hDC;
    DOCINFOW document = Document(L"Zudoda");
    EXPECT_GT(StartDocW(dc, &document), 0);
    EXPECT_GT(StartPage(dc), 0);
    // A one-inch square, one inch from the corner of the printable area.
    Rectangle(dc, 600, 600, 1200, 1200);
    // Ten points by default: about 83 units for the character, a little more for the line.
    RECT cell = {600, 2400, 3000, 2600};
    // DrawTextA returns the drawn height: ten points is 10/72 of an inch, about 83 units at 600
    // per inch, and the line adds some leading, so up to 120 is allowed.
    int lineHeight = DrawTextA(dc, "\xD3\xDC\xC7\xE1 1393", -1, &cell, DT_CENTER);
    EXPECT_GE(lineHeight, 83);
    EXPECT_LE(lineHeight, 120);
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_GT(EndDoc(dc), 0);
    EXPECT_EQ(DeleteDC(dc), TRUE);

    // Each call must have gone to the printer DC, in exactly the order of a one-page job.
    std::vector<Op> ops;
    for (const pt::DrawCall& call : recorder.Calls()) {
        EXPECT_TRUE(call.printer);
        ops.push_back(call.op);
    }
    EXPECT_EQ(ops, (std::vector<Op>{Op::StartDoc, Op::StartPage, Op::Rectangle, Op::DrawText,
                                    Op::EndPage, Op::EndDoc}));
    // The first call is StartDoc, whose recorded text is the document name.
    EXPECT_EQ(recorder.Calls().front().text, "Zudoda");

    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(PdfInfo(pdf, "Pages"), "1");
    EXPECT_EQ(PdfInfo(pdf, "Title"), "Zudoda");

    // At 100 pixels per inch the square is 100 pixels wide and high.
    const std::string prefix = ::testing::TempDir() + "platform_page";
    // Rendered at 100 dpi, one inch is 100 pixels, with 3 either way for line width. The square
    // ends about 200 pixels plus the printable margin down, inside the top 300 rows; the text
    // starts at 2400 units, 400 pixels, so searching from about 350 to 500 below the same margin
    // finds it.
    RunCommand("pdftoppm -r 100 -gray -png -singlefile '" + pdf + "' '" + prefix + "'");
    QImage page(QString::fromStdString(prefix + ".png"));
    ASSERT_FALSE(page.isNull());
    QRect square = InkBox(page, QRect(0, 0, page.width(), 300));
    EXPECT_NEAR(square.width(), 100, 3);
    EXPECT_NEAR(square.height(), 100, 3);
    QRect text = InkBox(page, QRect(0, square.bottom() + 150, page.width(), 150));
    EXPECT_FALSE(text.isEmpty());
}

// The callback proves the dialog really opened; the counter rising by one shows it was shown only
// once; no DC and no file means nothing was printed.
TEST(PrintingTest, CancelledDialogPrintsNothing) {
    const std::string pdf = PdfPath("platform_cancelled.pdf");
    int shownBefore = pt::PrintDialogsShown();
    bool ranWhileOpen = false;
    pt::AnswerNextPrintDialog(pt::PrintAnswer::Cancel, {}, [&] { ranWhileOpen = true; });
    PRINTDLGW request = PrintRequest();
    EXPECT_EQ(PrintDlgW(&request), FALSE);
    EXPECT_EQ(request.hDC, nullptr);
    EXPECT_TRUE(ranWhileOpen);
    EXPECT_EQ(pt::PrintDialogsShown(), shownBefore + 1);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// 66 is not sizeof(PRINTDLGW), so the call fails before showing anything and the counter stays the
// same.
TEST(PrintingTest, WrongStructureSizeOpensNoDialog) {
    int shownBefore = pt::PrintDialogsShown();
    PRINTDLGW request = PrintRequest();
    request.lStructSize = 66;
    EXPECT_EQ(PrintDlgW(&request), FALSE);
    EXPECT_EQ(pt::PrintDialogsShown(), shownBefore);
}

// The dialog itself succeeds; the job fails only at StartDocW when the PDF cannot be written. The
// second DeleteDC fails because the first already released the handle.
TEST(PrintingTest, UnwritableOutputFailsToStart) {
    pt::AnswerNextPrintDialog(pt::PrintAnswer::PrintToPdf, "/nonexistent-zeveruv-dir/page.pdf");
    PRINTDLGW request = PrintRequest();
    ASSERT_EQ(PrintDlgW(&request), TRUE);
    DOCINFOW document = Document(L"Zudoda");
    EXPECT_EQ(StartDocW(request.hDC, &document), SP_ERROR);
    EXPECT_EQ(DeleteDC(request.hDC), TRUE);
    EXPECT_EQ(DeleteDC(request.hDC), FALSE);
}

// Each StartPage/EndPage pair makes one page, so two passes give a two-page PDF.
TEST(PrintingTest, SecondPageStartsANewPage) {
    const std::string pdf = PdfPath("platform_two_pages.pdf");
    pt::AnswerNextPrintDialog(pt::PrintAnswer::PrintToPdf, pdf);
    PRINTDLGW request = PrintRequest();
    ASSERT_EQ(PrintDlgW(&request), TRUE);
    DOCINFOW document = Document(L"Two");
    ASSERT_GT(StartDocW(request.hDC, &document), 0);
    for (int page = 0; page < 2; ++page) {
        EXPECT_GT(StartPage(request.hDC), 0);
        TextOutA(request.hDC, 100, 100, "page", 4);
        EXPECT_GT(EndPage(request.hDC), 0);
    }
    EndDoc(request.hDC);
    DeleteDC(request.hDC);
    EXPECT_EQ(PdfInfo(pdf, "Pages"), "2");
}

// What the real dialog offers for each set of request flags, read back from its widgets.
struct PrintFlagsCase {
    const char* name;
    DWORD flags;
    bool pageRangeOffered;
    bool selectionOffered;
};

void PrintTo(const PrintFlagsCase& row, std::ostream* out) {
    *out << row.name;
}

class PrintFlagsTest : public ::testing::TestWithParam<PrintFlagsCase> {};

// Offered: shown (not hidden on its own) and enabled.
bool Offered(QDialog& dialog, const char* name) {
    auto* button = dialog.findChild<QAbstractButton*>(QLatin1String(name));
    if (button == nullptr) {
        ADD_FAILURE() << "the print dialog has no " << name;
        return false;
    }
    return !button->isHidden() && button->isEnabled();
}

// An ASSERT inside the callback only leaves the callback; the Cancel answer still closes the
// dialog, so PrintDlgW returns FALSE either way.
TEST_P(PrintFlagsTest, DialogOffersOnlyWhatTheFlagsAllow) {
    const PrintFlagsCase& row = GetParam();
    bool ranWhileOpen = false;
    pt::AnswerNextPrintDialog(pt::PrintAnswer::Cancel, {}, [&] {
        ranWhileOpen = true;
        QDialog* dialog = pt::OpenPrintDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(Offered(*dialog, "printRange"), row.pageRangeOffered);
        EXPECT_EQ(Offered(*dialog, "printSelection"), row.selectionOffered);
        // A list of pages is a range too, so with no range allowed that choice must also be
        // withheld.
        if (!row.pageRangeOffered) {
            EXPECT_FALSE(Offered(*dialog, "pagesRadioButton")) << "a list of pages is a range too";
        }
        EXPECT_TRUE(Offered(*dialog, "printAll"));
    });
    PRINTDLGW request = PrintRequest();
    request.Flags = row.flags;
    EXPECT_EQ(PrintDlgW(&request), FALSE);
    EXPECT_TRUE(ranWhileOpen);
}

// The four rows cover each combination of PD_NOPAGENUMS and PD_NOSELECTION; the first has the same
// flags as PrintRequest.
INSTANTIATE_TEST_SUITE_P(
    Flags, PrintFlagsTest,
    ::testing::Values(PrintFlagsCase{"program_flags",
                                     PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION |
                                         PD_USEDEVMODECOPIESANDCOLLATE,
                                     false, false},
                      PrintFlagsCase{"no_page_numbers", PD_RETURNDC | PD_NOPAGENUMS, false, true},
                      PrintFlagsCase{"no_selection", PD_RETURNDC | PD_NOSELECTION, true, false},
                      PrintFlagsCase{"everything", PD_RETURNDC, true, true}),
    [](const ::testing::TestParamInfo<PrintFlagsCase>& info) { return info.param.name; });

}  // namespace
