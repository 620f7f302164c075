// Templates and procedure of the platform tests.
#include "tests/platform/test_dialogs.h"

#include <iterator>

#include "platform/dialog_template.h"
#include "platform/testing/testing.h"

namespace {

// Each of the styles below builds on this visible-child base.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kLabelStyle = kChild | WS_GROUP | SS_RIGHT;
constexpr DWORD kTextStyle = kChild | WS_BORDER | WS_TABSTOP | ES_RIGHT;
constexpr DWORD kButtonStyle = kChild | WS_TABSTOP | BS_PUSHBUTTON;

// Controls of kFieldsDialog: class, identifier, style, then x, y, width and height in template
// units, then initial text or nullptr. The group box and one label have -1 as identifier, so only
// the first label can be reached, as kLabel.
constexpr DialogControl kFieldsControls[] = {
    {ControlClass::Button, -1, kChild | BS_GROUPBOX, 5, 3, 190, 120, nullptr},
    {ControlClass::Static, kLabel, kLabelStyle, 140, 19, 50, 8, L": نام پـرســنل"},
    {ControlClass::Edit, kNumberField, kTextStyle | ES_NUMBER, 90, 17, 40, 12, nullptr},
    {ControlClass::Static, -1, kLabelStyle, 140, 35, 50, 8, L": شماره پرسنلی"},
    {ControlClass::Edit, kTextField, kTextStyle, 90, 33, 40, 12, nullptr},
    {ControlClass::Static, -1, kLabelStyle, 140, 51, 50, 8, L": ســاعت ورود"},
    {ControlClass::Edit, kScrollingField, kTextStyle | ES_AUTOHSCROLL, 90, 49, 40, 12, nullptr},
    {ControlClass::Edit, kReadOnlyField, kTextStyle | ES_AUTOHSCROLL | ES_READONLY, 90, 65, 40, 12,
     L"123.45"},
    {ControlClass::Button, kPlainButton, kButtonStyle, 10, 100, 50, 14, L"خــروج"},
    {ControlClass::Button, kDefaultButton, kButtonStyle | BS_DEFPUSHBUTTON, 70, 100, 50, 14,
     L"محـاسـبـه"},
    {ControlClass::Button, kFlatButton, kButtonStyle | BS_FLAT | BS_CENTER, 130, 100, 20, 14,
     L"17"},
};

// The fields are style, extended style, x, y, width, height, font, point size, title, controls and
// control count. std::size keeps the count in step with the control array.
constexpr DialogTemplate kFieldsTemplate = {
    WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT,
    WS_EX_RIGHT,
    0,
    0,
    200,
    130,
    L"Arial",
    10,
    L" راهــنــمــایــی  ",
    kFieldsControls,
    std::size(kFieldsControls),
};

// kChildTemplate and kModelessTemplate both use these controls, so both dialogs have kEndButton as
// the default push button and kOtherButton beside it.
constexpr DialogControl kChildControls[] = {
    {ControlClass::Button, kEndButton, kButtonStyle | BS_DEFPUSHBUTTON, 10, 10, 60, 14, L"آري"},
    {ControlClass::Button, kOtherButton, kButtonStyle, 80, 10, 60, 14, L"خير"},
};

// This is the only template here without WS_VISIBLE. It sits at 100,50 and is 150 by 40.
constexpr DialogTemplate kChildTemplate = {
    WS_CAPTION | DS_MODALFRAME | DS_SETFONT,
    WS_EX_RIGHT,
    100,
    50,
    150,
    40,
    L"Arial",
    10,
    L"child",
    kChildControls,
    std::size(kChildControls),
};

// This template uses the same controls as kChildTemplate, with WS_VISIBLE and without
// DS_MODALFRAME. Its x of 210 puts it just right of the fields dialog, which is 200 wide at x 0.
constexpr DialogTemplate kModelessTemplate = {
    WS_VISIBLE | WS_CAPTION | DS_SETFONT,
    WS_EX_RIGHT,
    210,
    0,
    150,
    40,
    L"Arial",
    10,
    L"modeless",
    kChildControls,
    std::size(kChildControls),
};

// There are no controls: a null list with a count of 0. The y of 200 puts it below the fields
// dialog, which is 130 high.
constexpr DialogTemplate kPaintTemplate = {
    WS_VISIBLE | WS_CAPTION | DS_SETFONT, 0, 0, 200, 200, 100, L"Arial", 10, L"paint", nullptr, 0,
};

}  // namespace

void RegisterTestDialogs() {
    // Each template is registered under its header number. CloseTestDialogs looks dialogs up by
    // these same four numbers.
    RegisterDialogTemplate(kFieldsDialog, kFieldsTemplate);
    RegisterDialogTemplate(kChildDialog, kChildTemplate);
    RegisterDialogTemplate(kModelessDialog, kModelessTemplate);
    RegisterDialogTemplate(kPaintDialog, kPaintTemplate);
}

std::vector<LoggedMessage>& MessageLog() {
    // The log is a function-local static, so every dialog run by TestDialogProc writes to one log
    // across tests until a test clears it.
    static std::vector<LoggedMessage> log;
    return log;
}

std::vector<WPARAM> CommandsOf(HWND window) {
    std::vector<WPARAM> commands;
    for (const LoggedMessage& logged : MessageLog()) {
        // EN_CHANGE notifications are dropped, so only clicks and sent commands remain. The whole
        // wParam is kept, so a click on kEndButton (code 0) appears as 201.
        if (logged.window == window && logged.message == WM_COMMAND &&
            HIWORD(logged.wParam) != EN_CHANGE) {
            commands.push_back(logged.wParam);
        }
    }
    return commands;
}

std::function<void(HWND)>& PaintHook() {
    // The hook is empty until a test sets it, and TestDialogProc checks it before calling. Because
    // it is static, a hook set by one test stays in place for later tests unless that test clears
    // it.
    static std::function<void(HWND)> hook;
    return hook;
}

void CloseTestDialogs() {
    platform_testing::ClearModalActions();
    // Unlike WindowTableTest's TearDown, this loop also covers kPaintDialog.
    for (int id : {kFieldsDialog, kChildDialog, kModelessDialog, kPaintDialog}) {
        for (HWND dialog : platform_testing::OpenDialogs(id)) {
            DestroyWindow(dialog);
        }
    }
    // Pending events are processed after the destruction, so the destroyed widgets are freed
    // before the next test starts.
    platform_testing::ProcessEvents();
}

INT_PTR CALLBACK TestDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Logging comes before the switch, so every message, WM_INITDIALOG included, is recorded in
    // arrival order.
    MessageLog().push_back({dialog, message, wParam, lParam});
    switch (message) {
        case WM_INITDIALOG:
            // Returning TRUE lets the default focus be set, as in Win32.
            return TRUE;
        case WM_PAINT:
            if (PaintHook()) {
                PaintHook()(dialog);
            }
            return FALSE;
        case WM_COMMAND:
            // The whole wParam is compared, so only notification code 0 from kEndButton ends the
            // dialog. An EN_CHANGE or any other code carrying that identifier does not.
            if (wParam == static_cast<WPARAM>(kEndButton)) {
                // For a modal dialog, DialogBoxParamW returns kEndValue (42).
                EndDialog(dialog, kEndValue);
            }
            return FALSE;
        default:
            return FALSE;
    }
}
