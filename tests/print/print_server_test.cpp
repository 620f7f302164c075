// The payslip printed through a real print server: a CUPS daemon of the test's own with a
// cups-pdf queue, chosen by name as a user would in the print dialog; and what happens when
// the server is down or the queue refuses the job.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "app/main_form.h"
#include "print/payslip_layout.h"
#include "print_test_support.h"
#include "resources/resource.h"
#include "tests/support/worked_example.h"

namespace {

constexpr const char* kQueue = "ZeveruvPayslips";

// The daemon's folder; set for the whole suite.
std::filesystem::path g_serverFolder;

bool RunServerScript(const std::vector<std::string>& arguments) {
    int status = -1;
    RunProgram(PRINT_SERVER_SCRIPT, arguments, &status);
    return status == 0;
}

bool StartServer() {
    return RunServerScript({"start", g_serverFolder.string(), kQueue});
}

void StopServer() {
    RunServerScript({"stop", g_serverFolder.string()});
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_directory()) {
            files.push_back(entry.path());
        }
    }
    return files;
}

std::filesystem::path PdfFolder() {
    return g_serverFolder / "pdf";
}

// Lines the layer logged in its printing category while a print ran.
std::vector<std::string> g_printingLog;
QtMessageHandler g_previousHandler = nullptr;

void CollectPrintingLog(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (context.category != nullptr && std::string(context.category) == "zeveruv.printing") {
        g_printingLog.push_back(text.toStdString());
        return;
    }
    if (g_previousHandler != nullptr) {
        g_previousHandler(type, context, text);
    }
}

class PrintServerTest : public PayslipTest {
  protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/zeveruv-print-server-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        g_serverFolder = pattern;
        ASSERT_TRUE(StartServer()) << "the test's print server did not start";
        // Everything in this program that talks to a print server talks to the test's own.
        setenv("CUPS_SERVER", (g_serverFolder / "cups.sock").c_str(), 1);
        g_previousHandler = qInstallMessageHandler(CollectPrintingLog);
    }

    static void TearDownTestSuite() {
        qInstallMessageHandler(g_previousHandler);
        StopServer();
        std::error_code ignored;
        std::filesystem::remove_all(g_serverFolder, ignored);
    }

    void SetUp() override {
        PayslipTest::SetUp();
        g_printingLog.clear();
        for (const auto& file : FilesIn(PdfFolder())) {
            std::filesystem::remove(file);
        }
    }

    // Clicks the print button and picks the queue in the print dialog. The print job's own
    // files go to a private temporary folder, so that leftovers can be seen.
    void PrintToQueue(const std::filesystem::path& spoolFolder) {
        std::filesystem::create_directories(spoolFolder);
        const char* previous = std::getenv("TMPDIR");
        const std::string kept = previous != nullptr ? previous : "";
        setenv("TMPDIR", spoolFolder.c_str(), 1);
        platform_testing::AnswerNextPrintDialog(platform_testing::PrintAnswer::PrintToPrinter,
                                                kQueue);
        platform_testing::Click(Field(IDC_PRINT));
        platform_testing::ProcessEvents();
        if (previous != nullptr) {
            setenv("TMPDIR", kept.c_str(), 1);
        } else {
            unsetenv("TMPDIR");
        }
    }

    // Waits until the queue has no job left and returns the PDF files it wrote.
    std::vector<std::filesystem::path> WaitForQueue() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = -1;
            const std::string pending = RunProgram("lpstat", {"-o", kQueue}, &status);
            if (status == 0 && pending.empty()) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return FilesIn(PdfFolder());
    }
};

