// The dialog manager on real windows: modal runs and their owners, the keys a dialog
// handles itself, clicks, focus and the close request.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/testing/testing.h"
#include "platform/win32.h"
#include "tests/platform/test_dialogs.h"

namespace pt = platform_testing;

namespace {

// Each test starts with the test templates registered and the shared message log empty, and ends
// with the test dialogs closed, so one test's windows and messages never reach the next test's
// checks.
class DialogManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTestDialogs();
        // MessageLog is shared by all tests; without clearing it, front(), back() and CommandsOf
        // would see messages left by earlier tests.
        MessageLog().clear();
    }
    void TearDown() override { CloseTestDialogs(); }

    // Creates a modeless dialog, with an optional owner, and handles pending events before
    // returning, so initialisation and first focus have happened by the time the test inspects the
    // window.
    static HWND Modeless(int templateId, HWND owner = nullptr) {
        HWND dialog =
            CreateDialogParamW(nullptr, MAKEINTRESOURCEW(templateId), owner, TestDialogProc, 0);
        pt::ProcessEvents();
        return dialog;
    }
};

// The callback given to WhenModalRuns gets the modal dialog's handle while DialogBoxParamW is
// still inside its run, so the test can act on the dialog before the call returns.
TEST_F(DialogManagerTest, ModalRunReturnsTheValueGivenToEndDialog) {
    pt::WhenModalRuns([](HWND dialog) {
        EXPECT_TRUE(pt::IsOpen(dialog));
        pt::Click(GetDlgItem(dialog, kEndButton));
    });
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kChildDialog), nullptr, TestDialogProc, 0),
              kEndValue);
    // The run ends with the dialog gone, not merely hidden.
    EXPECT_TRUE(pt::OpenDialogs(kChildDialog).empty());
}

TEST_F(DialogManagerTest, InitialisationParameterReachesTheProcedure) {
    // The last argument of DialogBoxParamW, 1234, must arrive as the lParam of the first message
    // logged, and the run must return the 5 passed to EndDialog.
    pt::WhenModalRuns([](HWND dialog) { EndDialog(dialog, 5); });
    EXPECT_EQ(
        DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kChildDialog), nullptr, TestDialogProc, 1234), 5);
    ASSERT_FALSE(MessageLog().empty());
    EXPECT_EQ(MessageLog().front().message, WM_INITDIALOG);
    EXPECT_EQ(MessageLog().front().lParam, 1234);
}

TEST_F(DialogManagerTest, UnknownTemplateGivesNoDialog) {
    // 4321 names no registered template: the modal call answers -1, the modeless one nullptr, and
    // the procedure receives no message at all.
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(4321), nullptr, TestDialogProc, 0), -1);
    EXPECT_EQ(CreateDialogParamW(nullptr, MAKEINTRESOURCEW(4321), nullptr, TestDialogProc, 0),
              nullptr);
    EXPECT_TRUE(MessageLog().empty());
}

// The owner of a modal dialog ignores the user, while another window owned by the same
// owner (a calculator beside the main form) stays usable.
TEST_F(DialogManagerTest, OwnedModalDialogBlocksItsOwnerButNotItsSiblings) {
    HWND owner = Modeless(kFieldsDialog);
    HWND sibling = Modeless(kModelessDialog, owner);
    ASSERT_NE(owner, nullptr);
    ASSERT_NE(sibling, nullptr);
    // Within the run, a click and an Enter go to the owner and must be dropped, and the sibling's
    // click must get through; the end button comes last so that the run can return.
    pt::WhenModalRuns([&](HWND dialog) {
        pt::Click(GetDlgItem(owner, kPlainButton));
        pt::PressEnter(GetDlgItem(owner, kTextField));
        pt::Click(GetDlgItem(sibling, kOtherButton));
        pt::Click(GetDlgItem(dialog, kEndButton));
    });
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kChildDialog), owner, TestDialogProc, 0),
              kEndValue);
    // Neither the owner's click nor its Enter produced a command.
    EXPECT_TRUE(CommandsOf(owner).empty());
    EXPECT_EQ(CommandsOf(sibling), std::vector<WPARAM>{kOtherButton});

    // Once the run is over the owner listens again.
    pt::Click(GetDlgItem(owner, kPlainButton));
    EXPECT_EQ(CommandsOf(owner), std::vector<WPARAM>{kPlainButton});
}

