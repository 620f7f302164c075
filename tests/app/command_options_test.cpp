// The program's command line, run as a user's shell runs it on a machine without any display:
// the usage, the version and mistakes, and payslips of many months in one command.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "month_file_cases.h"
#include "run_without_display.h"
#include "tests/print/print_test_support.h"

namespace {

using app_test::Outcome;
using app_test::RunWithoutDisplay;

// Gives each test a fresh, empty folder. Whatever an earlier run left there is removed first, so a
// check that nothing was written cannot pass or fail because of old files.
std::string NewFolder(const std::string& name) {
    const char* base = std::getenv("TEST_TMPDIR");
    const std::string folder = std::string(base != nullptr ? base : "/tmp") + "/options-" + name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Sorts the names, because directory iteration has no fixed order and the lists are compared as
// whole vectors.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Only the usage's first line is checked, as a prefix, so the rest of the usage text can change
// without breaking these tests.
constexpr const char* kUsageStart = "usage: zeveruv [MONTH-FILE]\n";

struct CommandRow {
    const char* name;
    std::vector<std::string> arguments;
    int exitCode;
    // The usage goes to standard output when asked for, to standard error after a mistake.
    enum class Usage { None, OnOutput, OnError } usage;
    // Empty in the rows where no mistake is expected; it is read only in the OnError case.
    const char* mistake;  // the first line of standard error after a mistake
};

void PrintTo(const CommandRow& row, std::ostream* out) {
    *out << row.name;
}

// Rules the table fixes. --help wins over a file and --print, but not over an unknown option. Any
// option given twice is refused, even when one of them uses the "=" form. --print needs exactly
// one of --output and --output-dir, plus at least one month file. The output options need --print.
// The form takes a single month file. --help takes no value. Every mistake exits with 2.
const CommandRow kCommandRows[] = {
    {"HelpPrintsTheUsage", {"--help"}, 0, CommandRow::Usage::OnOutput, ""},
    {"HelpWinsOverAFileAndPrint",
     {"--print", "a.zeveruv", "--help"},
     0,
     CommandRow::Usage::OnOutput,
     ""},
    {"UnknownLongOption",
     {"--frobnicate"},
     2,
     CommandRow::Usage::OnError,
     "zeveruv: unknown option --frobnicate"},
    {"UnknownShortOption", {"-h"}, 2, CommandRow::Usage::OnError, "zeveruv: unknown option -h"},
    {"UnknownOptionBesideHelp",
     {"--help", "--verbose"},
     2,
     CommandRow::Usage::OnError,
     "zeveruv: unknown option --verbose"},
    {"HelpTwice",
     {"--help", "--help"},
     2,
     CommandRow::Usage::OnError,
     "zeveruv: --help is given more than once"},
    {"VersionTwice",
     {"--version", "--version"},
     2,
     CommandRow::Usage::OnError,
     "zeveruv: --version is given more than once"},
    {"OutputTwice",
     {"--print", "a.zeveruv", "--output", "x.pdf", "--output", "y.pdf"},
     2,
     CommandRow::Usage::OnError,
     "zeveruv: --output is given more than once"},
    {"OutputTwiceWithAnEqualsSign",
     {"--print", "a.zeveruv", "--output=x.pdf", "--output", "y.pdf"},
     2,
     CommandRow::Usage::OnError,
     "zeveruv: --output is given more than once"},
    {"PrintTwice",
     {"--print", "a.zeveruv", "--print", "b.zeveruv", "--output", "x.pdf"},
     2,
     CommandRow::Usage::OnError,
     "zeveruv: --print is given more than once"},
    {"PrintWithoutOutput",
     {"--print", "a.zeveruv"},
     2,
     CommandRow::Usage::OnError,
     "zeveruv: --print needs either --output or --output-dir"},
    {"PrintWithBothOutputs",
     {"--print", "a.zeveruv", "--output", "x.pdf", "--output-dir", "d"},
     2,
     CommandRow::Usage::OnError,
     "zeveruv: --print needs either --output or --output-dir"},
    {"PrintWithoutMonth",
     {"--print", "--output", "x.pdf"},
     2,
     CommandRow::Usage::OnError,
     "zeveruv: --print needs at least one month file"},
    {"OutputWithoutValue",
     {"--print", "a.zeveruv", "--output"},
     2,
     CommandRow::Usage::OnError,
     "zeveruv: --output needs a value"},
    {"OutputWithoutPrint",
     {"a.zeveruv", "--output", "x.pdf"},
     2,
     CommandRow::Usage::OnError,
     "zeveruv: --output and --output-dir go with --print"},
    {"TwoMonthsForTheForm",
     {"a.zeveruv", "b.zeveruv"},
     2,
     CommandRow::Usage::OnError,
     "zeveruv: the form opens one month file; --print takes several"},
    {"HelpWithAValue",
     {"--help=all"},
     2,
     CommandRow::Usage::OnError,
     "zeveruv: --help takes no value"},
};

class CommandLineTable : public ::testing::TestWithParam<CommandRow> {};

TEST_P(CommandLineTable, AnswersWithoutADisplay) {
    const CommandRow& row = GetParam();
    // A folder of its own, so that nothing a mistake might write goes unnoticed.
    const std::string folder = NewFolder(row.name);
    // The command runs with the fresh folder as its working folder, so the relative names in the
    // rows, such as a.zeveruv or x.pdf, would land there if anything were written.
    const Outcome run = RunWithoutDisplay(row.arguments, folder);
    EXPECT_EQ(run.exitCode, row.exitCode) << run.standardError;
    switch (row.usage) {
        case CommandRow::Usage::OnOutput:
            // rfind with position 0 looks for a match only at the very start, which makes it a
            // starts-with test.
            EXPECT_EQ(run.standardOutput.rfind(kUsageStart, 0), 0u) << run.standardOutput;
            EXPECT_EQ(run.standardError, "");
            break;
        case CommandRow::Usage::OnError:
            EXPECT_EQ(run.standardOutput, "");
            // After a mistake, standard output must stay empty, and standard error must open with
            // the mistake's line followed at once by the usage.
            EXPECT_EQ(run.standardError.rfind(std::string(row.mistake) + "\n" + kUsageStart, 0), 0u)
                << run.standardError;
            break;
        case CommandRow::Usage::None:
            break;
    }
    // Whatever the outcome, help or mistake, the working folder must still be empty afterwards.
    EXPECT_TRUE(FilesIn(folder).empty());
}

INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineTable, ::testing::ValuesIn(kCommandRows),
                         [](const ::testing::TestParamInfo<CommandRow>& info) {
                             return std::string(info.param.name);
                         });

TEST(CommandLine, VersionPrintsTheProjectVersionWithoutADisplay) {
    const Outcome run = RunWithoutDisplay({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    // ZEV_PROJECT_VERSION has to be a string literal macro given by the build, because it is
    // joined to the literals beside it at compile time.
    EXPECT_EQ(run.standardOutput, "zeveruv " ZEV_PROJECT_VERSION "\n");
    EXPECT_EQ(run.standardError, "");
}

// The form itself still needs a display, and says so.
TEST(CommandLine, TheFormWithoutADisplaySaysSo) {
    const Outcome run = RunWithoutDisplay({});
    // The exit code is 1, which keeps this failure apart from the 2 given for a mistake on the
    // command line.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.standardError.find("no graphical display"), std::string::npos)
        << run.standardError;
}

// Many months in one command: a month whose payslip carries the employee's Latin name, so pdftotext
// finds it as written.
std::string WriteMonth(const std::string& path, const std::string& name, int dailyWage) {
    // A 31-day month at 8 hours a day, with days 1 to 20 each worked for 8 hours; only the name
    // and the wage differ from one month to the next.
    std::ofstream out(path, std::ios::binary);
    out << "[form]\nIDC_EMPLOYEE_NAME = " << name << "\nIDC_DAILY_WAGE = " << dailyWage
        << "\nIDC_MONTH_DAYS = 31\nIDC_HOURS_PER_DAY = 8\n";
    for (int day = 1; day <= 20; ++day) {
        out << "IDC_WORKED_" << day << " = 8.00\n";
    }
    return path;
}

int PageCount(const std::string& pdf) {
    int exitCode = -1;
    const std::string info = RunProgram("pdfinfo", {pdf}, &exitCode);
    EXPECT_EQ(exitCode, 0) << pdf;
    // The number follows "Pages:", which is 6 characters long, and atoi skips the blanks after the
    // colon. When the line is missing the result is -1, so the caller's check fails instead of
    // reading past the text.
    const std::size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

std::string PageText(const std::string& pdf, int page) {
    int exitCode = -1;
    const std::string number = std::to_string(page);
    // Passing the same number to -f and -l extracts the text of that one page only.
    const std::string text =
        RunProgram("pdftotext", {"-f", number, "-l", number, pdf, "-"}, &exitCode);
    EXPECT_EQ(exitCode, 0) << pdf << " page " << page;
    return text;
}

struct Month {
    std::string name;  // the employee's, and the file's
    std::string path;
};

std::vector<Month> ThreeMonths(const std::string& folder) {
    // The wages come out as 80, 90 and 100 because the wage is raised before each use. The names
    // are not listed alphabetically, so pages sorted by name instead of kept in the order given
    // would fail the page check.
    std::vector<Month> months = {{"Cyrus", ""}, {"Azar", ""}, {"Bahram", ""}};
    int wage = 70;
    for (Month& month : months) {
        month.path = WriteMonth(folder + "/" + month.name + ".zeveruv", month.name, wage += 10);
    }
    return months;
}

// Page n holds the n-th month given and no other month.
void ExpectPagesInOrder(const std::string& pdf, const std::vector<Month>& months) {
    // The page count must match first; otherwise the loop would go on to ask for pages that do not
    // exist.
    ASSERT_EQ(PageCount(pdf), static_cast<int>(months.size()));
    for (std::size_t page = 0; page < months.size(); ++page) {
        const std::string text = PageText(pdf, static_cast<int>(page) + 1);
        for (std::size_t other = 0; other < months.size(); ++other) {
            // On each page, a month's name must appear exactly when it is that page's own month,
            // which checks in one line both that the right month is there and that no other month
            // is.
            EXPECT_EQ(text.find(months[other].name) != std::string::npos, other == page)
                << "page " << page + 1 << " and " << months[other].name << ":\n"
                << text;
        }
    }
}

TEST(ManyMonths, OneFileHasOnePagePerMonthInTheOrderGiven) {
    const std::string folder = NewFolder("one-file");
    const std::vector<Month> months = ThreeMonths(folder);
    const std::string pdf = folder + "/all.pdf";

    // The months go to one --output file. Besides the page order, the folder must end up holding
    // only the three month files and the PDF, with no temporary files left over.
    const Outcome run = RunWithoutDisplay(
        {"--print", months[0].path, months[1].path, months[2].path, "--output", pdf});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.standardError, "");
    ExpectPagesInOrder(pdf, months);
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"Azar.zeveruv", "Bahram.zeveruv",
                                                         "Cyrus.zeveruv", "all.pdf"}));
}

