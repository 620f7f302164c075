// Dialogs in an application without widgets (a QGuiApplication, as zeveruv --print has): the
// procedure gets its messages and the controls keep their texts through the usual calls.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dialog_template.h"
#include "platform/win32.h"

namespace {

// These numbers are private to this file. Template 901 is never registered, and
// ModalDialogsAndUnknownTemplatesGiveNothing relies on that.
constexpr int kTemplateId = 900;
constexpr int kFieldId = 101;
constexpr int kLabelId = 102;

// There is one control of each class. The label's Persian text lets the tests check the narrow
// code page conversion in GetWindowTextA.
constexpr DialogControl kControls[] = {
    {ControlClass::Static, kLabelId, WS_VISIBLE, 10, 10, 60, 10, L"نام"},
    {ControlClass::Edit, kFieldId, WS_VISIBLE | WS_BORDER, 80, 10, 60, 12, L"7"},
    {ControlClass::Button, IDOK, WS_VISIBLE, 10, 30, 40, 14, L"OK"},
};
constexpr DialogTemplate kTemplate{
    WS_VISIBLE | WS_CAPTION, 0, 0, 0, 160, 60, L"Arial", 10, L"Windowless", kControls,
    std::size(kControls)};

struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
// SetUp clears this shared record before creating the dialog, so entry 0 is always the creation
// message.
std::vector<Message> g_messages;

// Every message gets TRUE. That is why SendMessageW with WM_COMMAND returns TRUE in
// AChangedFieldTellsItsDialog.
INT_PTR CALLBACK RecordingProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    g_messages.push_back({message, wParam, lParam});
    return TRUE;
}

class WindowlessDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterDialogTemplate(kTemplateId, kTemplate);
        g_messages.clear();
        dialog_ =
            CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kTemplateId), nullptr, RecordingProc, 42);
        ASSERT_NE(dialog_, nullptr);
    }
    // DestroyedHandlesNameNothing destroys the dialog itself and sets dialog_ to null before this
    // runs.
    void TearDown() override { DestroyWindow(dialog_); }

    std::string NarrowText(int id, int size = 64) const {
        // The buffer is filled with 'x' and has no terminator, so the returned string ends only
        // where GetWindowTextA writes one. With a size of 3, that is two bytes followed by the
        // terminator.
        std::vector<char> buffer(size, 'x');
        GetWindowTextA(GetDlgItem(dialog_, id), buffer.data(), size);
        return buffer.data();
    }

    HWND dialog_ = nullptr;
};

TEST_F(WindowlessDialogTest, CreationSendsInitDialogWithTheParameter) {
    ASSERT_EQ(g_messages.size(), 1U);
    EXPECT_EQ(g_messages[0].message, static_cast<UINT>(WM_INITDIALOG));
    EXPECT_EQ(g_messages[0].lParam, 42);
}

TEST_F(WindowlessDialogTest, ControlsHaveTheTemplateTexts) {
    EXPECT_EQ(NarrowText(kFieldId), "7");
    EXPECT_EQ(NarrowText(IDOK), "OK");
    // نام in code page 1256.
    EXPECT_EQ(NarrowText(kLabelId), "\xE4\xC7\xE3");
    wchar_t title[32] = {};
    // The result is the character count without the terminator: 10 for "Windowless".
    EXPECT_EQ(GetWindowTextW(dialog_, title, 32), 10);
    EXPECT_EQ(std::wstring(title), L"Windowless");
    EXPECT_EQ(GetDlgItem(dialog_, 999), nullptr);
}

TEST_F(WindowlessDialogTest, TextsGoInAndComeOutAsOnAShownDialog) {
    HWND field = GetDlgItem(dialog_, kFieldId);
    ASSERT_TRUE(SetWindowTextW(field, L"علی 12"));
    // Each of the three Persian letters becomes one code page 1256 byte, followed by " 12".
    EXPECT_EQ(NarrowText(kFieldId), "\xDA\xE1\xED 12");
    // At most size - 1 bytes and a terminator.
    EXPECT_EQ(NarrowText(kFieldId, 3), "\xDA\xE1");
    // The length counts wide characters: three letters, a space and two digits make 6.
    EXPECT_EQ(GetWindowTextLengthW(field), 6);
    ASSERT_TRUE(SetWindowTextA(field, "9.30"));
    EXPECT_EQ(NarrowText(kFieldId), "9.30");
    EXPECT_EQ(GetAncestor(field, GA_ROOT), dialog_);
}

TEST_F(WindowlessDialogTest, AChangedFieldTellsItsDialog) {
    g_messages.clear();
    SetWindowTextA(GetDlgItem(dialog_, kFieldId), "8");
    // Changing a field's text produces exactly one message for the dialog: WM_COMMAND carrying the
    // field's identifier in the low word and EN_CHANGE in the high word.
    ASSERT_EQ(g_messages.size(), 1U);
    EXPECT_EQ(g_messages[0].message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(g_messages[0].wParam, MAKEWPARAM(kFieldId, EN_CHANGE));
    EXPECT_EQ(SendMessageW(dialog_, WM_COMMAND, IDOK, 0), TRUE);
    EXPECT_EQ(g_messages.back().wParam, static_cast<WPARAM>(IDOK));
}

TEST_F(WindowlessDialogTest, DestroyedHandlesNameNothing) {
    HWND field = GetDlgItem(dialog_, kFieldId);
    ASSERT_TRUE(DestroyWindow(dialog_));
    // The second DestroyWindow fails because the handle no longer names a window.
    EXPECT_FALSE(DestroyWindow(dialog_));
    EXPECT_EQ(GetDlgItem(dialog_, kFieldId), nullptr);
    EXPECT_FALSE(SetWindowTextA(field, "1"));
    char buffer[8] = "x";
    EXPECT_EQ(GetWindowTextA(field, buffer, 8), 0);
    EXPECT_STREQ(buffer, "");
    // dialog_ is nulled so TearDown does not destroy the dialog a second time.
    dialog_ = nullptr;
}

TEST(WindowlessApplicationTest, ModalDialogsAndUnknownTemplatesGiveNothing) {
    RegisterDialogTemplate(kTemplateId, kTemplate);
    // Under QGuiApplication, modal dialogs are refused with -1 even though the template is
    // registered.
    EXPECT_EQ(DialogBoxParamW(nullptr, MAKEINTRESOURCEW(kTemplateId), nullptr, RecordingProc, 0),
              -1);
    EXPECT_EQ(CreateDialogParamW(nullptr, MAKEINTRESOURCEW(901), nullptr, RecordingProc, 0),
              nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform is set before QGuiApplication is constructed, so the tests run
    // without a display. The final 1 overwrites any value already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
