// The program's icon for its windows, drawn from the 16- and 32-pixel pictures in resources/.
#include "app/program_icon.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

#include "resources/zeveruv-16.xpm"
#include "resources/zeveruv-32.xpm"

void SetProgramIcon() {
    QIcon icon;
    icon.addPixmap(QPixmap(zeveruv_16_xpm));
    icon.addPixmap(QPixmap(zeveruv_32_xpm));
    QGuiApplication::setWindowIcon(icon);
    // Lets desktops that match windows to their entry by name find the installed one.
    QGuiApplication::setDesktopFileName(QStringLiteral("zeveruv"));
}
