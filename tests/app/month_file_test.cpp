// Month files in the real form: Ctrl+S and Ctrl+O through the file dialogs, a round trip of
// every input field, a file written by hand, and bad files that leave the form as it was.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/month_commands.h"
#include "form_test_support.h"
#include "month_file_cases.h"
#include "month_keys_test_support.h"
#include "platform/profile.h"

namespace {

using app_test::ReadAll;
using app_test::WhenShown;

using app_test::Entry;
using app_test::FieldInput;

// Uses the folder named by TEST_TMPDIR when the environment sets it, otherwise /tmp; every file
// these tests make lives there.
std::string TestFolder() {
    const char* folder = std::getenv("TEST_TMPDIR");
    return folder != nullptr ? folder : "/tmp";
}

std::string TestFile(const std::string& name) {
    return TestFolder() + "/" + name;
}

// Binary and truncating, so the file holds exactly these bytes, carriage returns included, and
// anything from an earlier run is overwritten.
void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The user picks path in the next file dialog.
void ChooseInNextFileDialog(const std::string& path, bool* chosen) {
    // The handler is set up before the key press, because the dialog is modal and the press
    // returns only after it closes. It then runs from the dialog's own event loop.
    WhenShown<QFileDialog>([path, chosen](QFileDialog* dialog) {
        dialog->selectFile(QString::fromStdString(path));
        *chosen = true;
        static_cast<QDialog*>(dialog)->accept();
    });
}

// The user reads the next message box and presses its OK button.
void ReadNextMessageBox(std::string* text) {
    // Copies the text before accepting, while the box is still showing.
    WhenShown<QMessageBox>([text](QMessageBox* box) {
        *text = box->text().toStdString();
        box->accept();
    });
}

// The user agrees to give up the changed form for the file chosen, then, if given, waits for
// what comes next.
void AgreeToReplaceTheForm(std::function<void()> then = {}) {
    // The follow-up runs right after Yes, inside the same timer callback, so it can set up a
    // watcher for the next box before that box shows.
    WhenShown<QMessageBox>([then](QMessageBox* box) {
        box->button(QMessageBox::Yes)->click();
        if (then) {
            then();
        }
    });
}

class MonthFileTest : public app_test::MonthKeysFormTest {
  protected:
    // The chosen flag tells a dialog that never came apart from one that opened but was left
    // unanswered.
    void OpenFile(const std::string& path) {
        bool chosen = false;
        ChooseInNextFileDialog(path, &chosen);
        PressControl(Qt::Key_O);
        ASSERT_TRUE(chosen) << "no open dialog came";
    }

