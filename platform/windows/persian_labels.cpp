// Labels and push buttons with Persian text draw it themselves, measured as it is drawn. The
// system's static and button controls place their text by its width as DrawTextW measures it;
// where that measurement does not join the Persian letters (Wine measures each letter in its
// isolated form, then draws the text joined), a label that fits is wrapped onto a second line
// out of sight and a centred caption starts left of its button, so letters are lost. Here the
// text is shaped once by Uniscribe, and that one shaping gives both the width the placement
// uses and the glyphs drawn, on every system.
#include <string>
#include <vector>

// The subclass calls and Uniscribe, after the system's headers.
// clang-format off
#include "platform/windows/control_subclasses.h"
#include <commctrl.h>
#include <usp10.h>
// clang-format on

namespace {

bool IsArabicScript(wchar_t character) {
    return (character >= 0x0600 && character <= 0x06FF) ||
           (character >= 0x0750 && character <= 0x077F) ||
           (character >= 0xFB50 && character <= 0xFDFF) ||
           (character >= 0xFE70 && character <= 0xFEFF);
}

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// Only text with Persian letters is drawn here; a tab or a mnemonic ampersand, which the
// system's drawing treats specially, leaves the text to the system.
bool DrawnHere(const std::wstring& text) {
    bool persian = false;
    for (wchar_t character : text) {
        if (character == L'\t' || character == L'&' || character == L'\r' || character == L'\n') {
            return false;
        }
        persian = persian || IsArabicScript(character);
    }
    return persian;
}

// Reading order of a control's text: left to right, as the system's controls lay their text out,
// unless the control asks for right-to-left reading.
enum class Reading { LeftToRight, RightToLeft };

Reading ReadingOf(HWND control) {
    return (GetWindowLongW(control, GWL_EXSTYLE) & WS_EX_RTLREADING) != 0 ? Reading::RightToLeft
                                                                          : Reading::LeftToRight;
}

// One line of text shaped in the font selected into the device context.
class ShapedLine {
  public:
    ShapedLine(HDC dc, const std::wstring& text, Reading reading) {
        if (text.empty()) {
            return;
        }
        const int length = static_cast<int>(text.size());
        // A left-to-right paragraph, stated: without a state and control Wine's Uniscribe
        // leaves out the bidirectional ordering and lays the Persian words out left to right.
        SCRIPT_CONTROL control{};
        SCRIPT_STATE state{};
        state.uBidiLevel = reading == Reading::RightToLeft ? 1 : 0;
        if (FAILED(ScriptStringAnalyse(dc, text.c_str(), length, length * 3 / 2 + 16, -1,
                                       SSA_GLYPHS | SSA_FALLBACK, 0, &control, &state, nullptr,
                                       nullptr, nullptr, &analysis_))) {
            analysis_ = nullptr;
        }
    }
    ~ShapedLine() {
        if (analysis_ != nullptr) {
            ScriptStringFree(&analysis_);
        }
    }
    ShapedLine(const ShapedLine&) = delete;
    ShapedLine& operator=(const ShapedLine&) = delete;

    bool valid() const { return analysis_ != nullptr; }
    int width() const {
        const SIZE* size = analysis_ != nullptr ? ScriptString_pSize(analysis_) : nullptr;
        return size != nullptr ? size->cx : 0;
    }
    void Draw(int x, int y, const RECT& clip) const {
        if (analysis_ != nullptr) {
            ScriptStringOut(analysis_, x, y, ETO_CLIPPED, &clip, 0, 0, FALSE);
        }
    }

  private:
    SCRIPT_STRING_ANALYSIS analysis_ = nullptr;
};

int ShapedWidth(HDC dc, const std::wstring& text, Reading reading) {
    return ShapedLine(dc, text, reading).width();
}

// The text broken at blanks into lines no wider than the room, as word wrapping breaks it; a
// word wider than the room stands on a line of its own.
std::vector<std::wstring> WrappedLines(HDC dc, const std::wstring& text, int room,
                                       Reading reading) {
    if (ShapedWidth(dc, text, reading) <= room) {
        return {text};
    }
    std::vector<std::wstring> lines;
    std::wstring line;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(L' ', start);
        if (end == std::wstring::npos) {
            end = text.size();
        }
        const std::wstring word = text.substr(start, end - start);
        const std::wstring longer = line.empty() ? word : line + L' ' + word;
        if (!line.empty() && ShapedWidth(dc, longer, reading) > room) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        start = end + 1;
    }
    lines.push_back(line);
    return lines;
}

