// The real print dialog open over the real form: the dialog has no owner, so the form and the
// calculators keep taking input through the window system until the dialog is accepted.
#include <QDialog>
#include <filesystem>
#include <string>

#include "dialogs/dialogs.h"
#include "form_test_support.h"

namespace app_test {
namespace {

namespace pt = platform_testing;

TEST_F(MainFormTest, FormAndCalculatorsKeepWorkingWhileThePrintDialogIsOpen) {
    const std::filesystem::path pdf =
        std::filesystem::absolute(::testing::TempDir() + "print_dialog_open.pdf");
    std::filesystem::remove(pdf);
    WithForm([&] {
        Click(IDC_CALCULATOR);
        pt::ProcessEvents();
        ASSERT_EQ(pt::OpenDialogs(IDD_TIME_CALCULATOR).size(), 1u);
        const HWND calculator = pt::OpenDialogs(IDD_TIME_CALCULATOR).front();

        bool ranWhileOpen = false;
        pt::AnswerNextPrintDialog(pt::PrintAnswer::PrintToPdf, pdf.string(), [&] {
            ranWhileOpen = true;
            QDialog* dialog = pt::OpenPrintDialog();
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->isVisible());

            // Typing into the daily wage changes the field.
            pt::ClearField(Field(IDC_DAILY_WAGE));
            pt::TypeThroughWindowSystem(Field(IDC_DAILY_WAGE), "95");
            EXPECT_EQ(Text(IDC_DAILY_WAGE), "95");

            // The calculator opened before computes 8.30 to 17.15 as 8.45.
            pt::ClearField(GetDlgItem(calculator, IDC_CALC_ARRIVAL));
            pt::TypeThroughWindowSystem(GetDlgItem(calculator, IDC_CALC_ARRIVAL), "8.30");
            pt::ClearField(GetDlgItem(calculator, IDC_CALC_DEPARTURE));
            pt::TypeThroughWindowSystem(GetDlgItem(calculator, IDC_CALC_DEPARTURE), "17.15");
            pt::Click(GetDlgItem(calculator, IDC_COMPUTE));
            EXPECT_EQ(pt::TextOf(GetDlgItem(calculator, IDC_CALC_RESULT)), "8.45");

            // The calculator button opens a second calculator.
            Click(IDC_CALCULATOR);
            pt::ProcessEvents();
            EXPECT_EQ(pt::OpenDialogs(IDD_TIME_CALCULATOR).size(), 2u);
            EXPECT_TRUE(dialog->isVisible()) << "the print dialog stays open meanwhile";
        });
        Click(IDC_PRINT);
        EXPECT_TRUE(ranWhileOpen);
        EXPECT_EQ(pt::OpenPrintDialog(), nullptr);
        for (HWND open : pt::OpenDialogs(IDD_TIME_CALCULATOR)) {
            DestroyWindow(open);
        }
    });
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
}

}  // namespace
}  // namespace app_test
