// The real program file under Windows' own dialog manager: its form typed into and clicked
// from another process, as a user's keyboard and mouse reach it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/support/worked_example.h"
#include "tests/windows/other_process.h"

namespace {

using windows_test::ClickAndWait;
using windows_test::ClickLater;
using windows_test::RunningProgram;
using windows_test::TextOf;
using windows_test::Type;
using windows_test::WaitForDialogs;
using windows_test::WaitUntil;

// One row per shown result: the control whose text is read back, the text it must hold, and a name
// streamed with a failure so the row that differs is known.
struct ResultField {
    const char* name;
    int id;
    const char* expected;
};

// The first worked example's six results, as the form shows them.
const ResultField kFirstExampleResults[] = {
    {"WorkHours", IDC_WORK_HOURS, worked_example::kMonth.workHours},
    {"WorkAmount", IDC_WORK_AMOUNT, worked_example::kMonth.workAmount},
    {"OvertimeHours", IDC_OVERTIME_HOURS, worked_example::kMonth.overtimeHours},
    {"OvertimeAmount", IDC_OVERTIME_AMOUNT, worked_example::kMonth.overtimeAmount},
    {"InsuranceAmount", IDC_INSURANCE_AMOUNT, worked_example::kMonth.insuranceAmount},
    {"NetPay", IDC_NET_PAY, worked_example::kMonth.netPay},
};

class ProgramTest : public ::testing::Test {
  protected:
    // SetUp starts nothing and only checks started(), so the program is already running once the
    // fixture exists. The form is the single dialog of that process holding the net-pay control.
    // If either assertion fails, form_ stays null.
    void SetUp() override {
        ASSERT_TRUE(program_.started()) << "zeveruv.exe did not start";
        const std::vector<HWND> forms = WaitForDialogs(program_.processId(), IDC_NET_PAY, 1);
        ASSERT_EQ(forms.size(), 1u) << "the form did not appear";
        form_ = forms.front();
    }

    // Exit, then yes: the program ends with 1.
    void TearDown() override {
        // With no form found there is nothing to close, so the exit sequence is skipped instead of
        // clicking a null window.
        if (form_ == nullptr) {
            return;
        }
        // The question is told apart from the form by its yes button, not by its title.
        ClickLater(form_, IDC_EXIT);
        const std::vector<HWND> questions = WaitForDialogs(program_.processId(), IDC_EXIT_YES, 1);
        ASSERT_EQ(questions.size(), 1u) << "the exit question did not appear";
        EXPECT_TRUE(IsWindowEnabled(form_)) << "the exit question has no owner to disable";
        ClickLater(questions.front(), IDC_EXIT_YES);
        // Answering yes must end the process with exit code 1.
        EXPECT_EQ(program_.WaitForExit(), 1);
    }

    // Each setting goes into its field first, then every full day gets kFullDay and the day after
    // them gets lastDay. For example, with fullDays 20, days 1 to 20 hold kFullDay and day 21
    // holds lastDay.
    void TypeFirstExample() {
        for (const worked_example::Setting& setting : worked_example::kSettings) {
            Type(form_, setting.id, setting.text);
        }
        const worked_example::Month& month = worked_example::kMonth;
        for (int day = 1; day <= month.fullDays; ++day) {
            Type(form_, WorkedFieldId(day), worked_example::kFullDay);
        }
        Type(form_, WorkedFieldId(month.fullDays + 1), month.lastDay);
    }

    RunningProgram program_;
    // Null until SetUp has found the form; TearDown reads null as "nothing to close".
    HWND form_ = nullptr;
};

TEST_F(ProgramTest, FirstWorkedExampleTypedGivesAllSixResults) {
    TypeFirstExample();
    // The results are read only after the click, one row at a time, so each mismatch names its
    // field.
    ClickAndWait(form_, IDC_CALCULATE);
    for (const ResultField& result : kFirstExampleResults) {
        EXPECT_EQ(TextOf(form_, result.id), result.expected) << result.name;
    }
    // Only two children are paid, and the form says so.
    EXPECT_EQ(TextOf(form_, IDC_CHILDREN), "2");
    EXPECT_TRUE(windows_test::SavePictureIfAsked(form_, "main-form-wine.bmp"));
}

TEST_F(ProgramTest, PerDayDialogWritesDay17) {
    const int day17Field = WorkedFieldId(17);
    ASSERT_EQ(TextOf(form_, day17Field), "0.00");
    // The day dialog disables the form while it is up, so the click is sent without waiting. The
    // dialog is then found by its arrival field.
    ClickLater(form_, DayButtonId(17));
    const std::vector<HWND> dialogs = WaitForDialogs(program_.processId(), IDC_DAY_TIME_ARRIVAL, 1);
    ASSERT_EQ(dialogs.size(), 1u) << "the per-day dialog did not appear";
    HWND dayDialog = dialogs.front();
    EXPECT_FALSE(IsWindowEnabled(form_)) << "the form is disabled while the day is asked";
    EXPECT_EQ(GetWindow(dayDialog, GW_OWNER), form_);
    // Starts from zero whatever the day holds.
    EXPECT_EQ(TextOf(dayDialog, IDC_DAY_TIME_ARRIVAL), "0.00");
    EXPECT_EQ(TextOf(dayDialog, IDC_DAY_TIME_DEPARTURE), "0.00");
    // Times are hours.minutes: from 7.45 to 17.15 is 9 hours 30 minutes, hence "9.30" below.
    Type(dayDialog, IDC_DAY_TIME_ARRIVAL, "7.45");
    Type(dayDialog, IDC_DAY_TIME_DEPARTURE, "17.15");
    EXPECT_TRUE(windows_test::SavePictureIfAsked(dayDialog, "day-time-wine.bmp"));
    ClickLater(dayDialog, IDC_COMPUTE);
    // Compute closes the dialog itself. The form's field is read only once the window is gone.
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dayDialog); })) << "the dialog stayed open";
    EXPECT_EQ(TextOf(form_, day17Field), "9.30");
    EXPECT_TRUE(IsWindowEnabled(form_));
    // No other day changed.
    EXPECT_EQ(TextOf(form_, day17Field - 1), "0.00");
    EXPECT_EQ(TextOf(form_, day17Field + 1), "0.00");
}