    // Keyed by field id, so two snapshots compare as a whole and a failure prints the fields that
    // differ.
    std::map<int, std::string> AllTexts() const {
        std::map<int, std::string> texts;
        for (int id : app_test::AllFields()) {
            texts[id] = Text(id);
        }
        return texts;
    }
};

// Every input field with a text of its own: Persian letters with a zero-width non-joiner,
// Persian and Arabic-Indic digits, blanks at the ends, a semicolon, a hash and a quote.
std::vector<FieldInput> EveryFieldFilled() {
    // 22 fields here plus the 31 day fields added below make the 53 the round-trip test asserts.
    std::vector<FieldInput> inputs = {
        {IDC_EMPLOYEE_NAME, " علی‌رضا رضایی ", Entry::Pasted},
        {IDC_EMPLOYEE_NUMBER, "۱۲۳۴", Entry::Pasted},
        {IDC_DAILY_WAGE, "٨٠", Entry::Pasted},
        {IDC_CHILDREN, "3", Entry::Pasted},
        {IDC_MONTH, "۰۷", Entry::Pasted},
        {IDC_YEAR, "۱۴۰۳", Entry::Pasted},
        {IDC_MONTH_DAYS, "30", Entry::Pasted},
        {IDC_HALF_DAYS, "2", Entry::Pasted},
        {IDC_HOLIDAYS, "4", Entry::Pasted},
        {IDC_HOURS_PER_DAY, "7.30", Entry::Pasted},
        {IDC_LEAVE_HOURS, "۳٫۱۵", Entry::Pasted},
        {IDC_BENEFIT1_LABEL, "بن ماهانه؛ \"ویژه\"", Entry::Pasted},
        {IDC_BENEFIT1_AMOUNT, "40", Entry::Pasted},
        {IDC_BENEFIT2_LABEL, "; پاداش‌ها # ۲", Entry::Pasted},
        {IDC_BENEFIT2_AMOUNT, "20", Entry::Pasted},
        {IDC_CHILD_ALLOWANCE, "50", Entry::Pasted},
        {IDC_HOUSING_ALLOWANCE, "110", Entry::Pasted},
        {IDC_INSURANCE_PERCENT, "7", Entry::Pasted},
        {IDC_DEDUCTION_LABEL, "\"وام\"", Entry::Pasted},
        {IDC_DEDUCTION_AMOUNT, "5", Entry::Pasted},
        {IDC_ADVANCE, "100", Entry::Pasted},
        {IDC_LOAN_INSTALMENT, "50", Entry::Pasted},
    };
    // Each day gets a different text, mixing ASCII and Persian digits. For example, day 13 gives
    // "3.۱1".
    for (int day = 1; day <= 31; ++day) {
        inputs.push_back({WorkedFieldId(day),
                          std::to_string(day % 10) + ".۱" + std::to_string(day % 6),
                          Entry::Pasted});
    }
    return inputs;
}

TEST_F(MonthFileTest, EveryFieldSavedAndOpenedGivesTheSameTexts) {
    const std::string path = TestFile("round trip.zeveruv");
    const std::vector<FieldInput> inputs = EveryFieldFilled();
    ASSERT_EQ(inputs.size(), 53u);
    WithForm([&] {
        EnterAll(inputs);
        for (const FieldInput& input : inputs) {
            // Confirms that each field took its pasted text as given, so a difference after
            // reopening comes from the file and not from the entry.
            ASSERT_EQ(Text(input.id), input.text) << "field " << input.id << " was not filled";
        }
        bool chosen = false;
        ChooseInNextFileDialog(path, &chosen);
        PressControl(Qt::Key_S);
        ASSERT_TRUE(chosen) << "no save dialog came";
        ASSERT_TRUE(std::filesystem::exists(path));

        // Reset leaves the name as a single blank, which differs from the saved text, so the
        // reopened file has to bring the name back.
        Click(IDC_RESET);
        ASSERT_EQ(Text(IDC_EMPLOYEE_NAME), " ");
        // Gives the result fields texts, so the check below shows that opening a file clears them.
        Click(IDC_CALCULATE);
        OpenFile(path);
        for (const FieldInput& input : inputs) {
            EXPECT_EQ(Text(input.id), input.text) << "field " << input.id;
        }
        for (int id : app_test::kResultFields) {
            EXPECT_EQ(Text(id), "") << "result " << id;
        }
    });
    // The file holds the texts themselves in UTF-8, the zero-width non-joiner included.
    const std::string bytes = ReadAll(path);
    // The name is saved in quotes because it begins and ends with a blank. Result fields such as
    // the net pay are never written.
    EXPECT_NE(bytes.find("[form]\n"), std::string::npos);
    EXPECT_NE(bytes.find("IDC_EMPLOYEE_NAME = \" \xD8\xB9\xD9\x84\xDB\x8C\xE2\x80\x8C"),
              std::string::npos);
    EXPECT_NE(bytes.find("IDC_EMPLOYEE_NUMBER = \xDB\xB1\xDB\xB2\xDB\xB3\xDB\xB4\n"),
              std::string::npos);
    EXPECT_EQ(bytes.find("IDC_NET_PAY"), std::string::npos);
    // No temporary file is left beside it.
    int files = 0;
    // Scans the whole test folder, counting any entry with a .TMP extension or a leading dot as
    // left over from the save.
    for (const auto& entry : std::filesystem::directory_iterator(TestFolder())) {
        const std::string name = entry.path().filename().string();
        files += entry.path().extension() == ".TMP" || name.front() == '.' ? 1 : 0;
    }
    EXPECT_EQ(files, 0);
}

TEST_F(MonthFileTest, SavingOverAFileReplacesIt) {
    const std::string path = TestFile("replaced.zeveruv");
    WriteAll(path, "old contents");
    WithForm([&] {
        Enter({IDC_DAILY_WAGE, "95"});
        bool chosen = false;
        ChooseInNextFileDialog(path, &chosen);
        // The dialog asks before replacing a file; the user agrees.
        WhenShown<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        PressControl(Qt::Key_S);
        ASSERT_TRUE(chosen);
    });
    const std::string bytes = ReadAll(path);
    // A match at position 0 means the file now starts with the section header, so none of the old
    // contents remain.
    EXPECT_EQ(bytes.rfind("[form]\n", 0), 0u);
    EXPECT_NE(bytes.find("IDC_DAILY_WAGE = 95\n"), std::string::npos);
}

TEST_F(MonthFileTest, AFileWrittenByHandWithKeysInAnyOrderAndCommentsOpens) {
    const std::string path = TestFile("by hand.zeveruv");
    // Covers comments with # and ;, blank lines before the section, keys out of order, blanks
    // around = or none at all, a CRLF ending and a quoted value that keeps its inner blanks.
    WriteAll(path,
             "# Wages of Mehr\n"
             "; written in a text editor\n"
             "\n"
             "[form]\n"
             "IDC_WORKED_3=8.00\n"
             "   IDC_DAILY_WAGE   =   80   \n"
             "# the name in Persian\n"
             "IDC_EMPLOYEE_NAME = مریم نوروزی\r\n"
             "IDC_WORKED_1 = 7.45\n"
             "IDC_BENEFIT2_LABEL = \" پاداش \"\n");
    WithForm([&] {
        // Changing a field makes the open ask before replacing the form, so the agreement has to
        // be set up first.
        Enter({IDC_YEAR, "1400"});
        AgreeToReplaceTheForm();
        OpenFile(path);
        EXPECT_EQ(Text(IDC_DAILY_WAGE), "80");
        EXPECT_EQ(Text(IDC_EMPLOYEE_NAME), "مریم نوروزی");
        EXPECT_EQ(Text(WorkedFieldId(1)), "7.45");
        EXPECT_EQ(Text(WorkedFieldId(3)), "8.00");
        EXPECT_EQ(Text(IDC_BENEFIT2_LABEL), " پاداش ");
        // Keys the file leaves out have their start-up texts.
        EXPECT_EQ(Text(IDC_YEAR), "1393");
        EXPECT_EQ(Text(WorkedFieldId(2)), "0.00");
        EXPECT_EQ(Text(IDC_BENEFIT1_LABEL), "بــن مـاهـانـه");
        EXPECT_EQ(Text(IDC_CHILDREN), "0");
    });
}

TEST_F(MonthFileTest, SectionAndKeysInAnyLetterCaseAndCarriageReturnLineEndsOpen) {
    const std::string path = TestFile("old mac.zeveruv");
    // Lone carriage returns end the lines, and the section and keys differ in letter case from the
    // form's names.
    WriteAll(path, "; saved on an old Mac\r[Form]\ridc_daily_wage = 85\rIdc_Children = ۲\r");
    WithForm([&] {
        OpenFile(path);
        EXPECT_EQ(Text(IDC_DAILY_WAGE), "85");
        EXPECT_EQ(Text(IDC_CHILDREN), "۲");
    });
}

TEST_F(MonthFileTest, AFailedSaveNamesTheReason) {
    const std::string path = TestFile("read-only.zeveruv");
    WriteAll(path, "[form]\nIDC_DAILY_WAGE = 80\n");
    // The owner loses write permission, so replacing the file fails.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    std::string message;
    WithForm([&] {
        Enter({IDC_DAILY_WAGE, "95"});
        bool chosen = false;
        ChooseInNextFileDialog(path, &chosen);
        // The dialog asks before replacing a file; the user agrees, then reads the problem.
        WhenShown<QMessageBox>([&message](QMessageBox* box) {
            box->button(QMessageBox::Yes)->click();
            // Set up only after Yes is clicked, so it answers the failure box that follows and not
            // the confirmation.
            ReadNextMessageBox(&message);
        });
        PressControl(Qt::Key_S);
        ASSERT_TRUE(chosen);
    });
    // The box marks each line as left to right; the words are these.
    EXPECT_NE(message.find("این پرونده نوشته نشد\n"), std::string::npos) << message;
    EXPECT_NE(message.find(path + ":0: read-only (Permission denied)"), std::string::npos)
        << message;
    // The failed save leaves the old bytes in place.
    EXPECT_EQ(ReadAll(path), "[form]\nIDC_DAILY_WAGE = 80\n");
}

TEST_F(MonthFileTest, AFileNamedAtStartFillsTheFormAsItOpens) {
    const std::string path = TestFile("at start.zeveruv");
    WriteAll(path, "[form]\nIDC_DAILY_WAGE = 80\nIDC_EMPLOYEE_NAME = مریم\n");
    const std::wstring widePath = utf8_profile::WideFromUtf8(path);
    bool ran = false;
    // The handler runs once the form's modal loop is going and ends it with EndDialog, because
    // DialogBoxParamW returns only then.
    platform_testing::WhenModalRuns([&](HWND form) {
        ran = true;
        EXPECT_EQ(platform_testing::TextOf(GetDlgItem(form, IDC_DAILY_WAGE)), "80");
        EXPECT_EQ(platform_testing::TextOf(GetDlgItem(form, IDC_EMPLOYEE_NAME)), "مریم");
        // The file gives no year, so the start-up text shows.
        EXPECT_EQ(platform_testing::TextOf(GetDlgItem(form, IDC_YEAR)), "1393");
        EndDialog(form, 0);
    });
    // The program passes the file named on its command line this way.
    DialogBoxParamW(nullptr, MAKEINTRESOURCEW(IDD_MAIN), nullptr, MainFormProc,
                    reinterpret_cast<LPARAM>(widePath.c_str()));
    EXPECT_TRUE(ran) << "the form did not run";
}

// A key with modifiers that must not open a file dialog.
struct OtherKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

void PrintTo(const OtherKey& row, std::ostream* out) {
    *out << row.name;
}

class OtherKeyTest : public MonthFileTest, public ::testing::WithParamInterface<OtherKey> {};

// Only Ctrl with the one letter is a command; with another modifier it is not, and the field
// receives the key as usual.
TEST_P(OtherKeyTest, OpensNoFileDialog) {
    const OtherKey& row = GetParam();
    bool opened = false;
    // Unlike WhenShown, this timer keeps polling until it is deleted and rejects any file dialog.
    // A wrongly handled key then records the fact instead of blocking the test.
    auto* watch = new QTimer;
    watch->setInterval(5);
    QObject::connect(watch, &QTimer::timeout, [&opened] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            static_cast<QDialog*>(dialog)->reject();
        }
    });
    watch->start();
    WithForm([&] {
        // Typing nothing gives the name field the focus, so the key goes to a field of the form.
        platform_testing::Type(Field(IDC_EMPLOYEE_NAME), "");
        platform_testing::ProcessEvents();
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, row.key, row.modifiers);
        platform_testing::ProcessEvents();
    });
    delete watch;
    EXPECT_FALSE(opened);
}

