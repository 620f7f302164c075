// The month typed into the form is not lost: opening a file over a changed form asks first,
// the exit offers to save a month that has a file, Ctrl+S offers that file, a save that fails
// says why, a field too long for a file is named, and a pasted line break becomes a blank.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/month_commands.h"
#include "form_test_support.h"
#include "month_keys_test_support.h"

namespace {

using app_test::ReadAll;
using app_test::WhenShown;

using app_test::Entry;

std::string NewFolder(const std::string& name) {
    const char* base = std::getenv("TEST_TMPDIR");
    const std::string folder = std::string(base != nullptr ? base : "/tmp") + "/typed-" + name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::string WriteMonth(const std::string& path) {
    std::ofstream(path, std::ios::binary)
        << "[form]\nIDC_EMPLOYEE_NAME = مریم\nIDC_DAILY_WAGE = 80\n";
    return path;
}

// A message box as the user reads it: its lines without the marks that set their direction.
std::vector<std::string> LinesOf(const QMessageBox* box) {
    std::vector<std::string> lines;
    for (QString line : box->text().split(u'\n')) {
        line.remove(QChar(0x200E));
        lines.push_back(line.toStdString());
    }
    return lines;
}

struct Question {
    bool asked = false;
    std::vector<std::string> lines;
};

// The next message box is read and answered with the button.
void AnswerNextMessageBox(QMessageBox::StandardButton button, Question* question) {
    WhenShown<QMessageBox>([button, question](QMessageBox* box) {
        question->asked = true;
        question->lines = LinesOf(box);
        QAbstractButton* chosen = box->button(button);
        ASSERT_NE(chosen, nullptr) << "the box has no such button";
        chosen->click();
    });
}

// Counts the modal widgets of type T (message boxes, file dialogs) that come while it lives,
// and closes each as its escape key would.
template <typename T>
class ModalWatch {
  public:
    ModalWatch() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* widget = qobject_cast<T*>(QApplication::activeModalWidget());
            if (widget != nullptr && widget->isVisible()) {
                ++count_;
                static_cast<QDialog*>(widget)->reject();
            }
        });
        timer_.start();
    }
    int Count() const { return count_; }

  private:
    QTimer timer_;
    int count_ = 0;
};

using MessageBoxWatch = ModalWatch<QMessageBox>;

class TypedWorkTest : public app_test::MonthKeysFormTest {
  protected:
    // Ctrl+O and the file chosen in the open dialog.
    void OpenThroughDialog(const std::string& path) {
        bool chosen = false;
        WhenShown<QFileDialog>([path, &chosen](QFileDialog* dialog) {
            dialog->selectFile(QString::fromStdString(path));
            chosen = true;
            static_cast<QDialog*>(dialog)->accept();
        });
        PressControl(Qt::Key_O);
        ASSERT_TRUE(chosen) << "no open dialog came";
    }

    // Ctrl+S and the file chosen in the save dialog: its name typed, relative to folder if
    // given (the dialog cannot go to a folder that does not exist).
    void SaveThroughDialog(const std::string& path, const std::string& folder = {}) {
        bool chosen = false;
        WhenShown<QFileDialog>([path, folder, &chosen](QFileDialog* dialog) {
            if (!folder.empty()) {
                dialog->setDirectory(QString::fromStdString(folder));
            }
            dialog->selectFile(QString::fromStdString(path));
            chosen = true;
            static_cast<QDialog*>(dialog)->accept();
        });
        PressControl(Qt::Key_S);
        ASSERT_TRUE(chosen) << "no save dialog came";
    }

    std::map<int, std::string> AllTexts() const {
        std::map<int, std::string> texts;
        for (int id : app_test::AllFields()) {
            texts[id] = Text(id);
        }
        return texts;
    }

    // The exit button, the exit question answered yes; true if the form ended.
    bool ExitWithYes() {
        bool asked = false;
        platform_testing::WhenModalRuns([&asked](HWND question) {
            asked = true;
            EndDialog(question, 0);
        });
        Click(IDC_EXIT);
        platform_testing::ProcessEvents();
        EXPECT_TRUE(asked) << "no exit question came";
        const std::vector<HWND> open = platform_testing::OpenDialogs(IDD_MAIN);
        return std::find(open.begin(), open.end(), form_) == open.end();
    }
};

