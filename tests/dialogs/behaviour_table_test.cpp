// The table of dialog behaviours on the Linux layer: the focus when a dialog opens, Enter,
// Escape and Tab, run through the real form. The same table runs under Windows' own dialog
// manager in the Windows tests.
#include <gtest/gtest.h>

#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>
#include <cstring>
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "platform/testing/testing.h"
#include "resources/templates.h"
#include "tests/support/dialog_behaviours.h"

namespace {

using dialog_behaviours::Behaviour;
using dialog_behaviours::Key;
using dialog_behaviours::Opening;
using dialog_tests::ClickButton;
using dialog_tests::IsOpenDialog;
using dialog_tests::RunMainForm;
using dialog_tests::WhenModalRunsThenEnd;
namespace pt = platform_testing;

// Presses the row's key on the control that has the focus. Key::None presses nothing, so such a
// row checks only the focus the dialog takes as it opens. The events are processed afterwards so
// that a focus move or the end of the dialog has happened before Check reads the result.
void Press(HWND focus, Key key) {
    switch (key) {
        case Key::Enter:
            pt::PressEnter(focus);
            break;
        case Key::Escape:
            pt::PressEscape(focus);
            break;
        case Key::Tab:
            pt::PressTab(focus);
            break;
        case Key::None:
            break;
    }
    pt::ProcessEvents();
}

// What the layer logged while a row ran: a key in a dialog is no cause for a message.
std::vector<std::string> g_layerLog;
// The handler that was in place before SetUp installed CollectLayerLog. TearDown puts it back, and
// CollectLayerLog passes every message outside the layer's categories on to it.
QtMessageHandler g_previousHandler = nullptr;

// Collects only messages whose category starts with the eight characters "zeveruv.". A null
// category, or any other one, goes to the previous handler. When there is no previous handler,
// such a message is dropped.
void CollectLayerLog(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (context.category != nullptr && std::strncmp(context.category, "zeveruv.", 8) == 0) {
        g_layerLog.push_back(std::string(context.category) + ": " + text.toStdString());
        return;
    }
    if (g_previousHandler != nullptr) {
        g_previousHandler(type, context, text);
    }
}

// Presses the row's key in the open dialog and checks where the focus is afterwards, or that
// the dialog has gone.
void Check(const Behaviour& row, int templateId, HWND dialog, bool& checked) {
    // Set before anything else so the caller can tell that the dialog opened, even when a later
    // expectation fails.
    checked = true;
    // Lets the dialog settle its initial focus before the key goes to whatever control holds it.
    pt::ProcessEvents();
    Press(pt::FocusedControl(), row.key);
    // A row whose focusedOnLinux is 0 expects the key to close the dialog. Any other value is the
    // identifier of the control that must hold the focus while the dialog stays open.
    if (row.focusedOnLinux == 0) {
        EXPECT_FALSE(IsOpenDialog(templateId, dialog)) << "the dialog stayed";
        return;
    }
    EXPECT_TRUE(IsOpenDialog(templateId, dialog)) << "the dialog is open";
    EXPECT_EQ(pt::ControlId(pt::FocusedControl()), row.focusedOnLinux);
}

// The resources are registered once for the suite. Each row collects the layer's log from SetUp to
// TearDown, so a row fails when its keys made the layer log anything.
class BehaviourTableTest : public ::testing::TestWithParam<Behaviour> {
  protected:
    static void SetUpTestSuite() { RegisterProgramResources(); }
    void SetUp() override {
        g_layerLog.clear();
        g_previousHandler = qInstallMessageHandler(CollectLayerLog);
    }
    void TearDown() override {
        qInstallMessageHandler(g_previousHandler);
        // The streamed message is evaluated only when the expectation fails, so front() is never
        // called on an empty log.
        EXPECT_TRUE(g_layerLog.empty()) << g_layerLog.front();
        // Drops any modal action still queued, so that one left for a dialog that never opened
        // cannot act on the next row's dialog.
        pt::ClearModalActions();
        // The calculator is modeless, so it does not end with the form. It is destroyed here so
        // that the next row's OpenDialogs count starts from none.
        for (HWND calculator : pt::OpenDialogs(IDD_TIME_CALCULATOR)) {
            DestroyWindow(calculator);
        }
        pt::ProcessEvents();
    }
};

// There are three ways to reach the row's dialog. Button 0 means the row is about the main form
// itself. A modal dialog gets its check queued before the click, because the click runs its loop.
// A modeless calculator is found after the click, and exactly one must be open.
TEST_P(BehaviourTableTest, OnTheLinuxLayer) {
    const Behaviour& row = GetParam();
    const Opening opening = dialog_behaviours::OpeningOf(row.dialog);
    bool checked = false;
    RunMainForm([&](HWND form) {
        if (opening.button == 0) {
            Check(row, opening.templateId, form, checked);
        } else if (opening.modal) {
            // The exit question is answered "no" if it stays open, so the form does not end.
            WhenModalRunsThenEnd(
                opening.templateId,
                [&](HWND dialog) { Check(row, opening.templateId, dialog, checked); }, 1);
            // Returns only after the modal loop has ended, so the queued check has already run.
            ClickButton(form, opening.button);
        } else {
            ClickButton(form, opening.button);
            pt::ProcessEvents();
            const auto calculators = pt::OpenDialogs(opening.templateId);
            ASSERT_EQ(calculators.size(), 1u);
            Check(row, opening.templateId, calculators.front(), checked);
        }
    });
    EXPECT_TRUE(checked) << "the dialog never opened";
}

// Opens each dialog the same three ways as the behaviour table, but does not watch the log.
class PlacementTest : public ::testing::TestWithParam<dialog_behaviours::Placement> {
  protected:
    static void SetUpTestSuite() { RegisterProgramResources(); }
    void TearDown() override {
        pt::ClearModalActions();
        for (HWND calculator : pt::OpenDialogs(IDD_TIME_CALCULATOR)) {
            DestroyWindow(calculator);
        }
        pt::ProcessEvents();
    }
};

// The left and top edges must always lie inside the work area. The right and bottom edges are
// checked only when the dialog fits. For example, a frame 900 wide in a work area 800 wide cannot
// fit both edges, so only its left edge is held.
void CheckOnScreen(HWND dialog, bool& checked) {
    checked = true;
    pt::ProcessEvents();
    const RECT place = pt::FrameOf(dialog);
    const RECT work = pt::WorkAreaOf(dialog);
    EXPECT_GE(place.left, work.left);
    EXPECT_GE(place.top, work.top);
    if (place.right - place.left <= work.right - work.left) {
        EXPECT_LE(place.right, work.right);
    }
    if (place.bottom - place.top <= work.bottom - work.top) {
        EXPECT_LE(place.bottom, work.bottom);
    }
}

TEST_P(PlacementTest, OnTheLinuxLayer) {
    const dialog_behaviours::Opening opening = dialog_behaviours::OpeningOf(GetParam().dialog);
    bool checked = false;
    RunMainForm([&](HWND form) {
        if (opening.button == 0) {
            CheckOnScreen(form, checked);
        } else if (opening.modal) {
            WhenModalRunsThenEnd(
                opening.templateId, [&](HWND dialog) { CheckOnScreen(dialog, checked); }, 1);
            ClickButton(form, opening.button);
        } else {
            ClickButton(form, opening.button);
            pt::ProcessEvents();
            const auto calculators = pt::OpenDialogs(opening.templateId);
            ASSERT_EQ(calculators.size(), 1u);
            CheckOnScreen(calculators.front(), checked);
        }
    });
    EXPECT_TRUE(checked) << "the dialog never opened";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, PlacementTest,
                         ::testing::ValuesIn(dialog_behaviours::kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

class FieldDirectionTest : public ::testing::TestWithParam<dialog_behaviours::FieldDirection> {
  protected:
    static void SetUpTestSuite() { RegisterProgramResources(); }
};

// The first pixel column, from the left, where a click puts the cursor just after the given
// character; -1 if none does.
int ColumnOfCharacter(HWND field, int character) {
    // Tries x from 0 to 399 and returns the first x at which CursorPositionAt returns character +
    // 1. A field whose text reaches further right than x 399 yields -1 there.
    for (int x = 0; x < 400; ++x) {
        if (pt::CursorPositionAt(field, x) == character + 1) {
            return x;
        }
    }
    return -1;
}

// Puts the mixed Latin and Persian name into the field. A point inside the Latin word must then
// lie to the left of a point inside the Persian word, which shows the order in which the field
// lays out the two runs.
TEST_P(FieldDirectionTest, OnTheLinuxLayer) {
    const dialog_behaviours::FieldDirection& row = GetParam();
    bool checked = false;
    RunMainForm([&](HWND form) {
        HWND field = GetDlgItem(form, row.id);
        ASSERT_NE(field, nullptr);
        SetWindowTextW(field, dialog_behaviours::kMixedName);
        pt::ProcessEvents();
        const int latin = ColumnOfCharacter(field, dialog_behaviours::kInsideLatinWord);
        const int persian = ColumnOfCharacter(field, dialog_behaviours::kInsidePersianWord);
        ASSERT_GE(latin, 0);
        ASSERT_GE(persian, 0);
        EXPECT_LT(latin, persian);
        checked = true;
    });
    EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(Fields, FieldDirectionTest,
                         ::testing::ValuesIn(dialog_behaviours::kFieldDirections),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Dialogs, BehaviourTableTest,
                         ::testing::ValuesIn(dialog_behaviours::kBehaviours),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