INSTANTIATE_TEST_SUITE_P(
    MonthFile, OtherKeyTest,
    ::testing::Values(OtherKey{"ControlShiftS", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier},
                      OtherKey{"ControlAltO", Qt::Key_O, Qt::ControlModifier | Qt::AltModifier},
                      OtherKey{"AltS", Qt::Key_S, Qt::AltModifier},
                      OtherKey{"ControlP", Qt::Key_P, Qt::ControlModifier}),
    [](const ::testing::TestParamInfo<OtherKey>& info) { return std::string(info.param.name); });

TEST_F(MonthFileTest, ControlSInTheHelpBoxSavesNothing) {
    bool opened = false;
    auto* watch = new QTimer;
    watch->setInterval(5);
    QObject::connect(watch, &QTimer::timeout, [&opened] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            static_cast<QDialog*>(dialog)->reject();
        }
    });
    watch->start();
    bool helpRan = false;
    WithForm([&] {
        // Set up before the click, because the help box is modal and the click returns only after
        // it closes. The key is pressed while the help box has the focus.
        platform_testing::WhenModalRuns([&](HWND help) {
            helpRan = true;
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
            platform_testing::ProcessEvents();
            EndDialog(help, 0);
        });
        Click(IDC_HELP);
    });
    delete watch;
    EXPECT_TRUE(helpRan) << "the help box did not run";
    EXPECT_FALSE(opened);
}

