// Templates of the free-standing calculator and the per-day dialog.
#include <iterator>

#include "resources/resource.h"
#include "resources/templates.h"

namespace {

constexpr DWORD kCalculatorStyle = WS_VISIBLE | WS_CAPTION | DS_SETFONT;            // 0x10C00040
constexpr DWORD kDayTimeStyle = WS_CAPTION | DS_MODALFRAME | DS_SETFONT;            // 0x00C000C0
constexpr DWORD kDialogExStyle = WS_EX_RIGHT | WS_EX_APPWINDOW;                     // 0x00041000
constexpr DWORD kGroupBox = WS_CHILD | WS_VISIBLE | BS_GROUPBOX;                    // 0x50000007
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_RIGHT;               // 0x50020002
constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_RIGHT;  // 0x50810002
constexpr DWORD kResultEdit = kEdit | ES_READONLY;                                  // 0x50810802
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;       // 0x50010000
constexpr DWORD kDefaultButton =
    WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;  // 0x50010001

static_assert(kCalculatorStyle == 0x10C00040 && kDayTimeStyle == 0x00C000C0);
static_assert(kDialogExStyle == 0x00041000 && kGroupBox == 0x50000007 && kLabel == 0x50020002);
static_assert(kEdit == 0x50810002 && kResultEdit == 0x50810802);
static_assert(kButton == 0x50010000 && kDefaultButton == 0x50010001);

constexpr const wchar_t* kCaption = L"محـاسبـات کـارکـرد روزانـه ";  // daily work calculations
constexpr const wchar_t* kArrivalLabel = L": ســاعت ورود";
constexpr const wchar_t* kDepartureLabel = L": ساعت خروج";

constexpr DialogControl kTimeCalculatorControls[] = {
    {ControlClass::Button, -1, kGroupBox, 5, 5, 130, 80, nullptr},
    {ControlClass::Static, -1, kLabel, 74, 20, 40, 10, kArrivalLabel},
    {ControlClass::Edit, IDC_CALC_ARRIVAL, kEdit, 28, 20, 40, 12, nullptr},
    {ControlClass::Static, -1, kLabel, 74, 40, 40, 10, kDepartureLabel},
    {ControlClass::Edit, IDC_CALC_DEPARTURE, kEdit, 28, 40, 40, 12, nullptr},
    {ControlClass::Static, -1, kLabel, 74, 60, 40, 10, L": کــارکرد روز"},  // the day's work
    {ControlClass::Edit, IDC_CALC_RESULT, kResultEdit, 28, 60, 40, 12, nullptr},
    {ControlClass::Button, IDC_CALC_CLOSE, kButton, 5, 88, 40, 16, L"خــروج"},          // exit
    {ControlClass::Button, IDC_COMPUTE, kDefaultButton, 55, 88, 80, 16, L"محـاسـبـه"},  // compute
};
static_assert(std::size(kTimeCalculatorControls) == 9);

constexpr DialogControl kDayTimeControls[] = {
    {ControlClass::Button, -1, kGroupBox, 5, 5, 130, 60, nullptr},
    {ControlClass::Static, -1, kLabel, 74, 20, 40, 10, kArrivalLabel},
    {ControlClass::Edit, IDC_DAY_TIME_ARRIVAL, kEdit, 28, 20, 40, 12, nullptr},
    {ControlClass::Static, -1, kLabel, 74, 40, 40, 10, kDepartureLabel},
    {ControlClass::Edit, IDC_DAY_TIME_DEPARTURE, kEdit, 28, 40, 40, 12, nullptr},
    // compute and transfer
    {ControlClass::Button, IDC_COMPUTE, kDefaultButton, 5, 70, 130, 16, L"محـاسـبـه و انـتـقــال"},
};
static_assert(std::size(kDayTimeControls) == 6);

}  // namespace

// Both open at (410, 50) from the owner's client area: just to the right of the 400-unit main
// form. The calculator is visible from creation and, being modeless, has no modal frame.
const DialogTemplate kTimeCalculatorTemplate{kCalculatorStyle,
                                             kDialogExStyle,
                                             410,
                                             50,
                                             140,
                                             110,
                                             L"Arial",
                                             10,
                                             kCaption,
                                             kTimeCalculatorControls,
                                             std::size(kTimeCalculatorControls)};

const DialogTemplate kDayTimeTemplate{kDayTimeStyle,
                                      kDialogExStyle,
                                      410,
                                      50,
                                      140,
                                      90,
                                      L"Arial",
                                      10,
                                      kCaption,
                                      kDayTimeControls,
                                      std::size(kDayTimeControls)};
