// The real main form run modally on the headless platform for each test, and the few
// actions the tests repeat on it: typing, pasting and reading fields.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_form.h"
#include "platform/testing/testing.h"
#include "resources/resource.h"
#include "resources/templates.h"
#include "tests/support/worked_example.h"

namespace app_test {

// How a text gets into a field: typed key by key, or pasted (which bypasses the digits filter
// and the width limit, as for a user).
enum class Entry { Typed, Pasted };

struct FieldInput {
    int id;
    std::string text;
    Entry entry = Entry::Typed;
};

// The six result fields, in the order the calculation writes them.
inline const std::vector<int> kResultFields = {IDC_WORK_HOURS,       IDC_WORK_AMOUNT,
                                               IDC_OVERTIME_HOURS,   IDC_OVERTIME_AMOUNT,
                                               IDC_INSURANCE_AMOUNT, IDC_NET_PAY};

// Every edit control of the form: the day fields and all the others.
inline std::vector<int> AllFields() {
    std::vector<int> ids;
    for (int day = 1; day <= kDayCount; ++day) {
        ids.push_back(WorkedFieldId(day));
    }
    for (int id = IDC_EMPLOYEE_NAME; id <= IDC_LOAN_INSTALMENT; ++id) {
        ids.push_back(id);
    }
    for (int id :
         {IDC_NET_PAY, IDC_WORK_HOURS, IDC_WORK_AMOUNT, IDC_OVERTIME_HOURS, IDC_OVERTIME_AMOUNT,
          IDC_YEAR, IDC_LEAVE_HOURS, IDC_CHILDREN, IDC_INSURANCE_PERCENT, IDC_BENEFIT2_LABEL,
          IDC_DEDUCTION_LABEL, IDC_BENEFIT1_LABEL}) {
        ids.push_back(id);
    }
    return ids;
}

class MainFormTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { RegisterProgramResources(); }

    void SetUp() override { g_payrollResults = {}; }

    void TearDown() override { platform_testing::ClearModalActions(); }

    // Runs the real form modally with no owner, as the program does, and the body inside its
    // modal loop with form_ set; the form ends when the body returns.
    void WithForm(const std::function<void()>& body) {
        bool ran = false;
        platform_testing::WhenModalRuns([&](HWND form) {
            ran = true;
            form_ = form;
            body();
            EndDialog(form, 0);
        });
        DialogBoxParamW(nullptr, MAKEINTRESOURCEW(IDD_MAIN), nullptr, MainFormProc, 0);
        form_ = nullptr;
        EXPECT_TRUE(ran) << "the form did not run";
    }

    HWND Field(int id) const { return GetDlgItem(form_, id); }
    std::string Text(int id) const { return platform_testing::TextOf(Field(id)); }

    // Replaces the field's text the way a user would.
    void Enter(const FieldInput& input) {
        HWND field = Field(input.id);
        ASSERT_NE(field, nullptr) << "no control " << input.id;
        platform_testing::ClearField(field);
        if (input.entry == Entry::Typed) {
            platform_testing::Type(field, input.text);
        } else {
            platform_testing::Paste(field, input.text);
        }
    }

    void EnterAll(const std::vector<FieldInput>& inputs) {
        for (const FieldInput& input : inputs) {
            Enter(input);
        }
    }

    void Click(int id) { platform_testing::Click(Field(id)); }

    std::vector<std::string> Results() const {
        std::vector<std::string> texts;
        for (int id : kResultFields) {
            texts.push_back(Text(id));
        }
        return texts;
    }

    HWND form_ = nullptr;
};

// The worked example's settings, typed.
inline std::vector<FieldInput> ExampleSettings() {
    std::vector<FieldInput> inputs;
    for (const worked_example::Setting& setting : worked_example::kSettings) {
        inputs.push_back({setting.id, setting.text});
    }
    return inputs;
}

// The month's days, typed; the other days keep 0.00.
inline std::vector<FieldInput> ExampleDays(const worked_example::Month& month) {
    std::vector<FieldInput> days;
    for (int day = 1; day <= month.fullDays; ++day) {
        days.push_back({WorkedFieldId(day), worked_example::kFullDay});
    }
    days.push_back({WorkedFieldId(month.fullDays + 1), month.lastDay});
    return days;
}

// The six result texts the month shows, in the order of kResultFields.
inline std::vector<std::string> ResultTexts(const worked_example::Month& month) {
    return {month.workHours,      month.workAmount,      month.overtimeHours,
            month.overtimeAmount, month.insuranceAmount, month.netPay};
}

}  // namespace app_test
