// Ten thousand random user actions on the real form, from a seed the test prints: clicks on any
// control, typing, pastes (a megabyte of digits among them), the calculators, the per-day dialog
// and printing with the print dialog answered at random. The form must survive it all and never
// show "nan" or "inf".
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "tests/app/form_test_support.h"

namespace {

using app_test::MainFormTest;
namespace pt = platform_testing;

constexpr int kActionCount = 10000;
constexpr std::uint32_t kDefaultSeed = 20240321;
constexpr std::size_t kMegabyte = 1 << 20;

// The seed of this run: ZEV_MONKEY_SEED repeats a run that failed.
std::uint32_t MonkeySeed() {
    const char* given = std::getenv("ZEV_MONKEY_SEED");
    if (given != nullptr && *given != '\0') {
        return static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10));
    }
    return kDefaultSeed;
}

// The characters random texts are made of: digits of both scripts, Persian letters, and the
// marks a number can hold. No Latin letter but "e", so "nan" or "inf" can only come from the
// program itself.
const std::vector<std::string> kPieces = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷",
    "۸", "۹", "ا", "ب", "پ", "ت", "ج", "چ", "خ", "د", "ر", "ز", "ژ", "س", "ش", "ع", "ف", "ق",
    "ک", "گ", "ل", "م", "ن", "و", "ه", "ی", ".", "/", "-", "+", "e", " ", "٫", "٪",
};

// Whether a text shows a value that is not a number, in any spelling of it.
bool ShowsNonFinite(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char character) { return std::tolower(character); });
    return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

