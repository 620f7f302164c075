// The program's dialogs as Windows lays them out at the resolution the system is set to (the
// script runs this at 96, 120, 144 and 192 pixels per inch): every label and button shows all
// the letters the system's own text drawing gives its text, every frame's text fits its edge,
// the footer lies below the form's lowest frame and inside the form, and the about box's lines
// stay inside its frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

// Uniscribe after the system's headers.
// clang-format off
#include "platform/win32.h"
#include <usp10.h>
// clang-format on

#include "app/main_form.h"
#include "dialogs/dialogs.h"
#include "resources/resource.h"
#include "resources/templates.h"
#include "tests/windows/other_process.h"

namespace {

struct DialogCase {
    const char* name;
    int templateId;
    DLGPROC procedure;
};

void PrintTo(const DialogCase& row, std::ostream* out) {
    *out << row.name;
}

INT_PTR CALLBACK QuietProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

const DialogCase kDialogs[] = {
    {"MainForm", IDD_MAIN, QuietProc},
    {"Help", IDD_HELP, QuietProc},
    {"About", IDD_ABOUT, QuietProc},
    {"ExitQuestion", IDD_EXIT_CONFIRM, QuietProc},
    {"Calculator", IDD_TIME_CALCULATOR, QuietProc},
    {"DayDialog", IDD_DAY_TIME, QuietProc},
};

// Handles what the system has queued for the program's windows for a while, so that they are
// shown and painted.
void LetWindowsSettle() {
    const DWORD end = GetTickCount() + 400;
    while (GetTickCount() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    }
}

// A dialog of the program's, shown where the system places it, destroyed at the end of the
// scope.
class ShownDialog {
  public:
    ShownDialog(int templateId, DLGPROC procedure) {
        RegisterProgramResources();
        dialog_ = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(templateId), nullptr, procedure, 0);
        if (dialog_ != nullptr) {
            ShowWindow(dialog_, SW_SHOW);
            UpdateWindow(dialog_);
            LetWindowsSettle();
        }
    }
    ~ShownDialog() {
        if (dialog_ != nullptr) {
            DestroyWindow(dialog_);
        }
    }
    ShownDialog(const ShownDialog&) = delete;
    ShownDialog& operator=(const ShownDialog&) = delete;
    HWND get() const { return dialog_; }

  private:
    HWND dialog_ = nullptr;
};

std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size,
                        nullptr, nullptr);
    return bytes;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    return name;
}

std::vector<HWND> ChildrenOf(HWND dialog) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

bool IsGroupBox(HWND control) {
    const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
    return lstrcmpiW(ClassOf(control).c_str(), L"Button") == 0 &&
           (style & BS_TYPEMASK) == BS_GROUPBOX;
}

// The width of one unwrapped line of the text as the control draws it: in the control's own
// font, shaped (joined letters, ligatures) and laid out as the system's text drawing lays out
// complex scripts.
int ShapedWidth(HWND control, const std::wstring& text) {
    HDC dc = GetDC(control);
    auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    HGDIOBJ previous = SelectObject(dc, font);
    SCRIPT_STRING_ANALYSIS analysis = nullptr;
    int width = -1;
    if (SUCCEEDED(ScriptStringAnalyse(dc, text.c_str(), static_cast<int>(text.size()),
                                      static_cast<int>(text.size()) * 3 / 2 + 16, -1,
                                      SSA_GLYPHS | SSA_FALLBACK, 0, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, &analysis))) {
        if (const SIZE* size = ScriptString_pSize(analysis); size != nullptr) {
            width = size->cx;
        }
        ScriptStringFree(&analysis);
    }
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return width;
}

// The room a control leaves its text: a label all of its width, a button its face within the
// raised edges, a frame its top edge less the corners.
int RoomForText(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    const int width = client.right - client.left;
    if (lstrcmpiW(ClassOf(control).c_str(), L"Static") == 0) {
        return width;
    }
    return width - (IsGroupBox(control) ? 2 * 8 : 2 * 2);
}

// The client area's pixels, top row first, as 0x00RRGGBB.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;
    DWORD At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

bool IsTextLabel(HWND control) {
    const DWORD type = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)) & SS_TYPEMASK;
    return lstrcmpiW(ClassOf(control).c_str(), L"Static") == 0 &&
           (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE ||
            type == SS_LEFTNOWORDWRAP);
}