class BadMonthFileTest : public MonthFileTest,
                         public ::testing::WithParamInterface<month_file_cases::BadFile> {};

TEST_P(BadMonthFileTest, ShowsTheProblemAndLeavesEveryFieldAsItWas) {
    const month_file_cases::BadFile& row = GetParam();
    const std::string path = month_file_cases::MakeBadFile(row, TestFolder());
    WithForm([&] {
        // Fills and calculates the worked example, so the inputs and every result have texts to
        // compare. The net-pay check confirms the calculation ran.
        EnterAll(app_test::ExampleSettings());
        EnterAll(app_test::ExampleDays(worked_example::kMonth));
        Enter({IDC_EMPLOYEE_NAME, "علی رضایی", Entry::Pasted});
        Click(IDC_CALCULATE);
        ASSERT_EQ(Text(IDC_NET_PAY), worked_example::kMonth.netPay);
        // Taken after calculating, so the comparison below covers the result fields too.
        const std::map<int, std::string> before = AllTexts();

        std::string message;
        if (row.chosenInDialog) {
            // The form has changed, so the open asks first. After Yes, a reader is set up for the
            // problem box.
            AgreeToReplaceTheForm([&message] { ReadNextMessageBox(&message); });
            OpenFile(path);
        } else {
            // A file the open dialog cannot choose comes from the command line.
            ReadNextMessageBox(&message);
            // The open comes without a dialog here, and only one box, the problem, is answered.
            OpenMonthFileAtStart(form_, utf8_profile::WideFromUtf8(path).c_str());
        }
        // For example, the message must contain ".../UnknownKey.zeveruv:3: unknown key
        // IDC_SALARY".
        EXPECT_NE(message.find(path + ":" + row.expectedLineAndReason), std::string::npos)
            << "message: " << message;
        EXPECT_EQ(AllTexts(), before);
    });
}

INSTANTIATE_TEST_SUITE_P(MonthFile, BadMonthFileTest,
                         ::testing::ValuesIn(month_file_cases::kBadFiles),
                         [](const ::testing::TestParamInfo<month_file_cases::BadFile>& info) {
                             // gtest requires test names made of letters, digits and underscores,
                             // so each row's name must keep to these.
                             return std::string(info.param.name);
                         });

}  // namespace
