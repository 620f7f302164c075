// The program run as a command: the payslip of a month file printed without any display,
// and bad files or a bad output folder refused with one line and exit code 2, writing nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "month_file_cases.h"
#include "run_without_display.h"
#include "tests/print/print_test_support.h"
#include "tests/support/worked_example.h"

namespace {

using app_test::Outcome;
using app_test::RunWithoutDisplay;

// Uses the scratch folder that the test runner names in TEST_TMPDIR, and falls back to /tmp when
// that variable is not set.
std::string TestFolder() {
    const char* folder = std::getenv("TEST_TMPDIR");
    return folder != nullptr ? folder : "/tmp";
}

// Reads the whole file as bytes. A file that cannot be opened gives an empty string, because the
// stream then yields no characters.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The worked example as a month file: its settings and days, and a Persian name.
std::string WriteWorkedExample(const std::string& path) {
    // Writes a [form] section of "key = value" lines and returns the path, so that callers can
    // write the file and take its path in one step.
    std::ofstream out(path, std::ios::binary);
    out << "[form]\nIDC_EMPLOYEE_NAME = علی رضایی\n";
    for (const worked_example::Setting& setting : worked_example::kSettings) {
        out << setting.key << " = " << setting.text << "\n";
    }
    const worked_example::Month& month = worked_example::kMonth;
    // Days 1 to fullDays get the full-day text, and the day after them gets the month's last-day
    // text, which rebuilds the worked month day by day.
    for (int day = 1; day <= month.fullDays; ++day) {
        out << "IDC_WORKED_" << day << " = " << worked_example::kFullDay << "\n";
    }
    out << "IDC_WORKED_" << month.fullDays + 1 << " = " << month.lastDay << "\n";
    return path;
}

// Counts what an interrupted write might leave behind: files with the .TMP extension and names
// that start with a dot.
int TemporaryFilesIn(const std::string& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        count += entry.path().extension() == ".TMP" || name.front() == '.' ? 1 : 0;
    }
    return count;
}

TEST(PrintCommand, TheFirstWorkedExamplePrintsWithoutAnyDisplay) {
    const std::string folder = TestFolder() + "/print-example";
    std::filesystem::create_directories(folder);
    const std::string month = WriteWorkedExample(folder + "/mehr.zeveruv");
    const std::string output = folder + "/payslip.pdf";

    // The print run must exit with 0 and write nothing to standard error. The PDF's text, as
    // pdftotext extracts it, must hold the net pay and the employee's name, and no temporary file
    // may be left beside it.
    const Outcome run = RunWithoutDisplay({"--print", month, "--output", output});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.standardError, "");
    ASSERT_TRUE(std::filesystem::exists(output));
    int pdftotextExit = -1;
    const std::string text = RunProgram("pdftotext", {output, "-"}, &pdftotextExit);
    ASSERT_EQ(pdftotextExit, 0);
    EXPECT_NE(text.find(worked_example::kMonth.netPay), std::string::npos) << text;
    // The name is written to the file with the Persian yeh and printed with it.
    EXPECT_NE(Comparable(text).find(Comparable("علی رضایی")), std::string::npos) << text;
    EXPECT_EQ(TemporaryFilesIn(folder), 0);
}

class BadMonthFileCommandTest : public ::testing::TestWithParam<month_file_cases::BadFile> {};

TEST_P(BadMonthFileCommandTest, GivesOneLineAndExitCode2AndWritesNothing) {
    // Each bad file must give exactly one line, "path:line: reason", and exit code 2; no payslip
    // may be created and no temporary file left behind.
    const month_file_cases::BadFile& row = GetParam();
    const std::string folder = TestFolder() + "/bad-" + row.name;
    std::filesystem::create_directories(folder);
    const std::string path = month_file_cases::MakeBadFile(row, folder);
    const std::string output = folder + "/payslip.pdf";

    const Outcome run = RunWithoutDisplay({"--print", path, "--output", output});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.standardError, path + ":" + row.expectedLineAndReason + "\n");
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_EQ(TemporaryFilesIn(folder), 0);
}

INSTANTIATE_TEST_SUITE_P(PrintCommand, BadMonthFileCommandTest,
                         ::testing::ValuesIn(month_file_cases::kBadFiles),
                         [](const ::testing::TestParamInfo<month_file_cases::BadFile>& info) {
                             return std::string(info.param.name);
                         });

TEST(PrintCommand, AnOutputFolderThatDoesNotExistLeavesNoFile) {
    const std::string folder = TestFolder() + "/no-folder";
    std::filesystem::create_directories(folder);
    const std::string month = WriteWorkedExample(folder + "/mehr.zeveruv");
    const std::string output = folder + "/missing/payslip.pdf";

    const Outcome run = RunWithoutDisplay({"--print", month, "--output", output});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.standardError,
              output + ":0: cannot be written in its folder (No such file or directory)\n");
    EXPECT_FALSE(std::filesystem::exists(folder + "/missing"));
}

TEST(PrintCommand, AFailedPrintKeepsAnExistingOutput) {
    const std::string folder = TestFolder() + "/keep-output";
    std::filesystem::create_directories(folder);
    const std::string output = folder + "/payslip.pdf";
    const std::string good = WriteWorkedExample(folder + "/mehr.zeveruv");
    // A good run first creates an output, and its bytes are kept so they can be compared after the
    // failing run.
    ASSERT_EQ(RunWithoutDisplay({"--print", good, "--output", output}).exitCode, 0);
    const std::string before = ReadAll(output);
    ASSERT_FALSE(before.empty());

    // Any bad row would serve here; the first one in the table is used.
    const std::string bad = month_file_cases::MakeBadFile(month_file_cases::kBadFiles[0], folder);
    const Outcome run = RunWithoutDisplay({"--print", bad, "--output", output});
    EXPECT_EQ(run.exitCode, 2);
    // The failed run must leave the earlier payslip exactly as it was, neither emptied nor
    // replaced.
    EXPECT_EQ(ReadAll(output), before);
    EXPECT_EQ(TemporaryFilesIn(folder), 0);
}

}  // namespace
