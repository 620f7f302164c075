// The payslip's 23 printed labels, read back from a real PDF with pdftotext and compared with
// the labels written out here letter by letter.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "print_test_support.h"

namespace {

// meaning only labels failure messages; letters is what the test searches for in the PDF text.
struct PrintedLabel {
    const char* meaning;
    const char* letters;  // UTF-8, written as code points
};

// In the order they are drawn. U+0640 is the stretching stroke (tatweel), U+06A9 kaf and U+06CC
// yeh: the printer's code page has one yeh, and it reads back as the Persian one.
const PrintedLabel kPrintedLabels[] = {
    {"Payslip of salary and wages of the month",
     "\u0641\u0640\u0640\u06CC\u0640\u0640\u0640\u0634 "
     "\u062D\u0640\u0640\u0642\u0640\u0640\u0648\u0642 \u0648 "
     "\u062F\u0633\u0640\u0640\u0640\u062A\u0640\u0640\u0645\u0640\u0640\u0632\u062F "
     "\u0645\u0640\u0640\u0640\u0627\u0647"},
    {"Year", "\u0633\u0640\u0640\u0627\u0644"},
    {"Name and family name",
     "\u0646\u0640\u0640\u0640\u0627\u0645 \u0648 \u0646\u0640\u0640\u0640\u0627\u0645 "
     "\u062E\u0640\u0640\u0640\u0627\u0646\u0640\u0640\u0640\u0648\u0627\u062F\u06AF\u0640\u0640"
     "\u0640\u06CC"},
    {"Personnel number", "\u0634\u0645\u0627\u0631\u0647 \u067E\u0631\u0633\u0646\u0644\u06CC"},
    {"Number of children", "\u062A\u0639\u062F\u0627\u062F \u0641\u0631\u0632\u0646\u062F"},
    {"Daily wage", "\u062F\u0633\u062A\u0645\u0632\u062F \u0631\u0648\u0632\u0627\u0646\u0647"},
    {"Hours worked", "\u0633\u0627\u0639\u0627\u062A \u06A9\u0627\u0631\u06A9\u0631\u062F"},
    {"Overtime", "\u0627\u0636\u0627\u0641\u0647 \u06A9\u0627\u0631\u06CC"},
    {"Leave hours", "\u0633\u0627\u0639\u062A \u0645\u0631\u062E\u0635\u06CC"},
    {"Benefits",
     "\u0645\u0640\u0640\u0640\u0640\u0640\u0632\u0627\u06CC\u0640\u0640\u0640\u0640\u0640\u0640"
     "\u0627"},
    {"Deductions",
     "\u06A9\u0640\u0640\u0640\u0640\u0640\u0633\u0640\u0640\u0640\u0640\u0640\u0648\u0631\u0627"
     "\u062A"},
    {"Child allowance", "\u062D\u0640\u0640\u0642 \u0641\u0631\u0632\u0646\u0640\u062F"},
    {"Groceries / housing",
     "\u062E\u0648\u0627\u0631\u0648\u0628\u0627\u0631/ \u0645\u0633\u06A9\u0646"},
    {"Insurance share",
     "\u0633\u0640\u0647\u0640\u0645 \u0628\u0640\u06CC\u0640\u0645\u0640\u0647"},
    {"Advance", "\u0645\u0640\u0640\u0633\u0640\u0640\u0627\u0639\u0640\u0640\u0640\u062F\u0647"},
    {"Loan instalment", "\u0642\u0633\u0637 \u0648\u0627\u0645"},
    {"Total employer payments in rials",
     "\u06A9\u0644 \u067E\u0631\u062F\u0627\u062E\u062A\u06CC \u0647\u0627\u06CC "
     "\u06A9\u0627\u0631\u0641\u0631\u0645\u0627 \u0628\u0647 \u0631\u06CC\u0640\u0627\u0644"},
    {"Employer insurance share",
     "\u0633\u0647\u0645 \u0628\u06CC\u0645\u0647 \u06A9\u0627\u0631\u0641\u0631\u0645\u0627"},
    {"Total work amount",
     "\u0645\u0628\u0644\u063A \u06A9\u0644 \u06A9\u0627\u0631\u06A9\u0631\u062F"},
    {"Overtime amount",
     "\u0645\u0628\u0644\u063A \u0627\u0636\u0627\u0641\u0647 \u06A9\u0627\u0631"},
    {"Net pay", "\u062E\u0627\u0644\u0635 \u062D\u0642\u0648\u0642"},
    {"Employee's signature and fingerprint",
     "\u0627\u0645\u0636\u0627\u0621 \u0648 \u0627\u062B\u0631 \u0627\u0646\u06AF\u0634\u062A "
     "\u067E\u0631\u0633\u0646\u0644"},
    {"Employer's signature and seal",
     "\u0627\u0645\u0636\u0627\u0621 \u0648 \u0645\u0647\u0631 "
     "\u06A9\u0627\u0631\u0641\u0631\u0645\u0627"},
};

// This ties the table to the 23 labels the test promises. Adding or removing a row without
// updating the count fails to compile.
static_assert(std::size(kPrintedLabels) == 23);

TEST_F(PayslipTest, EveryLabelReadsBackFromThePdfLetterByLetter) {
    const std::filesystem::path pdf = PdfPath("labels.pdf");
    // This prints straight to a PDF file, so the check covers real glyph output rather than
    // recorded calls.
    PrintDirectly(pdf);
    int status = -1;
    // With "-" as its output, pdftotext writes the text to standard output, which RunProgram
    // returns. status is set to -1 first, so a run that never reports a status cannot pass.
    const std::string text = Comparable(RunProgram("pdftotext", {pdf.string(), "-"}, &status));
    ASSERT_EQ(status, 0);
    // An empty extraction would make all 23 searches fail with noisy messages, so the test stops
    // here instead.
    ASSERT_FALSE(text.empty());
    for (const PrintedLabel& label : kPrintedLabels) {
        // Both the extracted text and each label go through Comparable, so they are searched in
        // the same form. A miss prints the meaning, the expected letters and the whole extracted
        // text.
        EXPECT_NE(text.find(Comparable(label.letters)), std::string::npos)
            << label.meaning << ": " << label.letters << "\n"
            << text;
    }
}

}  // namespace