TEST_F(PrintServerTest, ThePayslipPrintsAsOnePageThroughTheQueue) {
    OnRunningForm([&] {
        EnterWorkedExample();
        platform_testing::Click(Field(IDC_CALCULATE));
        ASSERT_EQ(platform_testing::TextOf(Field(IDC_NET_PAY)), worked_example::kMonth.netPay);
        const auto before = AllFieldTexts();

        const int dialogsBefore = platform_testing::PrintDialogsShown();
        PrintToQueue(folder_ / "spool");
        ASSERT_EQ(platform_testing::PrintDialogsShown(), dialogsBefore + 1);
        const std::vector<std::filesystem::path> pdfs = WaitForQueue();
        ASSERT_EQ(pdfs.size(), 1u) << "the queue wrote no single PDF";
        // A copy stays in the build folder so that the page can be looked at.
        std::filesystem::copy_file(
            pdfs.front(), std::filesystem::path(PRINT_TEST_OUTPUT_DIR) / "payslip-print-server.pdf",
            std::filesystem::copy_options::overwrite_existing);

        int status = -1;
        const std::string completed =
            RunProgram("lpstat", {"-W", "completed", "-o", kQueue}, &status);
        EXPECT_NE(completed.find(kQueue), std::string::npos) << completed;

        const std::string info = RunProgram("pdfinfo", {pdfs.front().string()}, &status);
        ASSERT_EQ(status, 0);
        EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
        const std::string text =
            Comparable(RunProgram("pdftotext", {pdfs.front().string(), "-"}, &status));
        ASSERT_EQ(status, 0);
        for (const payslip::LabelText& label : payslip::kLabelTexts) {
            const std::string utf8(reinterpret_cast<const char*>(label.utf8.data()),
                                   label.utf8.size());
            EXPECT_NE(text.find(Comparable(utf8)), std::string::npos) << utf8 << "\n" << text;
        }
        EXPECT_NE(text.find(worked_example::kMonth.netPay), std::string::npos) << text;

        EXPECT_EQ(AllFieldTexts(), before);
        EXPECT_TRUE(FilesIn(folder_ / "spool").empty());
        EXPECT_EQ(g_printingLog.size(), 0u);
    });
}

// A print server that cannot take the job, and how it came to be so.
struct Refusal {
    const char* name;
    bool serverDown;  // else the queue is up but rejects jobs
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

const Refusal kRefusals[] = {
    {"the queue refuses jobs", false},
    {"the print server is down", true},
};

class RefusedPrintTest : public PrintServerTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedPrintTest, NothingIsPrintedNothingIsLeftAndOneLineIsLogged) {
    const Refusal& refusal = GetParam();
    if (refusal.serverDown) {
        StopServer();
    } else {
        ASSERT_TRUE(RunServerScript({"reject", g_serverFolder.string(), kQueue}));
    }
    OnRunningForm([&] {
        EnterWorkedExample();
        platform_testing::Click(Field(IDC_CALCULATE));
        const auto before = AllFieldTexts();
        const int dialogsBefore = platform_testing::PrintDialogsShown();

        PrintToQueue(folder_ / "spool");
        ASSERT_EQ(platform_testing::PrintDialogsShown(), dialogsBefore + 1);
        EXPECT_EQ(AllFieldTexts(), before);
        EXPECT_TRUE(FilesIn(folder_ / "spool").empty());
    });
    if (!refusal.serverDown) {
        EXPECT_TRUE(WaitForQueue().empty());
    } else {
        EXPECT_TRUE(FilesIn(PdfFolder()).empty());
    }
    ASSERT_EQ(g_printingLog.size(), 1u);
    // Depending on when the refusal shows, the job is "not started" or "not printed".
    EXPECT_NE(g_printingLog.front().find("Print job Zudoda not "), std::string::npos)
        << g_printingLog.front();

    if (refusal.serverDown) {
        ASSERT_TRUE(StartServer());
    } else {
        ASSERT_TRUE(RunServerScript({"accept", g_serverFolder.string(), kQueue}));
    }
}

INSTANTIATE_TEST_SUITE_P(PrintServer, RefusedPrintTest, ::testing::ValuesIn(kRefusals));

}  // namespace
