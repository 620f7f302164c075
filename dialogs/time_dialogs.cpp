// The per-day dialog and the free-standing calculator: both turn an arrival and a departure
// time into the time worked between them.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dialogs/dialogs.h"
#include "payroll/clock.h"
#include "resources/resource.h"

HWND g_dayTarget = nullptr;

namespace {

// Reads a time field the way the day fields of the form are read: only the first nine
// characters count, and a text without a leading number counts as 0.
float ReadClockField(HWND dialog, int fieldId) {
    char buffer[10];
    buffer[0] = '\0';
    GetWindowTextA(GetDlgItem(dialog, fieldId), buffer, sizeof buffer);
    return static_cast<float>(atof(buffer));
}

// The difference as "%.2f" text. Inputs in exponent notation give results far wider than any
// fixed buffer would hold, so the text is sized to fit and written whole.
std::string WorkedTimeText(HWND dialog, int arrivalId, int departureId) {
    const float arrival = ReadClockField(dialog, arrivalId);
    const float departure = ReadClockField(dialog, departureId);
    const double worked = ClockDifference(arrival, departure);
    const int length = std::snprintf(nullptr, 0, "%.2f", worked);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.2f", worked);
    text.resize(static_cast<std::size_t>(length));
    return text;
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

INT_PTR CALLBACK DayTimeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            // Always starts from zero: neither the day's current value nor earlier times show.
            SetWindowTextA(GetDlgItem(dialog, IDC_DAY_TIME_ARRIVAL), "0.00");
            SetWindowTextA(GetDlgItem(dialog, IDC_DAY_TIME_DEPARTURE), "0.00");
            return TRUE;
        case WM_COMMAND:
            switch (wParam) {
                case IDC_COMPUTE: {
                    // The only way out of this dialog, so every opening rewrites its day field.
                    const std::string text =
                        WorkedTimeText(dialog, IDC_DAY_TIME_ARRIVAL, IDC_DAY_TIME_DEPARTURE);
                    if (g_dayTarget != nullptr) {
                        SetWindowTextA(g_dayTarget, text.c_str());
                    }
                    EndDialog(dialog, 0);
                    return FALSE;
                }
                default:
                    return FALSE;
            }
        default:
            return FALSE;
    }
}
