// Under a Persian locale the texts Qt supplies itself are Persian: the print dialog speaks
// Persian and reads right to left, while the program's own dialogs keep their layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QPrintDialog>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <string>

#include "platform/win32.h"

namespace {

struct SeenDialog {
    bool seen = false;
    std::string title;
    Qt::LayoutDirection direction = Qt::LeftToRight;
};

TEST(PersianLocaleTest, PrintDialogIsPersianAndRightToLeft) {
    ASSERT_EQ(QLocale::system().language(), QLocale::Persian);

    // Looks for the open print dialog from inside its event loop, notes it and cancels it.
    SeenDialog dialog;
    QTimer look;
    look.setInterval(10);
    QObject::connect(&look, &QTimer::timeout, [&dialog, &look] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* printDialog = qobject_cast<QPrintDialog*>(window);
            if (printDialog != nullptr && printDialog->isVisible()) {
                dialog.seen = true;
                dialog.title = printDialog->windowTitle().toStdString();
                dialog.direction = printDialog->layoutDirection();
                // A picture for a look by eye; into ZEV_PICTURE_DIR when that is set.
                const char* folder = std::getenv("ZEV_PICTURE_DIR");
                const std::string directory = folder != nullptr ? folder : ::testing::TempDir();
                printDialog->grab().save(QString::fromStdString(directory + "/print-dialog.png"));
                look.stop();
                printDialog->reject();
                return;
            }
        }
    });
    look.start();

    PRINTDLGW request{};
    request.lStructSize = sizeof request;
    request.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS;
    EXPECT_EQ(PrintDlgW(&request), FALSE);
    ASSERT_TRUE(dialog.seen);
    // "Print", as qtbase_fa.qm of Debian's qt6-translations-l10n has it.
    EXPECT_EQ(dialog.title, "\u0686\u0627\u067E");
    EXPECT_EQ(dialog.direction, Qt::RightToLeft);
    // The program's own dialogs are laid out as their templates say.
    EXPECT_EQ(QApplication::layoutDirection(), Qt::LeftToRight);
}

}  // namespace