bool Contains(const std::vector<HWND>& windows, HWND window) {
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

// What the monkey did, so that the test can assert that each kind of action really happened.
struct Tally {
    int actions = 0;
    int calculations = 0;
    int dayDialogs = 0;
    int otherModals = 0;
    int printDialogs = 0;
    int calculatorsOpened = 0;
    int megabytePastes = 0;
};

class Monkey {
  public:
    Monkey(HWND form, std::uint32_t seed, std::string pdfPath)
        : form_(form), random_(seed), pdfPath_(std::move(pdfPath)) {
        for (std::size_t index = 0; index < kMainFormTemplate.controlCount; ++index) {
            const DialogControl& control = kMainFormTemplate.controls[index];
            if (control.id == -1) {
                continue;
            }
            controls_.push_back(control.id);
            if (control.controlClass == ControlClass::Edit) {
                fields_.push_back(control.id);
            }
        }
    }

    void Run(int actionCount) {
        for (int action = 0; action < actionCount; ++action) {
            KeepAnswersReady();
            const int printsBefore = pt::PrintDialogsShown();
            Act();
            pt::ProcessEvents();
            NoticePrintDialog(printsBefore);
            ++tally_.actions;
            if (HasFailure()) {
                ADD_FAILURE() << "stopped after action " << action;
                break;
            }
        }
        // A print answer still waiting would answer some later print dialog: use it up.
        if (printAnswerPending_) {
            KeepAnswersReady();
            const int printsBefore = pt::PrintDialogsShown();
            pt::Click(GetDlgItem(form_, IDC_PRINT));
            pt::ProcessEvents();
            NoticePrintDialog(printsBefore);
        }
        pt::ClearModalActions();
    }

    // Every field of the form and every calculator result: no "nan", no "inf".
    void ExpectNothingNonFinite(const char* when) {
        for (int id : fields_) {
            const std::string text = pt::TextOf(GetDlgItem(form_, id));
            EXPECT_FALSE(ShowsNonFinite(text)) << when << ": field " << id << " shows " << text;
        }
        for (HWND calculator : pt::OpenDialogs(IDD_TIME_CALCULATOR)) {
            const std::string text = pt::TextOf(GetDlgItem(calculator, IDC_CALC_RESULT));
            EXPECT_FALSE(ShowsNonFinite(text)) << when << ": a calculator shows " << text;
        }
    }

    const Tally& tally() const { return tally_; }

  private:
    static bool HasFailure() { return ::testing::Test::HasFailure(); }

    int Below(int bound) { return static_cast<int>(random_() % static_cast<std::uint32_t>(bound)); }
    bool OneIn(int chances) { return Below(chances) == 0; }

    template <typename T>
    const T& PickFrom(const std::vector<T>& values) {
        return values[static_cast<std::size_t>(Below(static_cast<int>(values.size())))];
    }

    std::string RandomText() {
        std::string text;
        const int length = OneIn(10) ? Below(200) : Below(12);
        for (int index = 0; index < length; ++index) {
            text += PickFrom(kPieces);
        }
        return text;
    }

    std::string PasteText() {
        if (OneIn(250)) {
            ++tally_.megabytePastes;
            return std::string(kMegabyte, static_cast<char>('0' + Below(10)));
        }
        return RandomText();
    }

    // One modal handler and one print answer are always waiting, so that whatever the next
    // action opens finds its answer and no run of the test ever waits for a person.
    void KeepAnswersReady() {
        if (!modalHandlerPending_) {
            modalHandlerPending_ = true;
            pt::WhenModalRuns([this](HWND dialog) {
                modalHandlerPending_ = false;
                HandleModal(dialog);
            });
        }
        if (!printAnswerPending_) {
            printAnswerPending_ = true;
            const bool print = OneIn(2);
            pt::AnswerNextPrintDialog(print ? pt::PrintAnswer::PrintToPdf : pt::PrintAnswer::Cancel,
                                      pdfPath_, [this] { ActWhilePrintDialogIsOpen(); });
        }
    }

    void NoticePrintDialog(int printsBefore) {
        if (pt::PrintDialogsShown() != printsBefore) {
            printAnswerPending_ = false;
            ++tally_.printDialogs;
        }
    }

    void Act() {
        switch (Below(12)) {
            case 0:
            case 1:
            case 2:
                ClickFormControl(PickFrom(controls_));
                break;
            case 3:
                ClickFormControl(OneIn(2) ? IDC_CALCULATE : IDC_RESET);
                break;
            case 4:
                ClickFormControl(OneIn(3) ? IDC_PRINT : DayButtonId(1 + Below(kDayCount)));
                break;
            case 5:
                pt::Type(GetDlgItem(form_, PickFrom(fields_)), RandomText());
                break;
            case 6:
                pt::Paste(GetDlgItem(form_, PickFrom(fields_)), PasteText());
                break;
            case 7:
                if (OneIn(2)) {
                    pt::ClearField(GetDlgItem(form_, PickFrom(fields_)));
                } else {
                    pt::PressTab(GetDlgItem(form_, PickFrom(controls_)));
                }
                break;
            case 8:
                PressKeyOnForm();
                break;
            case 9:
            case 10:
                ActOnCalculator();
                break;
            default:
                ClickFormControl(OneIn(4) ? IDC_CALCULATOR : IDC_CALCULATE);
                break;
        }
    }

    void ClickFormControl(int id) {
        if (id == IDC_CALCULATOR) {
            ++tally_.calculatorsOpened;
        }
        pt::Click(GetDlgItem(form_, id));
        if (id == IDC_CALCULATE) {
            ++tally_.calculations;
            pt::ProcessEvents();
            ExpectNothingNonFinite("after calculating");
        }
    }

    // Enter on a focused button presses it; Escape and a close request must leave the form open.
    void PressKeyOnForm() {
        HWND control = GetDlgItem(form_, PickFrom(controls_));
        switch (Below(3)) {
            case 0:
                pt::PressEnter(control);
                break;
            case 1:
                pt::PressEscape(control);
                break;
            default:
                pt::RequestClose(form_);
                break;
        }
    }

    void ActOnCalculator() {
        const std::vector<HWND> calculators = pt::OpenDialogs(IDD_TIME_CALCULATOR);
        if (calculators.empty()) {
            ClickFormControl(IDC_CALCULATOR);
            return;
        }
        // Many open calculators only slow the run down: the oldest goes first.
        HWND calculator = calculators.size() > 4 ? calculators.front() : PickFrom(calculators);
        if (calculators.size() > 4) {
            pt::Click(GetDlgItem(calculator, IDC_CALC_CLOSE));
            return;
        }
        const int field = OneIn(2) ? IDC_CALC_ARRIVAL : IDC_CALC_DEPARTURE;
        switch (Below(6)) {
            case 0:
                pt::ClearField(GetDlgItem(calculator, field));
                pt::Type(GetDlgItem(calculator, field), RandomText());
                break;
            case 1:
                pt::Paste(GetDlgItem(calculator, field), PasteText());
                break;
            case 2:
            case 3:
                pt::Click(GetDlgItem(calculator, IDC_COMPUTE));
                break;
            case 4:
                pt::PressEnter(GetDlgItem(calculator, field));
                break;
            default:
                pt::Click(GetDlgItem(calculator, OneIn(3) ? IDC_CALC_CLOSE : IDC_COMPUTE));
                break;
        }
    }

    // While the print dialog is open the form stays usable: a few actions that open no dialog.
    void ActWhilePrintDialogIsOpen() {
        const int count = Below(3);
        for (int index = 0; index < count; ++index) {
            switch (Below(4)) {
                case 0:
                    pt::Type(GetDlgItem(form_, PickFrom(fields_)), RandomText());
                    break;
                case 1:
                    pt::Paste(GetDlgItem(form_, PickFrom(fields_)), RandomText());
                    break;
                case 2:
                    ClickFormControl(IDC_CALCULATE);
                    break;
                default:
                    ClickFormControl(IDC_RESET);
                    break;
            }
        }
    }

    void HandleModal(HWND dialog) {
        if (Contains(pt::OpenDialogs(IDD_DAY_TIME), dialog)) {
            ++tally_.dayDialogs;
            HandleDayDialog(dialog);
        } else if (Contains(pt::OpenDialogs(IDD_HELP), dialog)) {
            ++tally_.otherModals;
            CloseWith(dialog, IDC_HELP_CLOSE);
        } else if (Contains(pt::OpenDialogs(IDD_ABOUT), dialog)) {
            ++tally_.otherModals;
            CloseWith(dialog, IDC_ABOUT_CLOSE);
        } else if (Contains(pt::OpenDialogs(IDD_EXIT_CONFIRM), dialog)) {
            // Never yes: the form must live to the end.
            ++tally_.otherModals;
            CloseWith(dialog, IDC_EXIT_NO);
        } else {
            ADD_FAILURE() << "a modal dialog the monkey does not know opened";
            EndDialog(dialog, 0);
        }
    }

    void HandleDayDialog(HWND dialog) {
        const int steps = Below(4);
        for (int step = 0; step < steps; ++step) {
            const int field = OneIn(2) ? IDC_DAY_TIME_ARRIVAL : IDC_DAY_TIME_DEPARTURE;
            if (OneIn(2)) {
                pt::ClearField(GetDlgItem(dialog, field));
                pt::Type(GetDlgItem(dialog, field), RandomText());
            } else {
                pt::Paste(GetDlgItem(dialog, field), PasteText());
            }
        }
        CloseWith(dialog, IDC_COMPUTE);
    }

    // Leaves by the button, by Escape or by a close request; whatever the dialog does with the
    // last two, the button ends it.
    void CloseWith(HWND dialog, int buttonId) {
        switch (Below(3)) {
            case 0:
                pt::PressEscape(dialog);
                break;
            case 1:
                pt::RequestClose(dialog);
                break;
            default:
                break;
        }
        pt::ProcessEvents();
        if (pt::IsOpen(dialog)) {
            pt::Click(GetDlgItem(dialog, buttonId));
        }
    }

    HWND form_;
    std::mt19937 random_;
    std::string pdfPath_;
    std::vector<int> controls_;
    std::vector<int> fields_;
    bool modalHandlerPending_ = false;
    bool printAnswerPending_ = false;
    Tally tally_;
};

using MonkeyTest = MainFormTest;

TEST_F(MonkeyTest, TenThousandRandomActionsLeaveTheFormAliveAndEveryFigureProper) {
    const std::uint32_t seed = MonkeySeed();
    std::cout << "monkey seed " << seed << " (ZEV_MONKEY_SEED=" << seed << " repeats this run)"
              << std::endl;
    SCOPED_TRACE("monkey seed " + std::to_string(seed));
    const char* folder = std::getenv("TEST_TMPDIR");
    ASSERT_NE(folder, nullptr);
    const std::string pdfPath = std::string(folder) + "/monkey.pdf";

    Tally tally;
    bool aliveAtTheEnd = false;
    WithForm([&] {
        Monkey monkey(form_, seed, pdfPath);
        monkey.Run(kActionCount);
        aliveAtTheEnd = pt::IsOpen(form_);
        monkey.ExpectNothingNonFinite("at the end");
        tally = monkey.tally();
        for (HWND calculator : pt::OpenDialogs(IDD_TIME_CALCULATOR)) {
            DestroyWindow(calculator);
        }
    });

    std::cout << "monkey did " << tally.actions << " actions: " << tally.calculations
              << " calculations, " << tally.dayDialogs << " per-day dialogs, " << tally.otherModals
              << " other modal dialogs, " << tally.printDialogs << " print dialogs, "
              << tally.calculatorsOpened << " calculators, " << tally.megabytePastes
              << " megabyte pastes" << std::endl;
    EXPECT_TRUE(aliveAtTheEnd) << "the form did not survive";
    EXPECT_EQ(tally.actions, kActionCount);
    // Each kind of action really happened.
    EXPECT_GT(tally.calculations, 0);
    EXPECT_GT(tally.dayDialogs, 0);
    EXPECT_GT(tally.otherModals, 0);
    EXPECT_GT(tally.printDialogs, 0);
    EXPECT_GT(tally.calculatorsOpened, 0);
    EXPECT_GT(tally.megabytePastes, 0);
}

}  // namespace