TEST_F(TypedWorkTest, OpeningOverAChangedFormAsksAndNoKeepsEveryField) {
    const std::string month = WriteMonth(NewFolder("open-no") + "/month.zeveruv");
    WithForm([&] {
        EnterAll(app_test::ExampleSettings());
        Enter({IDC_EMPLOYEE_NAME, "Sara"});
        Enter({IDC_BENEFIT1_LABEL, "عیدی", Entry::Pasted});
        const std::map<int, std::string> before = AllTexts();

        Question question;
        AnswerNextMessageBox(QMessageBox::No, &question);
        OpenThroughDialog(month);
        platform_testing::ProcessEvents();

        ASSERT_TRUE(question.asked) << "nothing was asked";
        ASSERT_EQ(question.lines.size(), 2u);
        // The right-to-left mark keeps the full stop at the sentence's end.
        EXPECT_EQ(question.lines[0],
                  "تغییرهای این فرم ذخیره نشده‌اند.\u200F");
        EXPECT_EQ(AllTexts(), before);
    });
}

TEST_F(TypedWorkTest, OpeningOverAChangedFormAndYesOpensTheFile) {
    const std::string month = WriteMonth(NewFolder("open-yes") + "/month.zeveruv");
    WithForm([&] {
        Enter({IDC_EMPLOYEE_NAME, "Sara"});
        Question question;
        AnswerNextMessageBox(QMessageBox::Yes, &question);
        OpenThroughDialog(month);
        platform_testing::ProcessEvents();
        EXPECT_TRUE(question.asked);
        EXPECT_EQ(Text(IDC_EMPLOYEE_NAME), "مریم");
        EXPECT_EQ(Text(IDC_DAILY_WAGE), "80");
    });
}

// A form as it was reset, opened or saved has nothing to lose; the results and a calculation
// are not the user's typing.
TEST_F(TypedWorkTest, OpeningOverAnUnchangedFormAsksNothing) {
    const std::string folder = NewFolder("open-unchanged");
    const std::string month = WriteMonth(folder + "/month.zeveruv");
    WithForm([&] {
        MessageBoxWatch watch;
        Enter({IDC_EMPLOYEE_NAME, "Sara"});
        Click(IDC_RESET);
        Click(IDC_CALCULATE);
        OpenThroughDialog(month);
        EXPECT_EQ(Text(IDC_EMPLOYEE_NAME), "مریم");
        Click(IDC_CALCULATE);
        OpenThroughDialog(month);
        Enter({IDC_DAILY_WAGE, "90"});
        SaveThroughDialog(folder + "/saved.zeveruv");
        OpenThroughDialog(month);
        EXPECT_EQ(Text(IDC_DAILY_WAGE), "80");
        platform_testing::ProcessEvents();
        EXPECT_EQ(watch.Count(), 0);
    });
}

TEST_F(TypedWorkTest, ExitWithoutAnyFileAsksOnlyTheExitQuestion) {
    WithForm([&] {
        MessageBoxWatch watch;
        Enter({IDC_EMPLOYEE_NAME, "Sara"});
        EXPECT_TRUE(ExitWithYes());
        EXPECT_EQ(watch.Count(), 0);
    });
}

TEST_F(TypedWorkTest, ExitAfterAFileWasUsedAndNothingChangedAsksNothingMore) {
    const std::string month = WriteMonth(NewFolder("exit-unchanged") + "/month.zeveruv");
    WithForm([&] {
        OpenThroughDialog(month);
        Click(IDC_CALCULATE);
        MessageBoxWatch watch;
        EXPECT_TRUE(ExitWithYes());
        EXPECT_EQ(watch.Count(), 0);
    });
}

struct ExitOfferRow {
    const char* name;
    QMessageBox::StandardButton answer;
    bool formEnds;
    bool fileSaved;
};

