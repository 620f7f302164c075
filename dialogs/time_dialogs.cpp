// The per-day dialog and the free-standing calculator: both turn an arrival and a departure
// time into the time worked between them.
#include <string>

#include "dialogs/dialogs.h"
#include "payroll/clock.h"
#include "payroll/field_text.h"
#include "resources/resource.h"

namespace {

// The field the open per-day dialog writes into, as its opener gave it. The dialog is modal
// over the form, so there is never more than one.
HWND g_resultField = nullptr;

// Reads a time field the way the day fields of the form are read: only the first nine
// characters count, and the value is taken in single precision.
float ReadClockField(HWND dialog, int fieldId) {
    char buffer[kDayReadLimit + 1] = {};
    GetWindowTextA(GetDlgItem(dialog, fieldId), buffer, sizeof buffer);
    return static_cast<float>(ReadTypedNumber(buffer, kDayReadLimit));
}

// The difference as a clock-time text; a difference that is not finite or too long for a
// field (inputs in exponent notation give such results) shows as an empty text.
std::string WorkedTimeText(HWND dialog, int arrivalId, int departureId) {
    const float arrival = ReadClockField(dialog, arrivalId);
    const float departure = ReadClockField(dialog, departureId);
    return ClockTimeText(ClockDifference(arrival, departure));
}

}  // namespace

INT_PTR CALLBACK TimeCalculatorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            SetWindowTextA(GetDlgItem(dialog, IDC_CALC_ARRIVAL), "0.00");
            SetWindowTextA(GetDlgItem(dialog, IDC_CALC_DEPARTURE), "0.00");
            SetWindowTextA(GetDlgItem(dialog, IDC_CALC_RESULT), "");
            return TRUE;
        case WM_COMMAND:
            switch (wParam) {
                case IDC_COMPUTE: {
                    const std::string text =
                        WorkedTimeText(dialog, IDC_CALC_ARRIVAL, IDC_CALC_DEPARTURE);
                    SetWindowTextA(GetDlgItem(dialog, IDC_CALC_RESULT), text.c_str());
                    NotifyWinEvent(EVENT_OBJECT_LIVEREGIONCHANGED,
                                   GetDlgItem(dialog, IDC_CALC_RESULT), OBJID_CLIENT, CHILDID_SELF);
                    return FALSE;
                }
                case IDC_CALC_CLOSE:
                    // Only this calculator goes; the others keep their texts.
                    DestroyWindow(dialog);
                    return FALSE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}

INT_PTR CALLBACK DayTimeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            g_resultField = reinterpret_cast<HWND>(lParam);
            // Always starts from zero: neither the day's current value nor earlier times show.
            SetWindowTextA(GetDlgItem(dialog, IDC_DAY_TIME_ARRIVAL), "0.00");
            SetWindowTextA(GetDlgItem(dialog, IDC_DAY_TIME_DEPARTURE), "0.00");
            return TRUE;
        case WM_COMMAND:
            switch (wParam) {
                case IDC_COMPUTE: {
                    const std::string text =
                        WorkedTimeText(dialog, IDC_DAY_TIME_ARRIVAL, IDC_DAY_TIME_DEPARTURE);
                    if (g_resultField != nullptr) {
                        SetWindowTextA(g_resultField, text.c_str());
                    }
                    EndDialog(dialog, 0);
                    return FALSE;
                }
                case IDCANCEL:
                    // Escape or the window manager's close box: a way out that writes nothing,
                    // so a day button pressed by mistake costs the day nothing.
                    EndDialog(dialog, IDCANCEL);
                    return TRUE;
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}