TEST(ManyMonths, AnOutputFolderGetsOnePdfPerMonthNamedAfterIt) {
    const std::string folder = NewFolder("output-dir");
    const std::vector<Month> months = ThreeMonths(folder);
    const std::string payslips = folder + "/payslips";
    std::filesystem::create_directories(payslips);

    // Here --output-dir comes before --print, so option order is also tested. Each PDF takes the
    // month file's name with .pdf and holds that month alone.
    const Outcome run = RunWithoutDisplay(
        {"--output-dir", payslips, "--print", months[0].path, months[1].path, months[2].path});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(FilesIn(payslips), (std::vector<std::string>{"Azar.pdf", "Bahram.pdf", "Cyrus.pdf"}));
    for (const Month& month : months) {
        ExpectPagesInOrder(payslips + "/" + month.name + ".pdf", {month});
    }
}

TEST(ManyMonths, StandardOutputGetsTheWholePdf) {
    const std::string folder = NewFolder("standard-output");
    const std::vector<Month> months = ThreeMonths(folder);

    const Outcome run =
        RunWithoutDisplay({"--print", months[1].path, months[0].path, "--output", "-"}, folder);
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.standardError, "");
    ASSERT_EQ(run.standardOutput.rfind("%PDF-", 0), 0u);
    // Nothing named "-", and no temporary file, is left in the working folder.
    EXPECT_EQ(FilesIn(folder).size(), 3u);
    const std::string copy = NewFolder("standard-output-copy") + "/out.pdf";
    std::ofstream(copy, std::ios::binary) << run.standardOutput;
    ExpectPagesInOrder(copy, {months[1], months[0]});
}

