// Names and descriptions for screen readers where the templates' own texts say too little.
#include "platform/accessible_texts.h"

#include <array>
#include <iterator>

#include "resources/resource.h"
#include "resources/templates.h"

namespace {

constexpr const wchar_t* kClockFormat = L"ساعت.دقیقه، برای نمونه 8.30";
constexpr const wchar_t* kDayFieldHelp =
    L"ساعت.دقیقه، برای نمونه 8.30. Alt و پایین یا F4 پنجره ساعت این روز را باز "
    L"می‌کند";
constexpr const wchar_t* kDayButtonHelp =
    L"پنجره ساعت ورود و خروج این روز را باز می‌کند";

constexpr AccessibleText kNamedFields[] = {
    {IDC_INSURANCE_AMOUNT, L"سهم بیمه", nullptr},
    {IDC_BENEFIT1_LABEL, L"عنوان مزایای اول", nullptr},
    {IDC_BENEFIT2_LABEL, L"عنوان مزایای دوم", nullptr},
    {IDC_DEDUCTION_LABEL, L"عنوان کسور دیگر", nullptr},
};

// The named fields, then each day's button and field.
constexpr auto kMainFormTexts = [] {
    std::array<AccessibleText, std::size(kNamedFields) + 2 * kDayCount> texts{};
    std::size_t next = 0;
    for (const AccessibleText& text : kNamedFields) {
        texts[next++] = text;
    }
    for (int day = 1; day <= kDayCount; ++day) {
        texts[next++] = {DayButtonId(day), nullptr, kDayButtonHelp};
        texts[next++] = {WorkedFieldId(day), nullptr, kDayFieldHelp};
    }
    return texts;
}();

// Both time dialogs have one title; their spoken names tell them apart, and the day's dialog
// names the day it writes to.
constexpr AccessibleText kDayTimeTexts[] = {
    {0, L"ساعت ورود و خروج روز %1", nullptr},
    {IDC_DAY_TIME_ARRIVAL, nullptr, kClockFormat},
    {IDC_DAY_TIME_DEPARTURE, nullptr, kClockFormat},
};

constexpr AccessibleText kTimeCalculatorTexts[] = {
    {0, L"ماشین حساب کارکرد روزانه", nullptr},
    {IDC_CALC_ARRIVAL, nullptr, kClockFormat},
    {IDC_CALC_DEPARTURE, nullptr, kClockFormat},
};

}  // namespace

void RegisterProgramAccessibleTexts() {
    RegisterAccessibleTexts(IDD_MAIN, kMainFormTexts.data(), kMainFormTexts.size());
    RegisterAccessibleTexts(IDD_DAY_TIME, kDayTimeTexts, std::size(kDayTimeTexts));
    RegisterAccessibleTexts(IDD_TIME_CALCULATOR, kTimeCalculatorTexts,
                            std::size(kTimeCalculatorTexts));
}