HFONT ControlFont(HWND control) {
    auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    return font != nullptr ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

int LineHeight(HDC dc) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return metrics.tmHeight;
}

enum class Alignment { Left, Centre, Right };

int AlignedX(Alignment alignment, const RECT& room, int width) {
    switch (alignment) {
        case Alignment::Left:
            return room.left;
        case Alignment::Centre:
            return room.left + (room.right - room.left - width) / 2;
        case Alignment::Right:
            return room.right - width;
    }
    return room.left;
}

// A static text control's text styles that are drawn here: the three aligned, wrapping ones and
// the two left-aligned single-line ones, without ellipses.
bool IsPlainTextStatic(DWORD style) {
    const DWORD type = style & SS_TYPEMASK;
    const bool textType = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT ||
                          type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
    return textType && (style & SS_ELLIPSISMASK) == 0;
}

// Draws the label as the static control would: its background from the dialog's colour
// message, then the text from the top, wrapped at blanks where its style wraps, in grey when
// the label is disabled.
void PaintLabel(HWND label, HDC dc, const std::wstring& text) {
    RECT client{};
    GetClientRect(label, &client);
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
    SelectObject(dc, ControlFont(label));
    HWND parent = GetParent(label) != nullptr ? GetParent(label) : label;
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
        parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)));
    if (brush == nullptr) {
        brush = reinterpret_cast<HBRUSH>(DefWindowProcW(parent, WM_CTLCOLORSTATIC,
                                                        reinterpret_cast<WPARAM>(dc),
                                                        reinterpret_cast<LPARAM>(label)));
    }
    FillRect(dc, &client, brush);
    if (!IsWindowEnabled(label)) {
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    SetBkMode(dc, TRANSPARENT);

    const auto style = static_cast<DWORD>(GetWindowLongW(label, GWL_STYLE));
    const DWORD type = style & SS_TYPEMASK;
    Alignment alignment = type == SS_CENTER  ? Alignment::Centre
                          : type == SS_RIGHT ? Alignment::Right
                                             : Alignment::Left;
    if ((GetWindowLongW(label, GWL_EXSTYLE) & WS_EX_RIGHT) != 0) {
        alignment = Alignment::Right;
    }
    const bool centredVertically = type != SS_SIMPLE && (style & SS_CENTERIMAGE) != 0;
    const bool wraps =
        (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT) && !centredVertically;
    const std::vector<std::wstring> lines =
        wraps ? WrappedLines(dc, text, client.right - client.left, ReadingOf(label))
              : std::vector{text};
    const int lineHeight = LineHeight(dc);
    int y = centredVertically ? (client.bottom - client.top - lineHeight) / 2 : client.top;
    for (const std::wstring& line : lines) {
        const ShapedLine shaped(dc, line, ReadingOf(label));
        shaped.Draw(AlignedX(alignment, client, shaped.width()), y, client);
        y += lineHeight;
    }
    RestoreDC(dc, saved);
}

bool IsPushButton(DWORD style) {
    const DWORD type = style & BS_TYPEMASK;
    return (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) &&
           (style & (BS_BITMAP | BS_ICON | BS_MULTILINE)) == 0;
}