bool IsPushButton(HWND control) {
    const DWORD type = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)) & BS_TYPEMASK;
    return lstrcmpiW(ClassOf(control).c_str(), L"Button") == 0 &&
           (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

// A memory picture of the given size that the system draws into, and whose pixels are read
// back once drawing is done.
class DrawnPicture {
  public:
    DrawnPicture(int width, int height) : width_(width), height_(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        ReleaseDC(nullptr, screen);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        previous_ = SelectObject(dc_, bitmap_);
    }
    ~DrawnPicture() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    DrawnPicture(const DrawnPicture&) = delete;
    DrawnPicture& operator=(const DrawnPicture&) = delete;
    HDC dc() const { return dc_; }
    Picture Take() const {
        GdiFlush();
        Picture picture;
        picture.width = width_;
        picture.height = height_;
        const auto* first = static_cast<const DWORD*>(bits_);
        picture.pixels.assign(
            first, first + static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
        return picture;
    }

  private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    void* bits_ = nullptr;
};

int TextHeight(HDC dc) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return metrics.tmHeight;
}

// The text as the system draws one line of it with nothing to limit it: in the control's font,
// in the control's text colour on its face colour, in a picture far wider than the text.
Picture FreeRendering(HWND control, const std::wstring& text) {
    HDC controlDc = GetDC(control);
    auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    HGDIOBJ previousFont = SelectObject(controlDc, font);
    const int height = 2 * TextHeight(controlDc);
    SelectObject(controlDc, previousFont);
    ReleaseDC(control, controlDc);

    DrawnPicture picture(4000, height);
    RECT all{0, 0, 4000, height};
    FillRect(picture.dc(), &all, GetSysColorBrush(COLOR_BTNFACE));
    SelectObject(picture.dc(), font);
    SetBkMode(picture.dc(), TRANSPARENT);
    SetTextColor(picture.dc(), GetSysColor(COLOR_BTNTEXT));
    RECT line{16, 0, 4000, height};
    DrawTextW(picture.dc(), text.c_str(), static_cast<int>(text.size()), &line,
              DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
    return picture.Take();
}

// The control as it draws itself in the form, at its own size; of a label only the first line,
// where its one line of text shows, and of a frame only the top edge, which holds its text.
Picture InFormRendering(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    DrawnPicture picture(client.right, client.bottom);
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.dc()),
                 PRF_CLIENT | PRF_ERASEBKGND);
    Picture drawn = picture.Take();
    if (IsTextLabel(control) || IsGroupBox(control)) {
        HDC dc = GetDC(control);
        HGDIOBJ previous =
            SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
        drawn.height = std::min(drawn.height, TextHeight(dc));
        SelectObject(dc, previous);
        ReleaseDC(control, dc);
        drawn.pixels.resize(static_cast<std::size_t>(drawn.width) *
                            static_cast<std::size_t>(drawn.height));
    }
    return drawn;
}

// The width of the lines a control draws around its text: a button's raised edges, the
// default button's dark outline, and the focus rectangle inside them.
int FrameWidth(HWND control) {
    if (!IsPushButton(control)) {
        return 0;
    }
    const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
    const auto state = static_cast<UINT>(SendMessageW(control, BM_GETSTATE, 0, 0));
    return 2 + ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON ? 1 : 0) +
           ((state & BST_FOCUS) != 0 ? 1 : 0);
}

// The columns holding a dark pixel, leaving out a margin of the given width on every side (a
// button's frame and focus rectangle).
int InkedColumns(const Picture& picture, int margin) {
    int columns = 0;
    for (int x = margin; x < picture.width - margin; ++x) {
        for (int y = margin; y < picture.height - margin; ++y) {
            const DWORD pixel = picture.At(x, y);
            const int red = static_cast<int>((pixel >> 16) & 0xFF);
            const int green = static_cast<int>((pixel >> 8) & 0xFF);
            const int blue = static_cast<int>(pixel & 0xFF);
            if (red * 30 + green * 59 + blue * 11 < 100 * 100) {
                ++columns;
                break;
            }
        }
    }
    return columns;
}

int ExpectedDpi() {
    const char* expected = std::getenv("ZEV_EXPECTED_DPI");
    return expected != nullptr ? std::atoi(expected) : 96;
}

class DialogLayoutTest : public ::testing::TestWithParam<DialogCase> {};

TEST_P(DialogLayoutTest, RunsAtTheSystemsResolution) {
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), ExpectedDpi());
    ReleaseDC(nullptr, screen);
}

// A frame whose text is wider than the room on its top edge would lose its end; none may.
TEST_P(DialogLayoutTest, EveryFramesTextFitsItsEdge) {
    ShownDialog dialog(GetParam().templateId, GetParam().procedure);
    ASSERT_NE(dialog.get(), nullptr);
    for (HWND control : ChildrenOf(dialog.get())) {
        const std::wstring text = windows_test::WideTextOf(control);
        if (!IsGroupBox(control) || text.empty()) {
            continue;
        }
        const int width = ShapedWidth(control, text);
        ASSERT_GT(width, 0) << Utf8(text);
        EXPECT_LE(width, RoomForText(control))
            << "control " << GetDlgCtrlID(control) << ": " << Utf8(text);
    }
}

// Every letter of a label, button or frame shows in the form: the control, drawing itself at its
// size in the form, leaves as many columns inked as the system's own text drawing does with the
// same text in the same font where nothing limits it. A letter cut off, or a word wrapped onto
// a line out of sight, leaves fewer.
TEST_P(DialogLayoutTest, EveryLabelButtonAndFrameShowsAllItsLetters) {
    ShownDialog dialog(GetParam().templateId, GetParam().procedure);
    ASSERT_NE(dialog.get(), nullptr);
    int compared = 0;
    for (HWND control : ChildrenOf(dialog.get())) {
        const std::wstring text = windows_test::WideTextOf(control);
        if (text.empty() ||
            !(IsTextLabel(control) || IsPushButton(control) || IsGroupBox(control))) {
            continue;
        }
        ++compared;
        const int free = InkedColumns(FreeRendering(control, text), 0);
        const int shown = InkedColumns(InFormRendering(control), FrameWidth(control));
        ASSERT_GT(free, 0) << Utf8(text);
        EXPECT_GE(shown, free - 2 - free / 50)
            << "control " << GetDlgCtrlID(control) << " shows " << shown << " of " << free
            << " inked columns: " << Utf8(text);
    }
    EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogLayoutTest, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return std::string(info.param.name); });