// With no owner given, no other window is disabled during the run.
TEST_F(DialogManagerTest, UnownedModalDialogBlocksNothing) {
    HWND other = Modeless(kFieldsDialog);
    pt::WhenModalRuns([&](HWND dialog) {
        pt::Click(GetDlgItem(other, kPlainButton));
        pt::Click(GetDlgItem(dialog, kEndButton));
    });
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kChildDialog), nullptr, TestDialogProc, 0),
              kEndValue);
    EXPECT_EQ(CommandsOf(other), std::vector<WPARAM>{kPlainButton});
}

TEST_F(DialogManagerTest, ModalDialogsNest) {
    // The inner WhenModalRuns is set inside the outer callback, so it applies to the inner run:
    // that run returns 3, the outer dialog survives it, and then the outer run returns 4.
    pt::WhenModalRuns([](HWND outer) {
        pt::WhenModalRuns([](HWND inner) { EndDialog(inner, 3); });
        EXPECT_EQ(
            DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kChildDialog), outer, TestDialogProc, 0), 3);
        EXPECT_TRUE(pt::IsOpen(outer));
        EndDialog(outer, 4);
    });
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kChildDialog), nullptr, TestDialogProc, 0),
              4);
}

// Both reach the procedure as the cancel command, which the test procedure ignores.
TEST_F(DialogManagerTest, EscapeAndCloseRequestsSendCancelAndLeaveTheDialogOpen) {
    HWND modeless = Modeless(kFieldsDialog);
    pt::PressEscape(GetDlgItem(modeless, kTextField));
    pt::RequestClose(modeless);
    pt::ProcessEvents();
    EXPECT_TRUE(pt::IsOpen(modeless));
    // The Escape and the close request each log IDCANCEL, once and in that order.
    EXPECT_EQ(CommandsOf(modeless), (std::vector<WPARAM>{IDCANCEL, IDCANCEL}));

    pt::WhenModalRuns([](HWND dialog) {
        pt::PressEscape(dialog);
        pt::RequestClose(dialog);
        pt::ProcessEvents();
        EXPECT_TRUE(pt::IsOpen(dialog));
        EXPECT_EQ(CommandsOf(dialog), (std::vector<WPARAM>{IDCANCEL, IDCANCEL}));
        // Cancel does not end the dialog, so without this EndDialog the modal run would never
        // return.
        EndDialog(dialog, 0);
    });
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kChildDialog), nullptr, TestDialogProc, 0),
              0);
}

// One row of the Enter key table: which control has the focus, how it got there, and which command
// Enter must produce.
struct EnterCase {
    // Used as the test name's suffix by the instantiation's naming lambda, so gtest limits it to
    // letters, digits and underscores.
    const char* name;
    int focusedControl;
    // The control whose Tab brings the focus to focusedControl; 0 when Enter is pressed
    // on focusedControl without Tab.
    int tabbedFrom;
    // The one identifier the dialog's WM_COMMAND log must hold after Enter.
    WPARAM expectedCommand;
};

// Lets gtest show a failing row by its fields instead of as raw bytes.
void PrintTo(const EnterCase& row, std::ostream* out) {
    *out << row.name << ": Enter with the focus on " << row.focusedControl << " (Tab from "
         << row.tabbedFrom << ") sends " << row.expectedCommand;
}

class EnterKeyTest : public DialogManagerTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterKeyTest, SendsTheButtonIdentifierOnce) {
    HWND dialog = Modeless(kFieldsDialog);
    HWND focused = GetDlgItem(dialog, GetParam().focusedControl);
    // With a Tab origin, the focus must reach the control by Tab first; the ASSERT keeps a wrong
    // Tab order from being reported as a wrong Enter result.
    if (GetParam().tabbedFrom != 0) {
        pt::PressTab(GetDlgItem(dialog, GetParam().tabbedFrom));
        pt::ProcessEvents();
        ASSERT_EQ(pt::FocusedControl(), focused);
    }
    pt::PressEnter(focused);
    // Exactly one entry, so Enter is never delivered twice.
    EXPECT_EQ(CommandsOf(dialog), std::vector<WPARAM>{GetParam().expectedCommand});
}