// Draws the push button as the system's classic button does: the default button's dark
// outline, the raised (or flat, or pressed) face, the caption placed by its alignment style and
// moved by a pixel while pressed, engraved when disabled, and the focus rectangle.
void PaintPushButton(HWND button, HDC dc, const std::wstring& text) {
    RECT face{};
    GetClientRect(button, &face);
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, face.left, face.top, face.right, face.bottom);
    SelectObject(dc, ControlFont(button));
    HWND parent = GetParent(button) != nullptr ? GetParent(button) : button;
    SendMessageW(parent, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc),
                 reinterpret_cast<LPARAM>(button));

    const auto style = static_cast<DWORD>(GetWindowLongW(button, GWL_STYLE));
    const auto state = static_cast<UINT>(SendMessageW(button, BM_GETSTATE, 0, 0));
    const bool pushed = (state & BST_PUSHED) != 0;
    const bool isDefault = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    if (isDefault) {
        SelectObject(dc, GetStockObject(DC_PEN));
        SetDCPenColor(dc, GetSysColor(COLOR_WINDOWFRAME));
        SelectObject(dc, GetSysColorBrush(COLOR_BTNFACE));
        Rectangle(dc, face.left, face.top, face.right, face.bottom);
        InflateRect(&face, -1, -1);
    }
    UINT frame = DFCS_BUTTONPUSH;
    if ((style & BS_FLAT) != 0) {
        frame |= DFCS_MONO;
    } else if (pushed) {
        frame |= isDefault ? DFCS_FLAT : DFCS_PUSHED;
    }
    DrawFrameControl(dc, &face, DFC_BUTTON, frame);

    Alignment alignment = Alignment::Centre;
    if ((style & BS_CENTER) == BS_LEFT) {
        alignment = Alignment::Left;
    } else if ((style & BS_CENTER) == BS_RIGHT) {
        alignment = Alignment::Right;
    }
    if ((GetWindowLongW(button, GWL_EXSTYLE) & WS_EX_RIGHT) != 0) {
        alignment = Alignment::Right;
    }
    const ShapedLine shaped(dc, text, ReadingOf(button));
    const int lineHeight = LineHeight(dc);
    // A caption against a side keeps a pixel from it for the focus rectangle.
    int x = AlignedX(alignment, face, shaped.width()) + (alignment == Alignment::Left    ? 1
                                                         : alignment == Alignment::Right ? -1
                                                                                         : 0);
    int y = face.top + (face.bottom - face.top - lineHeight) / 2;
    if ((style & BS_VCENTER) == BS_TOP) {
        y = face.top + 1;
    } else if ((style & BS_VCENTER) == BS_BOTTOM) {
        y = face.bottom - 1 - lineHeight;
    }
    if (pushed) {
        ++x;
        ++y;
    }
    SetBkMode(dc, TRANSPARENT);
    if (IsWindowEnabled(button)) {
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        shaped.Draw(x, y, face);
    } else {
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        shaped.Draw(x + 1, y + 1, face);
        SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
        shaped.Draw(x, y, face);
    }
    if ((state & BST_FOCUS) != 0) {
        InflateRect(&face, -2, -2);
        DrawFocusRect(dc, &face);
    }
    RestoreDC(dc, saved);
}

// How the control's text is drawn here now, if it is.
enum class Drawing { System, Label, PushButton };

Drawing DrawingOf(HWND control) {
    if (!DrawnHere(WindowText(control))) {
        return Drawing::System;
    }
    const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
    if (HasClass(control, L"Static") && IsPlainTextStatic(style)) {
        return Drawing::Label;
    }
    if (HasClass(control, L"Button") && IsPushButton(style)) {
        return Drawing::PushButton;
    }
    return Drawing::System;
}

// Draws the control if its text is drawn here; returns whether it was.
bool PaintIfPersian(HWND control, HDC dc) {
    switch (DrawingOf(control)) {
        case Drawing::Label:
            PaintLabel(control, dc, WindowText(control));
            return true;
        case Drawing::PushButton:
            PaintPushButton(control, dc, WindowText(control));
            return true;
        case Drawing::System:
            break;
    }
    return false;
}

void PaintNow(HWND control) {
    if (!IsWindowVisible(control)) {
        return;
    }
    HDC dc = GetDC(control);
    PaintIfPersian(control, dc);
    ReleaseDC(control, dc);
}

// Messages after which the system's control has drawn itself at once, outside WM_PAINT: the
// text is drawn over again.
bool DrawsAtOnce(UINT message) {
    switch (message) {
        case WM_SETTEXT:
        case WM_ENABLE:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_UPDATEUISTATE:
        case WM_SYSCOLORCHANGE:
        case BM_SETSTATE:
        case BM_SETSTYLE:
        case BM_SETCHECK:
            return true;
        default:
            return false;
    }
}

}  // namespace

LRESULT CALLBACK DrawPersianText(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                 UINT_PTR id, DWORD_PTR) {
    if (message == WM_PAINT && DrawingOf(control) != Drawing::System) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(control, &paint);
        PaintIfPersian(control, dc);
        EndPaint(control, &paint);
        return 0;
    }
    if (message == WM_PRINTCLIENT && PaintIfPersian(control, reinterpret_cast<HDC>(wParam))) {
        return 0;
    }
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(control, DrawPersianText, id);
        return DefSubclassProc(control, message, wParam, lParam);
    }
    const LRESULT result = DefSubclassProc(control, message, wParam, lParam);
    if (DrawsAtOnce(message)) {
        PaintNow(control);
    }
    return result;
}
