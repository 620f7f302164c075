// Screen-reader names of the main form, read through Qt's accessibility interface.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/app/form_test_support.h"

namespace {

// One row of the name table: a description that is printed only to tell the rows apart, the
// control's id, and the accessible name expected for that control.
struct NamedControl {
    const char* what;
    int id;
    const char* name;  // the accessible name, in Persian as the form shows it
};

// Lets gtest show a row by its description instead of a dump of its bytes, so a failing row names
// the control it checks.
void PrintTo(const NamedControl& row, std::ostream* out) {
    *out << row.what;
}

// The names are the labels beside the fields without colons and kashida, the day buttons'
// captions, the caption a field stands beside, or a name of the field's own.
const NamedControl kNamedControls[] = {
    {"employee name", IDC_EMPLOYEE_NAME, "نام پرسنل"},
    {"daily wage", IDC_DAILY_WAGE, "دستمزد روزانه"},
    {"month", IDC_MONTH, "حقوق و دستمزد ماه"},
    {"year", IDC_YEAR, "سال"},
    {"leave hours", IDC_LEAVE_HOURS, "جمع ساعات مرخصی در ماه"},
    {"hours per day", IDC_HOURS_PER_DAY, "ساعات کارکرد در روز"},
    {"day 1", IDC_WORKED_1, "یکم"},
    {"day 2, spelled out letter by letter", WorkedFieldId(2), "دوم"},
    {"day 17", WorkedFieldId(17), "هفدهم"},
    {"day 31", WorkedFieldId(31), "سی و یکم"},
    {"child allowance", IDC_CHILD_ALLOWANCE, "حق اولاد"},
    {"first benefit's caption", IDC_BENEFIT1_LABEL, "عنوان مزایای اول"},
    {"second benefit's caption", IDC_BENEFIT2_LABEL, "عنوان مزایای دوم"},
    {"other deduction's caption", IDC_DEDUCTION_LABEL, "عنوان کسور دیگر"},
    {"first benefit's amount, named by its caption", IDC_BENEFIT1_AMOUNT, "بن ماهانه"},
    {"insurance percentage, label at its left", IDC_INSURANCE_PERCENT, "بیمه %"},
    {"insurance amount, a name of its own", IDC_INSURANCE_AMOUNT, "سهم بیمه"},
    // The reset writes this caption with the Arabic yeh of code page 1256.
    {"other deduction's amount", IDC_DEDUCTION_AMOUNT, "ساير"},
    {"loan instalment", IDC_LOAN_INSTALMENT, "قسط وام"},
    {"regular hours", IDC_WORK_HOURS, "کارکرد ساعت"},
    {"regular amount", IDC_WORK_AMOUNT, "کارکرد مبلغ"},
    {"overtime amount", IDC_OVERTIME_AMOUNT, "اضافه کاری مبلغ"},
    {"net pay, label above", IDC_NET_PAY, "مبلغ خالص دریافتی"},
    {"calculate button", IDC_CALCULATE, "عملیات محاسبه"},
};

// Pairs the main-form fixture with a row parameter, so that each row of kNamedControls runs as a
// test of its own.
class AccessibilityTest : public app_test::MainFormTest,
                          public ::testing::WithParamInterface<NamedControl> {};

TEST_P(AccessibilityTest, ControlHasTheNameOfItsLabel) {
    WithForm([&] {
        // Looks the control up by its id and reads what a screen reader gets for it; the ASSERT
        // ends the row when no accessible object is found, because comparing the name of a missing
        // control would only add a second, misleading failure.
        const platform_testing::AccessibleFacts facts =
            platform_testing::AccessibleFactsOf(Field(GetParam().id));
        ASSERT_TRUE(facts.found);
        EXPECT_EQ(facts.name, GetParam().name);
    });
}

// One test instance for each row of kNamedControls, all under the MainForm prefix.
INSTANTIATE_TEST_SUITE_P(MainForm, AccessibilityTest, ::testing::ValuesIn(kNamedControls));

class FormAccessibilityTest : public app_test::MainFormTest {};

TEST_F(FormAccessibilityTest, EveryFieldHasAName) {
    WithForm([&] {
        // Walks every field that AllFields returns. Each field must have an accessible object,
        // must expose editable text and must carry a name that is not empty. The id goes into
        // every message so the field at fault can be told apart, and the ASSERT ends the loop at
        // the first field without an object.
        for (int id : app_test::AllFields()) {
            const platform_testing::AccessibleFacts facts =
                platform_testing::AccessibleFactsOf(Field(id));
            ASSERT_TRUE(facts.found) << id;
            EXPECT_TRUE(facts.editableText) << id;
            EXPECT_FALSE(facts.name.empty()) << "field " << id << " has no name";
        }
    });
}

TEST_F(FormAccessibilityTest, ResultFieldsAreReadOnlyAndInputFieldsAreNot) {
    WithForm([&] {
        // Every result field must read as read-only, while the daily wage stands as the one input
        // field that must not.
        for (int id : app_test::kResultFields) {
            EXPECT_TRUE(platform_testing::AccessibleFactsOf(Field(id)).readOnly) << id;
        }
        EXPECT_FALSE(platform_testing::AccessibleFactsOf(Field(IDC_DAILY_WAGE)).readOnly);
    });
}

TEST_F(FormAccessibilityTest, CaptionRenamesItsAmount) {
    WithForm([&] {
        // Typing a new caption into the first benefit's label must rename its amount field, so
        // that name follows the label's current text and not the one the form opened with.
        Enter({IDC_BENEFIT1_LABEL, "پاداش"});
        EXPECT_EQ(platform_testing::AccessibleFactsOf(Field(IDC_BENEFIT1_AMOUNT)).name, "پاداش");
    });
}

// The title as read: without its trailing blanks.
TEST_F(FormAccessibilityTest, FormIsNamedByItsTitle) {
    WithForm([&] {
        // form_ is the main form's own window, so this checks the name of the whole form rather
        // than of one of its controls.
        EXPECT_EQ(platform_testing::AccessibleFactsOf(form_).name,
                  "( razadi vozida durivov ( ماشین حساب مجازی حقوق و دستمزد");
    });
}

}  // namespace