// For example, OnPushButtonReachedByTab tabs from kReadOnlyField onto kPlainButton, and Enter then
// sends kPlainButton. OnPushButtonNotReachedByTab focuses the same button without Tab, and Enter
// still sends kDefaultButton.
INSTANTIATE_TEST_SUITE_P(
    Focus, EnterKeyTest,
    ::testing::Values(
        EnterCase{"InTextField", kTextField, 0, kDefaultButton},
        EnterCase{"InNumberField", kNumberField, 0, kDefaultButton},
        EnterCase{"InReadOnlyField", kReadOnlyField, 0, kDefaultButton},
        EnterCase{"OnDefaultButton", kDefaultButton, 0, kDefaultButton},
        // Tab makes a push button the Enter button, as the system's dialog
        // manager makes it the default one.
        EnterCase{"OnPushButtonReachedByTab", kPlainButton, kReadOnlyField, kPlainButton},
        EnterCase{"OnFlatButtonReachedByTab", kFlatButton, kDefaultButton, kFlatButton},
        EnterCase{"OnPushButtonNotReachedByTab", kPlainButton, 0, kDefaultButton}),
    [](const auto& info) { return std::string(info.param.name); });

// Each click must log one command whose wParam equals the bare identifier, the notification code
// in the high word being zero, and whose lParam is the button's handle.
TEST_F(DialogManagerTest, ClickSendsIdentifierWithNotificationZeroAndButtonHandle) {
    HWND dialog = Modeless(kFieldsDialog);
    for (int id : {kPlainButton, kDefaultButton, kFlatButton}) {
        // Cleared on every pass, so each button is checked alone and back() is that button's
        // command.
        MessageLog().clear();
        HWND button = GetDlgItem(dialog, id);
        pt::Click(button);
        ASSERT_EQ(CommandsOf(dialog), std::vector<WPARAM>{static_cast<WPARAM>(id)});
        EXPECT_EQ(MessageLog().back().lParam, reinterpret_cast<LPARAM>(button));
    }
}

TEST_F(DialogManagerTest, ClicksOnLabelsAndFramesReachNothing) {
    HWND dialog = Modeless(kFieldsDialog);
    pt::Click(GetDlgItem(dialog, kLabel));
    EXPECT_TRUE(CommandsOf(dialog).empty());
}

// No Tab is pressed here; the first tab stop gets the focus from initialisation alone:
// kNumberField in the fields dialog and kEndButton in the child.
TEST_F(DialogManagerTest, InitDialogReturningTrueFocusesTheFirstTabStop) {
    HWND dialog = Modeless(kFieldsDialog);
    EXPECT_EQ(pt::FocusedControl(), GetDlgItem(dialog, kNumberField));

    pt::WhenModalRuns([](HWND child) {
        EXPECT_EQ(pt::FocusedControl(), GetDlgItem(child, kEndButton));
        EndDialog(child, 0);
    });
    DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kChildDialog), dialog, TestDialogProc, 0);
}

// The tab stops follow the template: kNumberField, then kTextField, and later kReadOnlyField, then
// kPlainButton.
TEST_F(DialogManagerTest, TabFollowsTemplateOrderOfTabStops) {
    HWND dialog = Modeless(kFieldsDialog);
    pt::PressTab(GetDlgItem(dialog, kNumberField));
    EXPECT_EQ(pt::FocusedControl(), GetDlgItem(dialog, kTextField));
    pt::PressTab(GetDlgItem(dialog, kReadOnlyField));
    EXPECT_EQ(pt::FocusedControl(), GetDlgItem(dialog, kPlainButton));
}

