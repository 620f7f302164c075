// The months of a print command, filled into a form without a window and calculated there.
#include "app/print_command.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/form_fields.h"
#include "app/main_form.h"
#include "app/month_commands.h"
#include "platform/profile.h"
#include "resources/resource.h"

bool CalculateMonthFiles(const std::vector<std::wstring>& files, std::vector<PayslipTexts>& pages) {
    // The form's own procedure, so that each month starts from the reset of the reset button.
    HWND form = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_MAIN), nullptr, MainFormProc, 0);
    if (form == nullptr) {
        std::fprintf(stderr, "%s: the form cannot be made\n",
                     utf8_profile::Utf8FromWide(files.front()).c_str());
        return false;
    }
    bool read = true;
    for (const std::wstring& file : files) {
        std::string problem;
        if (!OpenMonthFile(form, file.c_str(), &problem)) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            read = false;
            break;
        }
        OnCalculate(form);
        pages.push_back(TakePayslipTexts(form, g_payrollResults));
    }
    DestroyWindow(form);
    return read;
}
