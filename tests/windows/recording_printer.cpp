// A printer for the payslip test: the print dialog "returns" an enhanced metafile context, so
// Windows records every drawing call of the page. The program's calls reach the system through
// its import table; these entries stand in for the system's print dialog, document and page
// calls in the test program only.
#include "tests/windows/recording_printer.h"

#include "tests/windows/other_process.h"

namespace {

HDC g_recording = nullptr;
HENHMETAFILE g_recorded = nullptr;

// The picture printer's page: A4 at the screen's resolution.
struct PicturePage {
    const char* fileName = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    int width = 0;
    int height = 0;
};
PicturePage g_picture;

HDC StartPicturePage() {
    HDC screen = GetDC(nullptr);
    const int dotsX = GetDeviceCaps(screen, LOGPIXELSX);
    const int dotsY = GetDeviceCaps(screen, LOGPIXELSY);
    g_picture.width = dotsX * 827 / 100;
    g_picture.height = dotsY * 1169 / 100;
    HDC page = CreateCompatibleDC(screen);
    g_picture.bitmap = CreateCompatibleBitmap(screen, g_picture.width, g_picture.height);
    ReleaseDC(nullptr, screen);
    g_picture.previous = SelectObject(page, g_picture.bitmap);
    const RECT whole{0, 0, g_picture.width, g_picture.height};
    FillRect(page, &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return page;
}

bool EndPicturePage(HDC page) {
    SelectObject(page, g_picture.previous);
    const bool saved = windows_test::SaveBitmap(page, g_picture.bitmap, g_picture.width,
                                                g_picture.height, g_picture.fileName);
    DeleteObject(g_picture.bitmap);
    g_picture = PicturePage{};
    return saved;
}

BOOL WINAPI RecordingPrintDlgW(LPPRINTDLGW request) {
    g_recording = g_picture.fileName != nullptr
                      ? StartPicturePage()
                      : CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    request->hDC = g_recording;
    return g_recording != nullptr;
}

int WINAPI AcceptStartDocW(HDC dc, const DOCINFOW*) {
    return dc == g_recording ? 1 : SP_ERROR;
}

int WINAPI AcceptPageOrDocument(HDC dc) {
    return dc == g_recording ? 1 : SP_ERROR;
}

BOOL SystemDeleteDC(HDC dc) {
    using DeleteFunction = BOOL(WINAPI*)(HDC);
    auto systemDeleteDC = reinterpret_cast<DeleteFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"gdi32.dll"), "DeleteDC")));
    return systemDeleteDC(dc);
}

// Closing the recording keeps it for the test, and a picture page is saved; any other context
// goes to the system.
BOOL WINAPI KeepRecordingDeleteDC(HDC dc) {
    if (dc != nullptr && dc == g_recording) {
        g_recording = nullptr;
        if (g_picture.fileName != nullptr) {
            const bool saved = EndPicturePage(dc);
            return SystemDeleteDC(dc) && saved;
        }
        g_recorded = CloseEnhMetaFile(dc);
        return g_recorded != nullptr;
    }
    return SystemDeleteDC(dc);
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

void PrintNextPageAsPicture(const char* fileName) {
    g_picture.fileName = fileName;
}

HENHMETAFILE TakeRecordedPage() {
    HENHMETAFILE page = g_recorded;
    g_recorded = nullptr;
    return page;
}