TEST_F(DialogManagerTest, DestroyWindowFromTheProcedureClosesTheWindow) {
    HWND dialog = Modeless(kModelessDialog);
    // DestroyWindow removes the dialog from OpenDialogs at once, before any events are processed.
    ASSERT_EQ(pt::OpenDialogs(kModelessDialog), std::vector<HWND>{dialog});
    EXPECT_EQ(DestroyWindow(dialog), TRUE);
    EXPECT_TRUE(pt::OpenDialogs(kModelessDialog).empty());
    pt::ProcessEvents();
    // The handle is stale now: calls on it fail harmlessly.
    EXPECT_FALSE(pt::IsOpen(dialog));
    EXPECT_EQ(GetDlgItem(dialog, kEndButton), nullptr);
    EXPECT_EQ(SetWindowTextA(dialog, "x"), FALSE);
    // A second destroy answers FALSE; the window is not destroyed twice.
    EXPECT_EQ(DestroyWindow(dialog), FALSE);
}

// Destroying the owner also destroys the owned dialog and its controls, so the old button handle
// gives control identifier 0.
TEST_F(DialogManagerTest, OwnedWindowsEndWithTheirOwner) {
    HWND owner = Modeless(kFieldsDialog);
    HWND owned = Modeless(kModelessDialog, owner);
    HWND ownedButton = GetDlgItem(owned, kEndButton);
    DestroyWindow(owner);
    pt::ProcessEvents();
    EXPECT_FALSE(pt::IsOpen(owned));
    EXPECT_EQ(GetDlgItem(owned, kEndButton), nullptr);
    EXPECT_EQ(pt::ControlId(ownedButton), 0);
}

// Owned dialogs are placed from the owner's client area; a dialog unit is two pixels each way.
TEST_F(DialogManagerTest, PositionsAndSizesFollowDialogUnits) {
    HWND owner = Modeless(kFieldsDialog);
    HWND owned = Modeless(kModelessDialog, owner);
    RECT ownerRect = pt::GeometryOf(owner);
    RECT ownedRect = pt::GeometryOf(owned);
    // 400 by 260 pixels is 200 by 130 dialog units at two pixels each.
    EXPECT_EQ(ownerRect.right - ownerRect.left, 400);
    EXPECT_EQ(ownerRect.bottom - ownerRect.top, 260);
    // The template places the window's outer corner; its client area follows the frame,
    // which is as thick at the top as at the left (none on some platforms). A dialog that
    // would stand partly off the screen is moved left until it is whole.
    int frame = ownedRect.top - ownerRect.top;
    EXPECT_GE(frame, 0);
    EXPECT_LT(frame, 40);
    const RECT ownedFrame = pt::FrameOf(owned);
    // The offset 420 pixels is 210 dialog units. For example, with the owner at left 100, a frame
    // 410 wide and a work area ending at 1000, 100 + 420 + 410 = 930 fits, so the client left must
    // lie at 420 + frame; otherwise the frame must end at the work area's right edge.
    if (ownerRect.left + 420 + (ownedFrame.right - ownedFrame.left) <=
        pt::WorkAreaOf(owned).right) {
        EXPECT_EQ(ownedRect.left - ownerRect.left, 420 + frame);
    } else {
        EXPECT_EQ(ownedFrame.right, pt::WorkAreaOf(owned).right);
    }
    // 180, 34, 80 and 24 pixels are the doubled 90, 17, 40 and 12 dialog units.
    RECT field = pt::GeometryOf(GetDlgItem(owner, kNumberField));
    EXPECT_EQ(field.left, 180);
    EXPECT_EQ(field.top, 34);
    EXPECT_EQ(field.right - field.left, 80);
    EXPECT_EQ(field.bottom - field.top, 24);
}

// SendMessageW runs the procedure before it returns, so the message is logged without
// ProcessEvents, and the TRUE answered to WM_INITDIALOG comes back.
TEST_F(DialogManagerTest, SendMessageCallsTheProcedureAtOnce) {
    HWND dialog = Modeless(kFieldsDialog);
    // Cleared so that only this send is counted, not the messages from creation.
    MessageLog().clear();
    EXPECT_EQ(SendMessageW(dialog, WM_INITDIALOG, 0, 0), TRUE);
    ASSERT_EQ(MessageLog().size(), 1u);
    EXPECT_EQ(MessageLog()[0].message, WM_INITDIALOG);
}

}  // namespace
