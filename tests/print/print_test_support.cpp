// Shared set-up of the payslip tests.
#include "print_test_support.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdlib>

#include "app/main_form.h"
#include "platform/text_codec.h"
#include "print/print.h"
#include "resources/resource.h"
#include "resources/templates.h"
#include "tests/support/worked_example.h"

// Resets the global results and creates the main form as a modeless dialog, then processes events
// so its start-up messages are handled before a test reads any field.
void PayslipTest::SetUp() {
    RegisterProgramResources();
    // As at program start: no calculation has run yet.
    g_payrollResults = PayrollResults{};
    form_ = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_MAIN), nullptr, MainFormProc, 0);
    ASSERT_NE(form_, nullptr);
    platform_testing::ProcessEvents();

    // mkdtemp replaces the trailing XXXXXX in place, so the buffer must be writable; afterwards
    // the string names the created folder.
    std::string pattern = (std::filesystem::temp_directory_path() / "payslip-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
}

// Drops queued modal actions, destroys the form and processes events so its destruction is
// handled; the error_code overload of remove_all keeps a failed removal from throwing.
void PayslipTest::TearDown() {
    platform_testing::ClearModalActions();
    if (form_ != nullptr) {
        DestroyWindow(form_);
        platform_testing::ProcessEvents();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

// A second main form runs modally through DialogBoxParamW. While it runs, form_ points at it, so
// Field and the other helpers act on it; body runs inside the modal loop and EndDialog closes it.
// form_ is then restored to the hidden modeless form, and ran fails the test if the callback never
// ran.
void PayslipTest::OnRunningForm(const std::function<void()>& body) {
    HWND hidden = form_;
    bool ran = false;
    platform_testing::WhenModalRuns([&](HWND dialog) {
        form_ = dialog;
        ran = true;
        body();
        EndDialog(dialog, 0);
    });
    DialogBoxParamW(nullptr, MAKEINTRESOURCEW(IDD_MAIN), nullptr, MainFormProc, 0);
    form_ = hidden;
    EXPECT_TRUE(ran);
}

void PayslipTest::SetField(int id, std::string_view utf8) const {
    // Sets the text directly, converting UTF-8 to narrow bytes, without sending keystrokes.
    SetWindowTextA(Field(id), Utf8ToNarrow(utf8).c_str());
}

// Clearing first means the typed text replaces any earlier value instead of being appended to it.
void PayslipTest::TypeInto(int id, std::string_view utf8) const {
    platform_testing::ClearField(Field(id));
    platform_testing::Type(Field(id), utf8);
}

void PayslipTest::EnterWorkedExample() const {
    for (const worked_example::Setting& setting : worked_example::kSettings) {
        TypeInto(setting.id, setting.text);
    }
    TypeInto(IDC_MONTH, "07");
    TypeInto(IDC_YEAR, "1393");
    TypeInto(IDC_EMPLOYEE_NAME, "علی رضایی");
    TypeInto(IDC_EMPLOYEE_NUMBER, "4127");
    TypeInto(IDC_LEAVE_HOURS, "4.30");
    const worked_example::Month& month = worked_example::kMonth;
    // Days 1 to fullDays each get kFullDay, and the day after them gets lastDay; with fullDays 20,
    // days 1 to 20 are full and day 21 takes lastDay.
    for (int day = 1; day <= month.fullDays; ++day) {
        TypeInto(WorkedFieldId(day), worked_example::kFullDay);
    }
    TypeInto(WorkedFieldId(month.fullDays + 1), month.lastDay);
}

// Pairs each template control's id with its text, skipping id -1, in template order, so two
// snapshots compared with == show whether any field changed.
std::vector<std::pair<int, std::string>> PayslipTest::AllFieldTexts() const {
    std::vector<std::pair<int, std::string>> texts;
    for (std::size_t index = 0; index < kMainFormTemplate.controlCount; ++index) {
        const int id = kMainFormTemplate.controls[index].id;
        if (id != -1) {
            texts.emplace_back(id, platform_testing::TextOf(Field(id)));
        }
    }
    return texts;
}

namespace {

// Keeps only the calls flagged as drawn on the printer.
std::vector<DrawCall> PrinterCalls(const platform_testing::DrawingRecorder& recorder) {
    std::vector<DrawCall> calls;
    for (const DrawCall& call : recorder.Calls()) {
        if (call.printer) {
            calls.push_back(call);
        }
    }
    return calls;
}

}  // namespace

// The recorder stays alive through the click and the event processing, so everything the print
// draws is recorded before the calls are read.
std::vector<DrawCall> PayslipTest::PrintByClick(const std::filesystem::path& pdf) {
    platform_testing::DrawingRecorder recorder;
    platform_testing::AnswerNextPrintDialog(platform_testing::PrintAnswer::PrintToPdf,
                                            pdf.string());
    platform_testing::Click(Field(IDC_PRINT));
    platform_testing::ProcessEvents();
    return PrinterCalls(recorder);
}

// Calls OnPrint with the current global results instead of clicking the button.
std::vector<DrawCall> PayslipTest::PrintDirectly(const std::filesystem::path& pdf) {
    platform_testing::DrawingRecorder recorder;
    platform_testing::AnswerNextPrintDialog(platform_testing::PrintAnswer::PrintToPdf,
                                            pdf.string());
    OnPrint(form_, g_payrollResults);
    return PrinterCalls(recorder);
}

namespace {

bool IsText(const DrawCall& call) {
    return call.op == DrawCall::Op::TextOut || call.op == DrawCall::Op::DrawText;
}

}  // namespace

std::vector<DrawCall> TextCalls(const std::vector<DrawCall>& calls) {
    std::vector<DrawCall> texts;
    for (const DrawCall& call : calls) {
        if (IsText(call)) {
            texts.push_back(call);
        }
    }
    return texts;
}

// Returns the matching call only if that exact text was drawn once; zero matches or several add a
// failure and return nullptr.
const DrawCall* FindText(const std::vector<DrawCall>& calls, std::string_view bytes) {
    const DrawCall* found = nullptr;
    int count = 0;
    for (const DrawCall& call : calls) {
        if (IsText(call) && call.bytes == bytes) {
            found = found != nullptr ? found : &call;
            ++count;
        }
    }
    EXPECT_EQ(count, 1) << "text drawn " << count << " times: " << NarrowToUtf8(bytes);
    return count == 1 ? found : nullptr;
}

// Matches the first text call whose start point is exactly left, top.
const DrawCall* TextAt(const std::vector<DrawCall>& calls, int left, int top) {
    for (const DrawCall& call : calls) {
        if (IsText(call) && call.x1 == left && call.y1 == top) {
            return &call;
        }
    }
    ADD_FAILURE() << "no text drawn at " << left << ", " << top;
    return nullptr;
}

// Waits with no time limit and returns only standard output; a crash gives an exit code of -1.
std::string RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                       int* exitCode) {
    QStringList list;
    for (const std::string& argument : arguments) {
        list << QString::fromStdString(argument);
    }
    QProcess process;
    process.start(QString::fromStdString(program), list);
    process.waitForFinished(-1);
    if (exitCode != nullptr) {
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    return process.readAllStandardOutput().toStdString();
}

// Drops the bidirectional marks (200E, 200F, 202A–202E, 2066–2069) and plain spaces, then applies
// NFKC, so "a b" and "ab" compare equal and compatibility characters match their plain forms.
std::string Comparable(std::string_view utf8) {
    QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    QString kept;
    for (QChar character : text) {
        const char16_t code = character.unicode();
        const bool directional = code == 0x200E || code == 0x200F ||
                                 (code >= 0x202A && code <= 0x202E) ||
                                 (code >= 0x2066 && code <= 0x2069);
        if (!directional && code != u' ') {
            kept.append(character);
        }
    }
    return kept.normalized(QString::NormalizationForm_KC).toStdString();
}
