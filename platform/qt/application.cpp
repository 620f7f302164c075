// Program start: the application object with the numeric locale, style, font and icon the
// program expects, then the program's WinMain.
#include "platform/qt/application.h"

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
#include <memory>

#include "platform/dialog_template.h"
#include "platform/qt/accessibility.h"
#include "platform/qt/command_line.h"
#include "platform/qt/dialog_keys.h"
#include "platform/qt/fonts.h"
#include "platform/win32.h"

namespace {

Qt::LayoutDirection qtDialogDirection = Qt::LeftToRight;

// Removes the mnemonic markers: Qt underlines the letter after "&" as a text of its own, which
// splits a Persian word's joined letters. "&&" stays, as do entities such as "&amp;".
QString WithoutMnemonics(const QString& text) {
    if (!text.contains(u'&')) {
        return text;
    }
    QString result;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] == u'&' && at + 1 < text.size()) {
            if (text[at + 1] == u'&') {
                result.append(QStringLiteral("&&"));
                ++at;
                continue;
            }
            const qsizetype end = text.indexOf(u';', at);
            const QString candidate = text.mid(at + 1, end - at - 1);
            const bool entity = end > at + 1 && end - at < 10 && !candidate.contains(u' ') &&
                                !candidate.contains(u'&');
            if (!entity) {
                continue;
            }
        }
        result.append(text[at]);
    }
    return result;
}

// Strings of Qt's file dialog that its Persian translation lacks, by context and source text.
struct OwnTranslation {
    const char* context;
    const char* source;
    const char* persian;
};

constexpr OwnTranslation kOwnTranslations[] = {
    {"QAbstractFileIconProvider", "Folder", "پوشه"},
    {"QAbstractFileIconProvider", "Drive", "دیسک"},
    {"QAbstractFileIconProvider", "File", "پرونده"},
    {"QFileSystemModel", "Date Modified", "تاریخ تغییر"},
};

// Qt's own Persian translation, with the few strings it lacks from the table above and
// without mnemonic markers.
class PersianQtTranslator : public QTranslator {
  public:
    bool LoadQt() {
        return qt_.load(QStringLiteral("qtbase_fa"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    QString Language() const { return qt_.language(); }

    QString translate(const char* context, const char* source, const char* disambiguation,
                      int count) const override {
        QString text = qt_.translate(context, source, disambiguation, count);
        if (text.isEmpty() && context != nullptr && source != nullptr) {
            for (const OwnTranslation& own : kOwnTranslations) {
                if (std::strcmp(own.context, context) == 0 &&
                    std::strcmp(own.source, source) == 0) {
                    text = QString::fromUtf8(own.persian);
                    break;
                }
            }
        }
        return WithoutMnemonics(text);
    }
    bool isEmpty() const override { return qt_.isEmpty(); }

  private:
    QTranslator qt_;
};

// The program speaks Persian whatever the user's locale, so the texts Qt supplies itself
// (the print dialog's above all) are Persian too. Without the translation they stay English.
void LoadQtTranslation() {
    auto* translator = new PersianQtTranslator;
    translator->setParent(QCoreApplication::instance());
    if (!translator->LoadQt()) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    qtDialogDirection = QLocale(translator->Language()).textDirection();
}

}  // namespace

namespace platform_detail {

// Loaded with the first of Qt's own dialogs, so that a start without one does not read it.
void EnsureQtTranslation() {
    static bool loaded = false;
    if (!loaded && QCoreApplication::instance() != nullptr) {
        loaded = true;
        LoadQtTranslation();
    }
}

Qt::LayoutDirection QtDialogDirection() {
    EnsureQtTranslation();
    return qtDialogDirection;
}

void PrepareApplication() {
    // QApplication takes the whole locale from the environment; numbers are read with atof
    // and written with "%.2f", which must keep using a decimal point.
    std::setlocale(LC_NUMERIC, "C");
    // The program's own dialogs are laid out as their templates say; Qt's translation, loaded
    // with its first own dialog, does not turn them around, since the direction is set here.
    QApplication::setLayoutDirection(Qt::LeftToRight);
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

int RunWinMain(int argc, char** argv, WinMainFunction winMain, ProgramWindows windows) {
    // A payslip printed from the command line needs no screen, whatever the environment has,
    // and no widgets: its form only holds texts (see windowless_dialog.h) and its page goes
    // straight to a PDF writer.
    const bool windowless = windows == ProgramWindows::None;
    if (windowless) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Its only message is its own one line; the toolkit's notes (such as a missing runtime
        // folder) would bury it.
        setenv("QT_LOGGING_RULES", "default.warning=false", 0);
    }
    if (!HasDisplay()) {
        std::fprintf(stderr, "zeveruv: no graphical display found (DISPLAY is not set)\n");
        return 1;
    }
    std::unique_ptr<QGuiApplication> application;
    if (windowless) {
        application = std::make_unique<QGuiApplication>(argc, argv);
        // Numbers are read with atof and written with "%.2f" here too.
        std::setlocale(LC_NUMERIC, "C");
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    } else {
        application = std::make_unique<QApplication>(argc, argv);
        platform_detail::PrepareApplication();
        // Lets desktops that match windows to their entry by name (the program's file name)
        // find the installed one.
        QGuiApplication::setDesktopFileName(QCoreApplication::applicationName());
    }
    platform_detail::KeepProgramArguments(argc, argv);
    static char emptyCommandLine[] = "";
    // Any non-null value serves as the instance handle: nothing looks into it.
    static int instanceTag = 0;
    return winMain(reinterpret_cast<HINSTANCE>(&instanceTag), nullptr, emptyCommandLine, 1);
}