void PrintTo(const ExitOfferRow& row, std::ostream* out) {
    *out << row.name;
}

class ExitOfferTest : public TypedWorkTest, public ::testing::WithParamInterface<ExitOfferRow> {};

// The month came from a file and changed: the exit question's yes offers to save it there.
TEST_P(ExitOfferTest, AfterTheExitQuestionsYes) {
    const ExitOfferRow& row = GetParam();
    const std::string month = WriteMonth(NewFolder(row.name) + "/month.zeveruv");
    const std::string before = ReadAll(month);
    Question question;
    bool ended = false;
    WithForm([&] {
        OpenThroughDialog(month);
        Enter({IDC_DAILY_WAGE, "95"});
        AnswerNextMessageBox(row.answer, &question);
        ended = ExitWithYes();
    });
    ASSERT_TRUE(question.asked) << "no offer to save came";
    ASSERT_EQ(question.lines.size(), 3u);
    EXPECT_EQ(question.lines[1], month);
    EXPECT_EQ(question.lines[2], "پیش از خروج در همین پرونده ذخیره شود؟");
    EXPECT_EQ(ended, row.formEnds);
    const std::string after = ReadAll(month);
    if (row.fileSaved) {
        EXPECT_NE(after.find("IDC_DAILY_WAGE = 95\n"), std::string::npos) << after;
        EXPECT_NE(after.find("IDC_EMPLOYEE_NAME = مریم\n"), std::string::npos) << after;
    } else {
        EXPECT_EQ(after, before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    TypedWork, ExitOfferTest,
    ::testing::Values(ExitOfferRow{"YesSavesAndEnds", QMessageBox::Yes, true, true},
                      ExitOfferRow{"NoEndsWithoutSaving", QMessageBox::No, true, false},
                      ExitOfferRow{"CancelKeepsTheForm", QMessageBox::Cancel, false, false}),
    [](const ::testing::TestParamInfo<ExitOfferRow>& info) {
        return std::string(info.param.name);
    });

// The same offer after the month was saved (not opened) and changed afterwards.
TEST_F(TypedWorkTest, ExitAfterASaveAndAChangeOffersToSave) {
    const std::string month = NewFolder("exit-after-save") + "/saved.zeveruv";
    Question question;
    WithForm([&] {
        Enter({IDC_DAILY_WAGE, "70"});
        SaveThroughDialog(month);
        Enter({IDC_DAILY_WAGE, "75"});
        AnswerNextMessageBox(QMessageBox::Yes, &question);
        EXPECT_TRUE(ExitWithYes());
    });
    EXPECT_TRUE(question.asked);
    EXPECT_NE(ReadAll(month).find("IDC_DAILY_WAGE = 75\n"), std::string::npos);
}

TEST_F(TypedWorkTest, ControlSOffersTheNameAndFolderOfTheFileOpened) {
    const std::string folder = NewFolder("offered");
    const std::string month = WriteMonth(folder + "/مهر ۱۴۰۳.zeveruv");
    std::string offeredFolder;
    std::string offeredFile;
    WithForm([&] {
        OpenThroughDialog(month);
        WhenShown<QFileDialog>([&](QFileDialog* dialog) {
            offeredFolder = dialog->directory().absolutePath().toStdString();
            if (!dialog->selectedFiles().isEmpty()) {
                offeredFile = dialog->selectedFiles().first().toStdString();
            }
            static_cast<QDialog*>(dialog)->reject();
        });
        PressControl(Qt::Key_S);
    });
    EXPECT_EQ(offeredFolder, folder);
    EXPECT_EQ(offeredFile, month);
}

TEST_F(TypedWorkTest, AFailedSaveNamesTheFileAndTheReason) {
    const std::string folder = NewFolder("failed-save");
    const std::string month = folder + "/no such folder/month.zeveruv";
    Question message;
    WithForm([&] {
        Enter({IDC_DAILY_WAGE, "70"});
        AnswerNextMessageBox(QMessageBox::Ok, &message);
        SaveThroughDialog("no such folder/month.zeveruv", folder);
        platform_testing::ProcessEvents();
    });
    ASSERT_TRUE(message.asked) << "no message came";
    ASSERT_EQ(message.lines.size(), 3u);
    EXPECT_EQ(message.lines[0], "این پرونده نوشته نشد");
    EXPECT_EQ(message.lines[1], month);
    // The system's own words for a folder that does not exist.
    EXPECT_NE(message.lines[2].find(std::strerror(ENOENT)), std::string::npos) << message.lines[2];
    EXPECT_FALSE(std::filesystem::exists(folder + "/no such folder"));
}

// A month file keeps up to 1,000 characters a field; a longer field is named and nothing is
// saved, instead of a file that silently holds less than the form shows.
TEST_F(TypedWorkTest, AFieldTooLongForAMonthFileIsNamedAndNothingIsSaved) {
    Question message;
    ModalWatch<QFileDialog> fileDialogs;
    WithForm([&] {
        Enter({IDC_DEDUCTION_LABEL, std::string(1000, 'x'), Entry::Pasted});
        Enter({IDC_EMPLOYEE_NAME, std::string(1500, 'y'), Entry::Pasted});
        ASSERT_EQ(Text(IDC_EMPLOYEE_NAME).size(), 1500u);
        AnswerNextMessageBox(QMessageBox::Ok, &message);
        PressControl(Qt::Key_S);
        platform_testing::ProcessEvents();
        // The text stays as it was, for the user to shorten.
        EXPECT_EQ(Text(IDC_EMPLOYEE_NAME).size(), 1500u);
    });
    ASSERT_TRUE(message.asked) << "no message came";
    ASSERT_EQ(message.lines.size(), 3u);
    EXPECT_EQ(message.lines[0], "این پرونده نوشته نشد");
    EXPECT_EQ(
        message.lines[1],
        "متن این فیلد بلندتر از 1000 نویسه‌ای است که پرونده "
        "ماه "
        "نگه "
        "می‌دارد:\u200F");
    EXPECT_EQ(message.lines[2], "IDC_EMPLOYEE_NAME: 1500");
    EXPECT_EQ(fileDialogs.Count(), 0);
}

struct PastedRow {
    const char* name;
    int id;
    std::string pasted;
    std::string shown;
};

void PrintTo(const PastedRow& row, std::ostream* out) {
    *out << row.name;
}

class PastedLineBreakTest : public TypedWorkTest,
                            public ::testing::WithParamInterface<PastedRow> {};

TEST_P(PastedLineBreakTest, BecomesABlankAsItIsPasted) {
    const PastedRow& row = GetParam();
    WithForm([&] {
        Enter({row.id, row.pasted, Entry::Pasted});
        EXPECT_EQ(Text(row.id), row.shown);
    });
}

INSTANTIATE_TEST_SUITE_P(
    TypedWork, PastedLineBreakTest,
    ::testing::Values(PastedRow{"LineFeed", IDC_EMPLOYEE_NAME, "علی\nرضایی", "علی رضایی"},
                      PastedRow{"CarriageReturnAndLineFeedAreOneBlank", IDC_EMPLOYEE_NAME,
                                "Sara\r\nKarimi", "Sara Karimi"},
                      PastedRow{"CarriageReturnAlone", IDC_BENEFIT1_LABEL, "a\rb", "a b"},
                      PastedRow{"TwoLineBreaksAreTwoBlanks", IDC_DEDUCTION_LABEL, "a\n\nb", "a  b"},
                      PastedRow{"UnicodeLineAndParagraphSeparators", IDC_BENEFIT2_LABEL,
                                "a\u2028b\u2029c", "a b c"},
                      PastedRow{"TrailingLineBreakOfACopiedCell", IDC_DAILY_WAGE, "80\n", "80 "},
                      PastedRow{"DigitsOnlyField", WorkedFieldId(3), "8.00\r\n", "8.00 "}),
    [](const ::testing::TestParamInfo<PastedRow>& info) { return std::string(info.param.name); });

}  // namespace
