// A megabyte pasted into every field of the form, then calculate and print to a PDF file: the
// form survives, every result is a whole figure or empty, and the payslip is written.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/form_test_support.h"

namespace {

using app_test::MainFormTest;
namespace pt = platform_testing;

constexpr std::size_t kMegabyte = 1 << 20;

struct LargePaste {
    const char* name;
    const char* piece;  // repeated until the text is a megabyte long
};

void PrintTo(const LargePaste& paste, std::ostream* out) {
    *out << paste.name << " (\"" << paste.piece << "\" repeated)";
}

// Persian texts are shaped as they are pasted, which makes each such case many times slower
// under the sanitizers; the monkey test pastes them in shorter lengths.
const LargePaste kLargePastes[] = {
    {"digits", "9"},
    {"a number too large for any figure", "1e39"},
};

std::string Megabyte(const char* piece) {
    std::string text;
    text.reserve(kMegabyte + 64);
    while (text.size() < kMegabyte) {
        text += piece;
    }
    return text;
}

// A figure shown whole: digits with an optional minus and two decimals, at most 19 characters.
bool IsWholeFigure(const std::string& text) {
    static const std::regex kFigure("-?[0-9]+(\\.[0-9][0-9])?");
    return text.size() <= 19 && std::regex_match(text, kFigure);
}

// The text of the PDF's page as pdftotext reads it; false when pdftotext failed.
bool PageText(const std::string& pdfPath, std::string& text) {
    const std::string command = "pdftotext -q '" + pdfPath + "' -";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return false;
    }
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        text.append(buffer, read);
    }
    return pclose(pipe) == 0;
}

class LargePasteTest : public MainFormTest, public ::testing::WithParamInterface<LargePaste> {};

TEST_P(LargePasteTest, EveryFieldTakesAMegabyteThenCalculatesAndPrints) {
    const std::string text = Megabyte(GetParam().piece);
    const char* folder = std::getenv("TEST_TMPDIR");
    ASSERT_NE(folder, nullptr);
    const std::string pdfPath = std::string(folder) + "/large-paste.pdf";
    std::filesystem::remove(pdfPath);

    int fieldsPasted = 0;
    bool alive = false;
    std::vector<std::string> results;
    WithForm([&] {
        for (std::size_t index = 0; index < kMainFormTemplate.controlCount; ++index) {
            const DialogControl& control = kMainFormTemplate.controls[index];
            if (control.controlClass == ControlClass::Edit && control.id != -1) {
                pt::ClearField(Field(control.id));
                pt::Paste(Field(control.id), text);
                ++fieldsPasted;
            }
        }
        Click(IDC_CALCULATE);
        pt::ProcessEvents();
        results = Results();
        pt::AnswerNextPrintDialog(pt::PrintAnswer::PrintToPdf, pdfPath);
        Click(IDC_PRINT);
        pt::ProcessEvents();
        alive = pt::IsOpen(form_);
    });

    EXPECT_EQ(fieldsPasted, static_cast<int>(app_test::AllFields().size()));
    EXPECT_TRUE(alive);
    ASSERT_EQ(results.size(), 6u);
    for (const std::string& result : results) {
        EXPECT_TRUE(result.empty() || IsWholeFigure(result)) << "result \"" << result << "\"";
    }

    ASSERT_TRUE(std::filesystem::exists(pdfPath)) << "no PDF written";
    std::ifstream pdf(pdfPath, std::ios::binary);
    std::string header(5, '\0');
    pdf.read(header.data(), 5);
    EXPECT_EQ(header, "%PDF-");
    std::string page;
    ASSERT_TRUE(PageText(pdfPath, page)) << "pdftotext could not read " << pdfPath;
    EXPECT_FALSE(page.empty());
    EXPECT_EQ(page.find("nan"), std::string::npos) << page;
    EXPECT_EQ(page.find("inf"), std::string::npos) << page;
}

INSTANTIATE_TEST_SUITE_P(Pastes, LargePasteTest, ::testing::ValuesIn(kLargePastes),
                         [](const ::testing::TestParamInfo<LargePaste>& info) {
                             std::string name;
                             for (const char* character = info.param.name; *character != '\0';
                                  ++character) {
                                 name += std::isalnum(static_cast<unsigned char>(*character))
                                             ? *character
                                             : '_';
                             }
                             return name;
                         });

}  // namespace
