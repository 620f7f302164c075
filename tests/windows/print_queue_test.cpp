// The program file prints the first worked example on the system's default printer, as a user
// does: the form typed into, calculate, print, and the print dialog confirmed with Enter. The
// printer is a real queue (scripts/run-windows-tests.sh gives Wine a print server of its own
// with a queue that writes PDF files), and the script reads the page that comes out of it.
#include <gtest/gtest.h>

#include <vector>

#include "resources/resource.h"
#include "tests/support/worked_example.h"
#include "tests/windows/other_process.h"

namespace {

using windows_test::ClickAndWait;
using windows_test::ClickLater;
using windows_test::RunningProgram;
using windows_test::TextOf;
using windows_test::Type;
using windows_test::WaitForDialogs;
using windows_test::WaitUntil;

// The print dialog's printer list (cmb4 of the system's print dialog template).
constexpr int kPrinterList = 0x0473;

HWND FocusedWindow(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) {
        return nullptr;
    }
    return info.hwndFocus;
}

TEST(PrintQueue, TheFirstWorkedExamplePrintsOnTheDefaultPrinter) {
    RunningProgram program;
    ASSERT_TRUE(program.started()) << "zeveruv.exe did not start";
    const std::vector<HWND> forms = WaitForDialogs(program.processId(), IDC_NET_PAY, 1);
    ASSERT_EQ(forms.size(), 1u) << "the form did not appear";
    HWND form = forms.front();
    for (const worked_example::Setting& setting : worked_example::kSettings) {
        Type(form, setting.id, setting.text);
    }
    const worked_example::Month& month = worked_example::kMonth;
    for (int day = 1; day <= month.fullDays; ++day) {
        Type(form, WorkedFieldId(day), worked_example::kFullDay);
    }
    Type(form, WorkedFieldId(month.fullDays + 1), month.lastDay);
    ClickAndWait(form, IDC_CALCULATE);
    ASSERT_EQ(TextOf(form, IDC_NET_PAY), month.netPay);

    ClickLater(form, IDC_PRINT);
    const std::vector<HWND> printDialogs = WaitForDialogs(program.processId(), kPrinterList, 1);
    ASSERT_EQ(printDialogs.size(), 1u) << "the print dialog did not appear";
    HWND printDialog = printDialogs.front();
    ASSERT_TRUE(WaitUntil([&] { return GetParent(FocusedWindow(printDialog)) == printDialog; }))
        << "the print dialog never took the focus";
    HWND focus = FocusedWindow(printDialog);
    PostMessageW(focus, WM_KEYDOWN, VK_RETURN, 1);
    PostMessageW(focus, WM_KEYUP, VK_RETURN, 0xC0000001);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(printDialog); })) << "Enter left it open";
    // The page is drawn and the job handed to the spooler before the form takes input again.
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(form) != FALSE; }));
    ClickAndWait(form, IDC_CALCULATE);
    EXPECT_EQ(TextOf(form, IDC_NET_PAY), month.netPay);

    ClickLater(form, IDC_EXIT);
    const std::vector<HWND> questions = WaitForDialogs(program.processId(), IDC_EXIT_YES, 1);
    ASSERT_EQ(questions.size(), 1u) << "the exit question did not appear";
    ClickLater(questions.front(), IDC_EXIT_YES);
    EXPECT_EQ(program.WaitForExit(), 1);
}

}  // namespace
