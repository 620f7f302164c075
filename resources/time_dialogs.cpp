// Templates of the free-standing calculator and the per-day dialog.
#include <iterator>

#include "resources/control_styles.h"
#include "resources/resource.h"
#include "resources/templates.h"

namespace {

// Visible from creation, with a caption bar but no modal frame: the calculator is modeless.
constexpr DWORD kCalculatorStyle = WS_VISIBLE | WS_CAPTION | DS_SETFONT;
// The result field can be selected and copied but not edited.
constexpr DWORD kResultEditStyle = kEditStyle | ES_READONLY;
static_assert(kCalculatorStyle == 0x10C00040 && kResultEditStyle == 0x50810802);

constexpr const wchar_t* kCaption = L"محـاسبـات کـارکـرد روزانـه ";  // daily work calculations
constexpr const wchar_t* kArrivalLabel = L": ســاعت ورود";
constexpr const wchar_t* kDepartureLabel = L": ساعت خروج";

constexpr DialogControl kTimeCalculatorControls[] = {
    {ControlClass::Button, -1, kGroupBoxStyle, 5, 5, 130, 80, nullptr},
    {ControlClass::Static, -1, kRightLabelStyle, 74, 20, 40, 10, kArrivalLabel},
    {ControlClass::Edit, IDC_CALC_ARRIVAL, kEditStyle, 28, 20, 40, 12, nullptr},
    {ControlClass::Static, -1, kRightLabelStyle, 74, 40, 40, 10, kDepartureLabel},
    {ControlClass::Edit, IDC_CALC_DEPARTURE, kEditStyle, 28, 40, 40, 12, nullptr},
    {ControlClass::Static, -1, kRightLabelStyle, 74, 60, 40, 10,
     L": کــارکرد روز"},  // the day's work
    {ControlClass::Edit, IDC_CALC_RESULT, kResultEditStyle, 28, 60, 40, 12, nullptr},
    {ControlClass::Button, IDC_CALC_CLOSE, kButtonStyle, 5, 88, 40, 16, L"خــروج"},  // exit
    {ControlClass::Button, IDC_COMPUTE, kDefaultButtonStyle, 55, 88, 80, 16,
     L"محـاسـبـه"},  // compute
};
static_assert(std::size(kTimeCalculatorControls) == 9);

constexpr DialogControl kDayTimeControls[] = {
    {ControlClass::Button, -1, kGroupBoxStyle, 5, 5, 130, 60, nullptr},
    {ControlClass::Static, -1, kRightLabelStyle, 74, 20, 40, 10, kArrivalLabel},
    {ControlClass::Edit, IDC_DAY_TIME_ARRIVAL, kEditStyle, 28, 20, 40, 12, nullptr},
    {ControlClass::Static, -1, kRightLabelStyle, 74, 40, 40, 10, kDepartureLabel},
    {ControlClass::Edit, IDC_DAY_TIME_DEPARTURE, kEditStyle, 28, 40, 40, 12, nullptr},
    // compute and transfer
    {ControlClass::Button, IDC_COMPUTE, kDefaultButtonStyle, 5, 70, 130, 16,
     L"محـاسـبـه و انـتـقــال"},
};
static_assert(std::size(kDayTimeControls) == 6);

}  // namespace

// Both open at (410, 50) from the owner's client area: just to the right of the 400-unit main
// form. The calculator is visible from creation and, being modeless, has no modal frame.
const DialogTemplate kTimeCalculatorTemplate{kCalculatorStyle,
                                             kSecondaryDialogExStyle,
                                             410,
                                             50,
                                             140,
                                             110,
                                             L"Arial",
                                             10,
                                             kCaption,
                                             kTimeCalculatorControls,
                                             std::size(kTimeCalculatorControls)};

const DialogTemplate kDayTimeTemplate{
    kModalDialogStyle, kSecondaryDialogExStyle,    410, 50, 140, 90, L"Arial", 10, kCaption,
    kDayTimeControls,  std::size(kDayTimeControls)};
