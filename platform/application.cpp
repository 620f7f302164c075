// Program start: the application object with the numeric locale, style and font the
// program expects, then the program's WinMain.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "platform/internal.h"
#include "platform/win32.h"

namespace {

Qt::LayoutDirection qtDialogDirection = Qt::LeftToRight;

// The program speaks Persian whatever the user's locale, so the texts Qt supplies itself
// (the print dialog's above all) are Persian too. Without the translation they stay English.
void LoadQtTranslation() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_fa"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    qtDialogDirection = QLocale(translator->language()).textDirection();
}

}  // namespace

namespace platform_detail {

Qt::LayoutDirection QtDialogDirection() {
    return qtDialogDirection;
}

void PrepareApplication() {
    // QApplication takes the whole locale from the environment; numbers are read with atof
    // and written with "%.2f", which must keep using a decimal point.
    std::setlocale(LC_NUMERIC, "C");
    // The program's own dialogs are laid out as their templates say; the translation loaded
    // next does not turn them around, since the direction is set here explicitly.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    LoadQtTranslation();
    // The classic look: the program has no use for themed controls.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) {
        QApplication::setStyle(style);
    } else if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
    }
    QApplication::setFont(DialogFont(QStringLiteral("Arial"), 10));
    QApplication::setQuitOnLastWindowClosed(false);
    EnsureInputFilter();
}

}  // namespace platform_detail

namespace {

bool HasDisplay() {
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace

int RunWinMain(int argc, char** argv, WinMainFunction winMain) {
    if (!HasDisplay()) {
        std::fprintf(stderr, "zeveruv: no graphical display found (DISPLAY is not set)\n");
        return 1;
    }
    QApplication application(argc, argv);
    platform_detail::PrepareApplication();
    // Lets desktops that match windows to their entry by name (the program's file name) find
    // the installed one.
    QGuiApplication::setDesktopFileName(QCoreApplication::applicationName());
    static char emptyCommandLine[] = "";
    // Any non-null value serves as the instance handle: nothing looks into it.
    static int instanceTag = 0;
    return winMain(reinterpret_cast<HINSTANCE>(&instanceTag), nullptr, emptyCommandLine, 1);
}