// A bad month anywhere in the list stops the command before any payslip is written, in both
// forms of output, and an existing output keeps its bytes.
TEST(ManyMonths, ABadMonthStopsTheCommandBeforeAnythingIsWritten) {
    // Runs once for each form of output. The bad file comes third of the four, so two good months
    // come before it and still nothing may be written for them. For the single-file output, an
    // existing all.pdf is planted beforehand so its bytes can be checked afterwards.
    for (const bool toFolder : {false, true}) {
        SCOPED_TRACE(toFolder ? "--output-dir" : "--output");
        const std::string folder = NewFolder(toFolder ? "bad-folder" : "bad-file");
        const std::vector<Month> months = ThreeMonths(folder);
        const month_file_cases::BadFile& badRow = month_file_cases::kBadFiles[0];
        const std::string bad = month_file_cases::MakeBadFile(badRow, folder);
        const std::string payslips = folder + "/payslips";
        std::filesystem::create_directories(payslips);
        const std::string all = payslips + "/all.pdf";
        if (!toFolder) {
            std::ofstream(all, std::ios::binary) << "the old payslips";
        }

        std::vector<std::string> arguments = {"--print", months[0].path, months[1].path, bad,
                                              months[2].path};
        arguments.push_back(toFolder ? "--output-dir" : "--output");
        arguments.push_back(toFolder ? payslips : all);
        const Outcome run = RunWithoutDisplay(arguments);
        EXPECT_EQ(run.exitCode, 2);
        // The message names the bad file with its line and reason, the same as when a single bad
        // file is printed.
        EXPECT_EQ(run.standardError, bad + ":" + badRow.expectedLineAndReason + "\n");
        if (toFolder) {
            EXPECT_TRUE(FilesIn(payslips).empty());
        } else {
            EXPECT_EQ(FilesIn(payslips), std::vector<std::string>{"all.pdf"});
            std::ifstream in(all, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the old payslips");
        }
    }
}

TEST(ManyMonths, TwoMonthsOfOneNameInAnOutputFolderAreRefused) {
    const std::string folder = NewFolder("same-name");
    std::filesystem::create_directories(folder + "/mehr");
    std::filesystem::create_directories(folder + "/aban");
    const std::string first = WriteMonth(folder + "/mehr/sara.zeveruv", "Sara", 80);
    const std::string second = WriteMonth(folder + "/aban/sara.zeveruv", "Sara", 90);
    const std::string payslips = folder + "/payslips";
    std::filesystem::create_directories(payslips);

    const Outcome run =
        RunWithoutDisplay({"--print", first, second, "--output-dir", payslips + "/"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.standardError,
              payslips + "/sara.pdf:0: two month files would both be written there\n");
    EXPECT_TRUE(FilesIn(payslips).empty());
}

}  // namespace
