// Qt's own dialogs (open, save and print) as a Persian reader meets them: mirrored, with every
// text of theirs in Persian and no mnemonic marker inside a Persian word.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/win32.h"

namespace {

std::string PictureFolder() {
    const char* folder = std::getenv("ZEV_PICTURE_DIR");
    return folder != nullptr ? folder : ::testing::TempDir();
}

// Runs the action on the first visible top-level widget of type T, from inside its loop.
template <typename T>
void WhenOpen(std::function<void(T*)> action) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<T*>(window);
            if (dialog != nullptr && dialog->isVisible()) {
                timer->stop();
                timer->deleteLater();
                action(dialog);
                return;
            }
        }
    });
    timer->start();
}

// Every name, description and value of the accessibility tree below the interface.
void CollectAccessibleTexts(QAccessibleInterface* node, std::set<QString>* texts, int depth = 0) {
    if (node == nullptr || depth > 40) {
        return;
    }
    if (node->state().invisible) {
        return;
    }
    for (QAccessible::Text kind :
         {QAccessible::Name, QAccessible::Description, QAccessible::Value}) {
        const QString text = node->text(kind).trimmed();
        if (!text.isEmpty()) {
            texts->insert(text);
        }
    }
    for (int index = 0; index < node->childCount(); ++index) {
        CollectAccessibleTexts(node->child(index), texts, depth + 1);
    }
}

// Texts with a word of two or more Latin letters, other than the ones allowed: names of files
// and folders (the user's own) and the given extra words.
std::vector<std::string> EnglishTexts(const std::set<QString>& texts,
                                      const std::vector<QString>& allowed) {
    static const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{2,}"));
    std::vector<std::string> english;
    for (QString text : texts) {
        for (const QString& word : allowed) {
            text.remove(word);
        }
        if (latinWord.match(text).hasMatch()) {
            english.push_back(text.toStdString());
        }
    }
    return english;
}

// A translated text with "&" before a letter: drawn, it would split the word it stands in.
std::vector<std::string> TextsWithMnemonics(QWidget* dialog) {
    static const QRegularExpression marker(QStringLiteral("&[^&\\s]"));
    std::vector<std::string> found;
    auto check = [&found](const QString& text) {
        if (marker.match(text).hasMatch()) {
            found.push_back(text.toStdString());
        }
    };
    for (auto* button : dialog->findChildren<QAbstractButton*>()) {
        check(button->text());
    }
    for (auto* label : dialog->findChildren<QLabel*>()) {
        check(label->text());
    }
    for (auto* box : dialog->findChildren<QGroupBox*>()) {
        check(box->title());
    }
    return found;
}

enum class FileDialogKind { Open, Save };

struct FileDialogCase {
    const char* name;
    FileDialogKind kind;
};

void PrintTo(const FileDialogCase& row, std::ostream* out) {
    *out << row.name;
}

struct SeenFileDialog {
    bool seen = false;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    int width = 0;
    std::vector<QRect> buttons;  // in the dialog's coordinates
    std::set<QString> texts;
    std::vector<std::string> mnemonics;
    bool pictureSaved = false;
    bool viewButtonShown = false;
};

class FileDialogTable : public testing::TestWithParam<FileDialogCase> {};

