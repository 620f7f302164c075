// A printer for the payslip test: the print dialog "returns" an enhanced metafile context, so
// Windows records every drawing call of the page. The program's calls reach the system through
// its import table; these entries stand in for the system's print dialog, document and page
// calls in the test program only.
#include "tests/windows/recording_printer.h"

namespace {

HDC g_recording = nullptr;
HENHMETAFILE g_recorded = nullptr;

BOOL WINAPI RecordingPrintDlgW(LPPRINTDLGW request) {
    g_recording = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    request->hDC = g_recording;
    return g_recording != nullptr;
}

int WINAPI AcceptStartDocW(HDC dc, const DOCINFOW*) {
    return dc == g_recording ? 1 : SP_ERROR;
}

int WINAPI AcceptPageOrDocument(HDC dc) {
    return dc == g_recording ? 1 : SP_ERROR;
}

// Closing the recording keeps it for the test; any other context goes to the system.
BOOL WINAPI KeepRecordingDeleteDC(HDC dc) {
    if (dc != nullptr && dc == g_recording) {
        g_recorded = CloseEnhMetaFile(dc);
        g_recording = nullptr;
        return g_recorded != nullptr;
    }
    using DeleteFunction = BOOL(WINAPI*)(HDC);
    auto systemDeleteDC = reinterpret_cast<DeleteFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"gdi32.dll"), "DeleteDC")));
    return systemDeleteDC(dc);
}

}  // namespace

// The import table entries, by the names the linker gives them.
extern "C" {
BOOL(WINAPI* __imp_PrintDlgW)(LPPRINTDLGW) = RecordingPrintDlgW;
int(WINAPI* __imp_StartDocW)(HDC, const DOCINFOW*) = AcceptStartDocW;
int(WINAPI* __imp_StartPage)(HDC) = AcceptPageOrDocument;
int(WINAPI* __imp_EndPage)(HDC) = AcceptPageOrDocument;
int(WINAPI* __imp_EndDoc)(HDC) = AcceptPageOrDocument;
BOOL(WINAPI* __imp_DeleteDC)(HDC) = KeepRecordingDeleteDC;
}

HENHMETAFILE TakeRecordedPage() {
    HENHMETAFILE page = g_recorded;
    g_recorded = nullptr;
    return page;
}