Picture ClientPicture(HWND window, const char* fileName) {
    RECT client{};
    GetClientRect(window, &client);
    Picture picture;
    picture.width = client.right;
    picture.height = client.bottom;
    HDC dc = GetDC(window);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, picture.width, picture.height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, picture.width, picture.height, dc, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    picture.pixels.resize(static_cast<std::size_t>(picture.width) *
                          static_cast<std::size_t>(picture.height));
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(picture.height), picture.pixels.data(), &info,
              DIB_RGB_COLORS);
    windows_test::SaveBitmap(memory, bitmap, picture.width, picture.height, fileName);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, dc);
    return picture;
}

constexpr DWORD Rgb(int red, int green, int blue) {
    return static_cast<DWORD>((red << 16) | (green << 8) | blue);
}

// The smallest rectangle holding every pixel of the given colours; empty if there is none.
RECT PixelsOf(const Picture& picture, const std::vector<DWORD>& colours) {
    RECT box{picture.width, picture.height, 0, 0};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const DWORD pixel = picture.At(x, y) & 0x00FFFFFF;
            for (DWORD colour : colours) {
                if (pixel == colour) {
                    box.left = std::min<LONG>(box.left, x);
                    box.top = std::min<LONG>(box.top, y);
                    box.right = std::max<LONG>(box.right, x + 1);
                    box.bottom = std::max<LONG>(box.bottom, y + 1);
                }
            }
        }
    }
    return box;
}

RECT ClientRectOf(HWND control, HWND dialog) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::string PictureName(const char* what) {
    return std::string(what) + "-" + std::to_string(ExpectedDpi()) + "dpi.bmp";
}

// The footer's red and green addresses are painted at pixel positions of their own; they must
// land below every frame of the form and inside it.
TEST(FormLayout, FooterLiesBelowTheLowestFrameAndInsideTheForm) {
    ShownDialog form(IDD_MAIN, MainFormProc);
    ASSERT_NE(form.get(), nullptr);
    const Picture picture = ClientPicture(form.get(), PictureName("main-form").c_str());
    const RECT footer = PixelsOf(picture, {Rgb(255, 0, 0), Rgb(30, 235, 30)});
    ASSERT_LT(footer.left, footer.right) << "no footer painted";
    LONG lowestFrame = 0;
    for (HWND control : ChildrenOf(form.get())) {
        if (IsGroupBox(control)) {
            lowestFrame = std::max(lowestFrame, ClientRectOf(control, form.get()).bottom);
        }
    }
    ASSERT_GT(lowestFrame, 0);
    EXPECT_GE(footer.top, lowestFrame);
    // A free row below and a free column right of it: nothing of it is cut off.
    EXPECT_LT(footer.bottom, picture.height);
    EXPECT_LT(footer.right, picture.width);
}

// Every coloured line of the about box, its two opaque bands included, lies inside the frame.
TEST(AboutLayout, EveryLineLiesInsideTheFrame) {
    ShownDialog about(IDD_ABOUT, AboutDialogProc);
    ASSERT_NE(about.get(), nullptr);
    const Picture picture = ClientPicture(about.get(), PictureName("about").c_str());
    const RECT lines = PixelsOf(picture, {Rgb(0, 255, 230), Rgb(255, 255, 0), Rgb(255, 0, 0),
                                          Rgb(0, 0, 255), Rgb(0, 100, 0), Rgb(132, 118, 0)});
    ASSERT_LT(lines.left, lines.right) << "nothing painted";
    RECT frame{};
    int frames = 0;
    for (HWND control : ChildrenOf(about.get())) {
        if (IsGroupBox(control)) {
            frame = ClientRectOf(control, about.get());
            ++frames;
        }
    }
    ASSERT_EQ(frames, 1);
    // Inside the frame's two-pixel etched lines.
    EXPECT_GE(lines.left, frame.left + 2);
    EXPECT_LE(lines.right, frame.right - 2);
    EXPECT_GE(lines.top, frame.top);
    EXPECT_LE(lines.bottom, frame.bottom - 2);
}

// A form larger than the screen's work area keeps its top-left corner on the screen.
TEST(FormLayout, FormStartsInsideTheWorkArea) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    ShownDialog form(IDD_MAIN, MainFormProc);
    ASSERT_NE(form.get(), nullptr);
    RECT frame{};
    GetWindowRect(form.get(), &frame);
    EXPECT_GE(frame.left, work.left);
    EXPECT_GE(frame.top, work.top);
}

}  // namespace
