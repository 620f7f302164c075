// The payslip written as PDF without a window (zeveruv --print) against the same payslip
// printed through the print dialog: the same text on one page of the same size, written
// without Qt's print support plugin or anything of CUPS, as the system calls show.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "app/month_commands.h"
#include "platform/profile.h"
#include "print_test_support.h"
#include "tests/support/worked_example.h"

namespace {

// The program's environment as a shell on a machine without any display gives it.
int RunCommand(const std::string& program, const std::vector<std::string>& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    // The leak checker of a sanitizer build cannot run under strace.
    if (program == "strace") {
        const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           sanitizer + (sanitizer.isEmpty() ? "" : ":") + "detect_leaks=0");
    }
    QStringList list;
    for (const std::string& argument : arguments) {
        list << QString::fromStdString(argument);
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QString::fromStdString(program), list);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        return -1;
    }
    return process.exitCode();
}

// The lines of pdfinfo that describe the pages.
std::string PageFacts(const std::filesystem::path& pdf) {
    std::istringstream info(RunProgram("pdfinfo", {pdf.string()}));
    std::string facts;
    for (std::string line; std::getline(info, line);) {
        if (line.rfind("Pages:", 0) == 0 || line.rfind("Page size:", 0) == 0) {
            facts += line + "\n";
        }
    }
    return facts;
}

class PrintFileTest : public PayslipTest {
  protected:
    // The worked example, calculated on the form, kept as a month file.
    std::filesystem::path SaveWorkedExample() {
        EnterWorkedExample();
        const std::filesystem::path month = PdfPath("example.zeveruv");
        const std::wstring name = utf8_profile::WideFromUtf8(month.string());
        EXPECT_TRUE(SaveMonthFile(form_, name.c_str()));
        return month;
    }
};

TEST_F(PrintFileTest, ThePageIsTheOneThePrintDialogPrints) {
    const std::filesystem::path month = SaveWorkedExample();
    const std::filesystem::path fromDialog = PdfPath("dialog.pdf");
    OnRunningForm([&] {
        EnterWorkedExample();
        OnCalculate(form_);
        PrintByClick(fromDialog);
    });
    const std::filesystem::path fromCommand = PdfPath("command.pdf");
    ASSERT_EQ(
        RunCommand(ZEVERUV_PROGRAM, {"--print", month.string(), "--output", fromCommand.string()}),
        0);

    EXPECT_EQ(PageFacts(fromCommand), "Pages:           1\nPage size:       595 x 842 pts (A4)\n");
    EXPECT_EQ(PageFacts(fromCommand), PageFacts(fromDialog));
    const std::string dialogText = RunProgram("pdftotext", {"-layout", fromDialog.string(), "-"});
    const std::string commandText = RunProgram("pdftotext", {"-layout", fromCommand.string(), "-"});
    ASSERT_NE(Comparable(commandText).find(worked_example::kMonth.netPay), std::string::npos)
        << commandText;
    EXPECT_EQ(commandText, dialogText);
}

// The kernel's record of the files the command opened: Qt's libraries and the month, but no
// print support plugin, no CUPS library, no CUPS client settings and no translation, not even
// a try.
TEST_F(PrintFileTest, TheCommandLoadsNothingOfPrintSupportOrCups) {
    const std::filesystem::path month = SaveWorkedExample();
    const std::filesystem::path output = PdfPath("traced.pdf");
    const std::filesystem::path trace = PdfPath("openat.log");
    ASSERT_EQ(RunCommand("strace",
                         {"-f", "-e", "trace=open,openat", "-o", trace.string(), ZEVERUV_PROGRAM,
                          "--print", month.string(), "--output", output.string()}),
              0);
    ASSERT_TRUE(std::filesystem::exists(output));

    std::ifstream log(trace);
    std::vector<std::string> opened;
    std::vector<std::string> tried;
    for (std::string line; std::getline(log, line);) {
        const std::size_t start = line.find('"');
        const std::size_t end = line.find('"', start + 1);
        if (start == std::string::npos || end == std::string::npos) {
            continue;
        }
        const std::string path = line.substr(start + 1, end - start - 1);
        tried.push_back(path);
        if (line.find("= -1") == std::string::npos) {
            opened.push_back(path);
        }
    }
    auto anyContains = [](const std::vector<std::string>& paths, const std::string& part) {
        for (const std::string& path : paths) {
            if (path.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    // The record is of the real run.
    ASSERT_TRUE(anyContains(opened, "libQt6Gui.so"));
    ASSERT_TRUE(anyContains(opened, month.filename().string()));
    EXPECT_FALSE(anyContains(tried, "/printsupport/"));
    EXPECT_FALSE(anyContains(tried, "libcups"));
    EXPECT_FALSE(anyContains(tried, "/cups/"));
    EXPECT_FALSE(anyContains(tried, "/.cups"));
    // Nor Qt's translation, which only its own dialogs use.
    EXPECT_FALSE(anyContains(tried, "/translations/"));
}

}  // namespace