TEST_F(ProgramTest, ThreeCalculatorsOpenSideBySide) {
    // Calculators leave the form enabled, so each click returns. Three clicks must give three
    // separate windows, not one reused.
    for (int opened = 0; opened < 3; ++opened) {
        ClickAndWait(form_, IDC_CALCULATOR);
    }
    const std::vector<HWND> calculators = WaitForDialogs(program_.processId(), IDC_CALC_ARRIVAL, 3);
    ASSERT_EQ(calculators.size(), 3u);
    EXPECT_TRUE(IsWindowEnabled(form_)) << "calculators are modeless";
    for (HWND calculator : calculators) {
        EXPECT_EQ(GetWindow(calculator, GW_OWNER), form_);
        EXPECT_TRUE(IsWindowEnabled(calculator));
    }
    // Each keeps its own texts.
    Type(calculators[0], IDC_CALC_ARRIVAL, "8.00");
    Type(calculators[0], IDC_CALC_DEPARTURE, "16.30");
    ClickAndWait(calculators[0], IDC_COMPUTE);
    EXPECT_EQ(TextOf(calculators[0], IDC_CALC_RESULT), "8.30");
    EXPECT_TRUE(windows_test::SavePictureIfAsked(calculators[0], "calculator-wine.bmp"));
    EXPECT_EQ(TextOf(calculators[1], IDC_CALC_RESULT), "");
    EXPECT_EQ(TextOf(calculators[2], IDC_CALC_RESULT), "");
    // Closing one leaves the other two.
    ClickAndWait(calculators[1], IDC_CALC_CLOSE);
    EXPECT_FALSE(IsWindow(calculators[1]));
    EXPECT_TRUE(IsWindow(calculators[0]));
    EXPECT_TRUE(IsWindow(calculators[2]));
}

}  // namespace

namespace {

// The program file's own resources, read without running it.
class ProgramFileTest : public ::testing::Test {
  protected:
    // The program is looked for beside the test's own executable: the path is cut after its last
    // slash or backslash. With neither, find_last_of gives npos, npos + 1 wraps to 0, and only the
    // bare name is left. Loading it as a data file reads its resources without running its code.
    void SetUp() override {
        wchar_t path[MAX_PATH] = {};
        const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
        std::wstring program(path, length);
        program.resize(program.find_last_of(L"\\/") + 1);
        program += L"zeveruv.exe";
        module_ = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(module_, nullptr);
    }
    void TearDown() override {
        if (module_ != nullptr) {
            FreeLibrary(module_);
        }
    }
    // Gives the resource's raw bytes, or an empty string when the module has no such resource.
    std::string Resource(int id, LPCWSTR type) const {
        HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(id), type);
        if (found == nullptr) {
            return {};
        }
        const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module_, found)));
        return std::string(bytes, SizeofResource(module_, found));
    }
    HMODULE module_ = nullptr;
};

// Two icon groups, each of the four sizes (package_test.cpp checks which).
TEST_F(ProgramFileTest, CarriesBothIconGroups) {
    for (int id : {IDI_PROGRAM, IDI_PAYSLIP}) {
        // A group icon directory starts with three 16-bit fields; byte 4 is the low byte of the
        // picture count. That is why at least six bytes are required first.
        const std::string group = Resource(id, MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
        ASSERT_GE(group.size(), 6u) << id;
        EXPECT_EQ(static_cast<int>(group[4]), 4) << "four pictures in group " << id;
    }
}

// The classic controls (no dependency on version 6 of the common controls), no elevation, and
// per-monitor DPI awareness.
TEST_F(ProgramFileTest, ManifestRunsAsInvokerWithClassicControlsAndPerMonitorDpi) {
    // These are plain substring searches, so they hold however the manifest's XML is laid out or
    // indented.
    const std::string manifest = Resource(1, MAKEINTRESOURCEW(24));  // RT_MANIFEST
    ASSERT_FALSE(manifest.empty());
    EXPECT_EQ(manifest.find("Common-Controls"), std::string::npos);
    EXPECT_EQ(manifest.find("<dependency"), std::string::npos);
    EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos);
    EXPECT_NE(manifest.find("PerMonitorV2"), std::string::npos);
    EXPECT_NE(manifest.find("true/pm"), std::string::npos);
}

}  // namespace