// A month file's request as the program makes it, in a folder of its own with one month file.
TEST_P(FileDialogTable, RunsRightToLeftInPersian) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "months";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "mehr.zeveruv") << "[form]\n";

    SeenFileDialog seen;
    const std::string picture = PictureFolder() + "/" +
                                (GetParam().kind == FileDialogKind::Save ? "save" : "open") +
                                "-dialog.png";
    WhenOpen<QFileDialog>([&seen, &picture](QFileDialog* dialog) {
        QApplication::processEvents();
        seen.seen = true;
        seen.direction = dialog->layoutDirection();
        seen.width = dialog->width();
        for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>()) {
            for (QAbstractButton* button : box->buttons()) {
                if (button->isVisible()) {
                    seen.buttons.push_back(
                        QRect(button->mapTo(dialog, QPoint(0, 0)), button->size()));
                }
            }
        }
        CollectAccessibleTexts(QAccessible::queryAccessibleInterface(dialog), &seen.texts);
        seen.mnemonics = TextsWithMnemonics(dialog);
        // No way to the detailed view, whose dates and sizes are in the system's language.
        for (const char* name : {"listModeButton", "detailModeButton"}) {
            auto* button = dialog->findChild<QWidget*>(QLatin1String(name));
            seen.viewButtonShown =
                seen.viewButtonShown || (button != nullptr && button->isVisible());
        }
        seen.pictureSaved = dialog->grab().save(QString::fromStdString(picture));
        dialog->reject();
    });

    wchar_t file[MAX_PATH] = L"";
    const std::wstring initialFolder = folder.wstring();
    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.lpstrFilter =
        L"پرونده ماه (*.zeveruv)\0*.zeveruv\0همه پرونده‌ها\0*\0";
    request.nFilterIndex = 1;
    request.lpstrFile = file;
    request.nMaxFile = MAX_PATH;
    request.lpstrInitialDir = initialFolder.c_str();
    request.lpstrDefExt = L"zeveruv";
    if (GetParam().kind == FileDialogKind::Save) {
        request.Flags = OFN_OVERWRITEPROMPT;
        EXPECT_EQ(GetSaveFileNameW(&request), FALSE);
    } else {
        request.Flags = OFN_FILEMUSTEXIST;
        EXPECT_EQ(GetOpenFileNameW(&request), FALSE);
    }

    ASSERT_TRUE(seen.seen);
    EXPECT_TRUE(seen.pictureSaved) << picture;
    EXPECT_EQ(seen.direction, Qt::RightToLeft);
    // Mirrored: the buttons stand in the dialog's left half.
    ASSERT_FALSE(seen.buttons.empty());
    for (const QRect& button : seen.buttons) {
        EXPECT_LT(button.right(), seen.width / 2) << button.x() << " of " << seen.width;
    }
    // The file and folder names are the user's; the extension stands in the filter.
    std::vector<QString> allowed;
    for (const auto& part : folder) {
        allowed.push_back(QString::fromStdString(part.string()));
    }
    allowed.push_back(QDir::home().dirName());
    allowed.push_back(QStringLiteral("zeveruv"));
    allowed.push_back(QStringLiteral("mehr"));
    EXPECT_EQ(EnglishTexts(seen.texts, allowed), std::vector<std::string>{});
    EXPECT_EQ(seen.mnemonics, std::vector<std::string>{});
    EXPECT_FALSE(seen.viewButtonShown);
}

const FileDialogCase kFileDialogCases[] = {
    {"SaveMonthFile", FileDialogKind::Save},
    {"OpenMonthFile", FileDialogKind::Open},
};

INSTANTIATE_TEST_SUITE_P(Dialogs, FileDialogTable, testing::ValuesIn(kFileDialogCases),
                         [](const testing::TestParamInfo<FileDialogCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(PrintDialog, RunsRightToLeftWithoutMnemonicsInPersianWords) {
    bool seen = false;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    std::vector<std::string> mnemonics;
    int texts = 0;
    WhenOpen<QPrintDialog>([&](QPrintDialog* dialog) {
        seen = true;
        direction = dialog->layoutDirection();
        mnemonics = TextsWithMnemonics(dialog);
        texts = static_cast<int>(dialog->findChildren<QAbstractButton*>().size());
        dialog->reject();
    });
    PRINTDLGW request{};
    request.lStructSize = sizeof request;
    request.Flags = PD_RETURNDC | PD_NOSELECTION | PD_NOPAGENUMS;
    EXPECT_EQ(PrintDlgW(&request), FALSE);
    ASSERT_TRUE(seen);
    EXPECT_EQ(direction, Qt::RightToLeft);
    EXPECT_GT(texts, 3);
    EXPECT_EQ(mnemonics, std::vector<std::string>{});
}

}  // namespace
