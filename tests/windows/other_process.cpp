// Driving the program's windows from another process.
#include "tests/windows/other_process.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace windows_test {

namespace {

// Starts the program as a process of its own, finds its visible top-level windows by a control
// they hold, types into fields and presses buttons by sending messages, and reads text back. Every
// wait polls through WaitUntil, so a window that never appears costs at most about 30 seconds and
// yields an empty result rather than a hang. When ZEV_PICTURE_DIR is set, a window's pixels can be
// saved as a 24-bit BMP.
constexpr DWORD kWaitStepMs = 50;
constexpr int kWaitSteps = 600;

std::wstring ProgramPath() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    // The program is looked for beside the running test file; with no separator in the path, npos
    // + 1 wraps to 0 and the bare name is used.
    folder.resize(folder.find_last_of(L"\\/") + 1);
    return folder + L"zeveruv.exe";
}

struct DialogSearch {
    DWORD processId;
    int controlId;
    std::vector<HWND> found;
};

// Returns TRUE every time, so the enumeration goes on and every matching window is collected, not
// just the first.
BOOL CALLBACK CollectDialog(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<DialogSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && IsWindowVisible(window) &&
        GetDlgItem(window, search->controlId) != nullptr) {
        search->found.push_back(window);
    }
    return TRUE;
}

}  // namespace

RunningProgram::RunningProgram() {
    std::wstring commandLine = L"\"" + ProgramPath() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process_)) {
        // Zeroed so that the destructor sees a null handle and does nothing.
        process_ = {};
        return;
    }
    WaitForInputIdle(process_.hProcess, 30000);
}

RunningProgram::~RunningProgram() {
    if (process_.hProcess == nullptr) {
        return;
    }
    // A zero timeout only asks whether the program is still running; if it is, it is ended with
    // code 99 and given up to 10 seconds to go.
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 99);
        WaitForSingleObject(process_.hProcess, 10000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

long RunningProgram::WaitForExit() {
    // 50 ms × 600 steps = 30000 ms, the same limit as WaitUntil.
    if (WaitForSingleObject(process_.hProcess, kWaitStepMs * kWaitSteps) != WAIT_OBJECT_0) {
        return -1;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return static_cast<long>(code);
}

std::vector<HWND> ProgramDialogsWith(DWORD processId, int controlId) {
    DialogSearch search{processId, controlId, {}};
    EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> WaitForDialogs(DWORD processId, int controlId, std::size_t count) {
    std::vector<HWND> found;
    // Only an exact count succeeds: a search for 2 dialogs while 3 are open keeps polling and ends
    // empty.
    const bool appeared = WaitUntil([&] {
        found = ProgramDialogsWith(processId, controlId);
        return found.size() == count;
    });
    return appeared ? found : std::vector<HWND>{};
}

void Type(HWND dialog, int fieldId, const std::string& text) {
    HWND field = GetDlgItem(dialog, fieldId);
    // Selecting all the text makes the first typed character replace whatever the field held.
    SendMessageW(field, EM_SETSEL, 0, -1);
    for (char character : text) {
        // Each byte becomes a character code of the same number, so a byte above 0x7F arrives as a
        // single Latin-1 character.
        SendMessageW(field, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(character)), 1);
    }
}

void ClickAndWait(HWND dialog, int buttonId) {
    // SendMessageW returns only after the button's window has handled the click.
    SendMessageW(GetDlgItem(dialog, buttonId), BM_CLICK, 0, 0);
}

void ClickLater(HWND dialog, int buttonId) {
    // PostMessageW returns at once, so the caller can go on to answer a modal dialog that the
    // click opens.
    PostMessageW(GetDlgItem(dialog, buttonId), BM_CLICK, 0, 0);
}

std::wstring WideTextOf(HWND window) {
    wchar_t buffer[512] = {};
    const LRESULT length =
        SendMessageW(window, WM_GETTEXT, std::size(buffer), reinterpret_cast<LPARAM>(buffer));
    // At most 511 characters come back, since WM_GETTEXT keeps one place in the buffer for the
    // terminator.
    return std::wstring(buffer, static_cast<std::size_t>(length));
}

std::string TextOf(HWND dialog, int controlId) {
    const std::wstring wide = WideTextOf(GetDlgItem(dialog, controlId));
    std::string text;
    for (wchar_t character : wide) {
        // For example, L"80" gives "80", and a Persian letter gives "?".
        text.push_back(character < 0x80 ? static_cast<char>(character) : '?');
    }
    return text;
}

bool WaitUntil(const std::function<bool()>& condition) {
    for (int step = 0; step < kWaitSteps; ++step) {
        if (condition()) {
            return true;
        }
        Sleep(kWaitStepMs);
    }
    // One last check after the 600 sleeps, so a condition that becomes true during the final sleep
    // still counts.
    return condition();
}

bool SavePictureIfAsked(HWND window, const char* fileName) {
    const char* folder = std::getenv("ZEV_PICTURE_DIR");
    if (folder == nullptr || *folder == '\0') {
        return true;
    }
    // Let the window finish painting before its pixels are copied from the screen.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Sleep(300);
    RECT frame{};
    GetWindowRect(window, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    // The copy is taken from the screen, so any window lying over this one appears in the picture.
    BitBlt(memory, 0, 0, width, height, screen, frame.left, frame.top, SRCCOPY);
    // The bitmap is taken out of the memory DC before GetDIBits reads it.
    SelectObject(memory, previous);

    const bool saved = SaveBitmap(memory, bitmap, width, height, fileName);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return saved;
}

bool SaveBitmap(HDC memory, HBITMAP bitmap, int width, int height, const char* fileName) {
    const char* folder = std::getenv("ZEV_PICTURE_DIR");
    if (folder == nullptr || *folder == '\0') {
        return true;
    }
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    // A positive height stores the rows bottom-up, as GetDIBits fills them.
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    // Each row is padded to 4 bytes: a width of 101 gives 303 bytes, rounded up to 304.
    const int rowBytes = ((width * 3 + 3) / 4) * 4;
    std::vector<char> pixels(static_cast<std::size_t>(rowBytes) * height);
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(),
              reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS);

    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    // The pixels start after both headers: 14 + 40 = 54 bytes.
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    std::ofstream out(std::string(folder) + "/" + fileName, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    return static_cast<bool>(out);
}

}  // namespace windows_test
