// Speed of the program around the arithmetic: the real main form from creation to its first
// complete paint on the headless platform, the calculate command on the first worked example,
// and the payslip of that example printed to a PDF file in the process.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/main_form.h"
#include "platform/profile.h"
#include "print/print.h"
#include "resources/resource.h"
#include "resources/templates.h"
#include "tests/support/worked_example.h"

namespace {

// The program's own procedure, ending the form once its first paint is done: the controls
// paint in the same pass, before the modal loop sees that the form has ended.
INT_PTR CALLBACK FirstPaintFormProc(HWND form, UINT message, WPARAM wParam, LPARAM lParam) {
    const INT_PTR result = MainFormProc(form, message, wParam, lParam);
    if (message == WM_PAINT) {
        EndDialog(form, 0);
    }
    return result;
}

HWND CreateForm(DLGPROC procedure) {
    return CreateDialogParamW(nullptr, MAKEINTRESOURCEW(IDD_MAIN), nullptr, procedure, 0);
}

void FillWorkedExample(HWND form) {
    for (const worked_example::Setting& setting : worked_example::kSettings) {
        SetWindowTextA(GetDlgItem(form, setting.id), setting.text);
    }
    const worked_example::Month& month = worked_example::kMonth;
    for (int day = 1; day <= month.fullDays; ++day) {
        SetWindowTextA(GetDlgItem(form, WorkedFieldId(day)), worked_example::kFullDay);
    }
    SetWindowTextA(GetDlgItem(form, WorkedFieldId(month.fullDays + 1)), month.lastDay);
    SetWindowTextW(GetDlgItem(form, IDC_EMPLOYEE_NAME), L"علی رضایی");
}

// The form run as the program runs it, from its creation to the end of its first paint;
// taking it down again is counted too.
void BM_FormToFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        DialogBoxParamW(nullptr, MAKEINTRESOURCEW(IDD_MAIN), nullptr, FirstPaintFormProc, 0);
    }
}
BENCHMARK(BM_FormToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_CalculateWorkedExample(benchmark::State& state) {
    HWND form = CreateForm(MainFormProc);
    FillWorkedExample(form);
    for (auto _ : state) {
        OnCalculate(form);
    }
    char netPay[32] = {};
    GetWindowTextA(GetDlgItem(form, IDC_NET_PAY), netPay, sizeof netPay);
    if (std::string(netPay) != worked_example::kMonth.netPay) {
        state.SkipWithError("the worked example did not give its net pay");
    }
    DestroyWindow(form);
}
BENCHMARK(BM_CalculateWorkedExample)->Unit(benchmark::kMicrosecond);

void BM_PrintPayslipToPdf(benchmark::State& state) {
    HWND form = CreateForm(MainFormProc);
    FillWorkedExample(form);
    OnCalculate(form);
    char folder[] = "/tmp/zeveruv-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::wstring output = utf8_profile::WideFromUtf8(std::string(folder) + "/payslip.pdf");
    for (auto _ : state) {
        if (!PrintPayslipToFile(form, g_payrollResults, output.c_str())) {
            state.SkipWithError("the payslip was not printed");
            break;
        }
    }
    DeleteFileW(output.c_str());
    rmdir(folder);
    DestroyWindow(form);
}
BENCHMARK(BM_PrintPayslipToPdf)->Unit(benchmark::kMillisecond);

int g_argc = 0;
char** g_argv = nullptr;

int WINAPI BenchWinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    benchmark::Initialize(&g_argc, g_argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace

// The program's own start, on the headless platform.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    g_argc = argc;
    g_argv = argv;
    RegisterProgramResources();
    return RunWinMain(argc, argv, BenchWinMain);
}
