// Program start: the application object with the numeric locale, style, font and icon the
// program expects, then the program's WinMain.
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QStyleFactory>
#include <QTranslator>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/accessibility.h"
#include "platform/dialog_template.h"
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
    InstallAccessibleInterfaces();
}

}  // namespace platform_detail

namespace {

struct IconResource {
    const char* const* image16;
    const char* const* image32;
};

std::map<int, IconResource>& Icons() {
    static std::map<int, IconResource> icons;
    return icons;
}

}  // namespace

// Pixmaps need the application object, which does not exist yet when the resources are
// registered, so the icon is made when the first window is.
void platform_detail::ApplyProgramIcon() {
    static bool applied = false;
    if (applied || Icons().empty()) {
        return;
    }
    applied = true;
    const IconResource& first = Icons().begin()->second;
    QIcon icon;
    icon.addPixmap(QPixmap(first.image16));
    icon.addPixmap(QPixmap(first.image32));
    QApplication::setWindowIcon(icon);
}

void RegisterIconResource(int id, const char* const* image16, const char* const* image32) {
    Icons()[id] = IconResource{image16, image32};
}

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
    // A payslip printed from the command line needs no screen, whatever the environment has.
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], "--print") == 0) {
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            // Its only message is its own one line; the toolkit's notes (such as a missing
            // runtime folder) would bury it.
            setenv("QT_LOGGING_RULES", "default.warning=false", 0);
        }
    }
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
