// Drawing on a window's paint context: what the recorder sees and what lands on the pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/testing/testing.h"
#include "platform/win32.h"
#include "tests/platform/image_checks.h"
#include "tests/platform/test_dialogs.h"

namespace pt = platform_testing;
using Op = pt::DrawCall::Op;

namespace {

// The short box is 200 pixels wide with its centre at x 200, so centring can be checked; the long
// box is 60 pixels wide, too narrow for thirty W letters, so their text must be cut.
constexpr RECT kShortTextBox = {100, 20, 300, 60};
constexpr RECT kLongTextBox = {100, 80, 160, 120};
constexpr const char* kShortText = "Net";
constexpr const char* kLongText = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";

class DrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterTestDialogs();
        MessageLog().clear();
    }
    void TearDown() override {
        // The hook is reset before the windows are destroyed, since some paint lambdas capture a
        // finished test's locals by reference.
        PaintHook() = nullptr;
        for (HWND dialog : pt::OpenDialogs(kPaintDialog)) {
            DestroyWindow(dialog);
        }
        pt::ProcessEvents();
    }

    // Opens the paint dialog with a procedure that paints through the hook.
    HWND PaintedWindow(std::function<void(HDC)> paint) {
        // The hook runs the callback between BeginPaint and EndPaint each time the dialog paints,
        // so the callback may run more than once; paint is captured by value so that it outlives
        // this call.
        PaintHook() = [paint](HWND dialog) {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(dialog, &ps);
            paint(dc);
            EndPaint(dialog, &ps);
        };
        HWND dialog =
            CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kPaintDialog), nullptr, TestDialogProc, 0);
        // Lets the first paint happen before the caller takes a screenshot.
        pt::ProcessEvents();
        return dialog;
    }
};

TEST_F(DrawingTest, DrawTextCentresShortTextAndCutsLongTextAtTheRectangle) {
    HWND window = PaintedWindow([](HDC dc) {
        RECT shortBox = kShortTextBox;
        RECT longBox = kLongTextBox;
        SetBkMode(dc, TRANSPARENT);
        // DrawTextA takes -1 as running to the terminating nul, and answers the drawn text's
        // height; more than 10 shows a line was drawn.
        EXPECT_GT(DrawTextA(dc, kShortText, -1, &shortBox, DT_CENTER), 10);
        DrawTextA(dc, kLongText, -1, &longBox, DT_LEFT | DT_TOP);
    });
    QImage image = RenderedImage(window, "draw_text");
    ASSERT_FALSE(image.isNull());

    // The scan band is y 20 to 59, the whole width; the +1 is needed because QRect's right() is
    // inclusive, so the midpoint is compared with 200, the box's centre (100 + 300) / 2.
    QRect shortInk = InkBox(image, QRect(0, 20, 400, 40));
    ASSERT_FALSE(shortInk.isEmpty());
    EXPECT_NEAR((shortInk.left() + shortInk.right() + 1) / 2.0, 200.0, 2.0);
    EXPECT_LE(shortInk.top(), 35) << "one line at the top of the rectangle";

    QRect longInk = InkBox(image, QRect(0, 80, 400, 40));
    ASSERT_FALSE(longInk.isEmpty());
    EXPECT_GE(longInk.left(), 100);
    EXPECT_LE(longInk.right(), 159);
    EXPECT_GE(longInk.right(), 155) << "the text runs up to the edge";
    // Without DT_WORDBREAK the cut text stays on one line, so less than 30 pixels tall.
    EXPECT_LT(longInk.height(), 30) << "no wrapping onto a second line";
}

TEST_F(DrawingTest, DrawTextAlignsRight) {
    HWND window = PaintedWindow([](HDC dc) {
        RECT box = kShortTextBox;
        // A count of 3 is the whole of "Net"; its ink must end within 6 pixels of the box's right
        // edge at 300.
        DrawTextA(dc, kShortText, 3, &box, DT_RIGHT);
    });
    QRect ink = InkBox(RenderedImage(window, "draw_text_right"), QRect(0, 20, 400, 40));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LE(ink.right(), 299);
    EXPECT_GE(ink.right(), 294);
}

// The measured width is the width the text's ink takes when drawn, up to the side bearings of
// its first and last letters.
TEST_F(DrawingTest, TextExtentMeasuresWhatIsDrawn) {
    SIZE wide{};
    SIZE one{};
    // Set to -1 so that a zero width can only come from the call itself.
    SIZE empty{-1, -1};
    BOOL measured = FALSE;
    HWND window = PaintedWindow([&](HDC dc) {
        SetBkMode(dc, TRANSPARENT);
        // The && chain stops at the first failure, so measured is TRUE only when all three calls
        // succeed.
        measured = GetTextExtentPoint32A(dc, kLongText, 10, &wide) &&
                   GetTextExtentPoint32A(dc, kLongText, 1, &one) &&
                   GetTextExtentPoint32A(dc, "", 0, &empty);
        TextOutA(dc, 100, 80, kLongText, 10);
        // A length of -1 and a null SIZE are both refused here, unlike DrawTextA's -1.
        EXPECT_FALSE(GetTextExtentPoint32A(dc, kLongText, -1, &one));
        EXPECT_FALSE(GetTextExtentPoint32A(dc, kLongText, 1, nullptr));
    });
    QImage image = RenderedImage(window, "text_extent");
    ASSERT_FALSE(image.isNull());
    ASSERT_TRUE(measured);

    const QRect ink = InkBox(image, QRect(0, 80, 400, 40));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_NEAR(ink.width(), wide.cx, 3);
    // Ten letters must measure between eight and twelve single letters: with one.cx 12, wide.cx
    // must lie between 96 and 144.
    EXPECT_GT(wide.cx, 8 * one.cx);
    EXPECT_LT(wide.cx, 12 * one.cx);
    EXPECT_GE(wide.cy, ink.height());
    // The empty string has no width, yet still has the height of a line.
    EXPECT_EQ(empty.cx, 0);
    EXPECT_GT(empty.cy, 0);

    SIZE untouched{7, 7};
    // A null context fails and leaves the output untouched.
    EXPECT_FALSE(GetTextExtentPoint32A(nullptr, "W", 1, &untouched));
    EXPECT_EQ(untouched.cx, 7);
}

// Only the bytes counted are drawn: three of six bytes look exactly like the three alone.
TEST_F(DrawingTest, TextOutDrawsExactlyTheByteCount) {
    // The recorder exists before the window does, so it catches the first paint's calls.
    pt::DrawingRecorder recorder;
    HWND window = PaintedWindow([](HDC dc) {
        SetBkMode(dc, TRANSPARENT);
        TextOutA(dc, 20, 20, "ABCDEF", 3);
        TextOutA(dc, 20, 80, "ABC", 3);
        TextOutA(dc, 20, 140, "ABCDEF", 6);
    });
    QImage image = RenderedImage(window, "text_out");
    QRect counted = InkBox(image, QRect(0, 20, 400, 40));
    QRect alone = InkBox(image, QRect(0, 80, 400, 40));
    QRect whole = InkBox(image, QRect(0, 140, 400, 40));
    // Drawing three of six bytes matches drawing "ABC" alone, in both width and start.
    EXPECT_EQ(counted.width(), alone.width());
    EXPECT_EQ(counted.left(), alone.left());
    EXPECT_GT(whole.width(), counted.width() + 10);
    EXPECT_GE(counted.left(), 20);
    EXPECT_LE(counted.top(), 20 + 8) << "the point is the text's top-left corner";

    std::vector<std::string> drawn;
    for (const pt::DrawCall& call : recorder.Calls()) {
        // Only the call at y 20 is the counted one; front() is used because the window may paint
        // more than once.
        if (call.op == Op::TextOut && call.y1 == 20) {
            drawn.push_back(call.bytes);
        }
    }
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), "ABC");
}

// A new paint context draws black text on an opaque white box.
TEST_F(DrawingTest, DefaultStateIsBlackOnOpaqueWhite) {
    HWND window = PaintedWindow([](HDC dc) {
        TextOutA(dc, 20, 20, "Net", 3);
        SetBkMode(dc, TRANSPARENT);
        TextOutA(dc, 20, 80, "Net", 3);
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, RGB(255, 255, 0));
        SetTextColor(dc, RGB(255, 0, 0));
        TextOutA(dc, 20, 140, "Net", 3);
    });
    // (21, 20) lies just above the ink at the text's top-left, so it shows the background box:
    // white by default, the window's own colour when transparent, and yellow after SetBkColor.
    EXPECT_EQ(pt::PixelAt(window, 21, 20), RGB(255, 255, 255));
    EXPECT_NE(pt::PixelAt(window, 21, 80), RGB(255, 255, 255));
    EXPECT_EQ(pt::PixelAt(window, 21, 140), RGB(255, 255, 0));
    QImage image = RenderedImage(window, "colours");
    bool sawRed = false;
    // Scans 40 by 20 pixels of the third line for one clearly red pixel from SetTextColor.
    for (int y = 140; y < 160 && !sawRed; ++y) {
        for (int x = 20; x < 60 && !sawRed; ++x) {
            QColor pixel = image.pixelColor(x, y);
            sawRed = pixel.red() > 200 && pixel.green() < 80 && pixel.blue() < 80;
        }
    }
    EXPECT_TRUE(sawRed);
}

TEST_F(DrawingTest, ShapesAndLines) {
    HWND window = PaintedWindow([](HDC dc) {
        Rectangle(dc, 10, 10, 110, 60);
        POINT previous{};
        MoveToEx(dc, 200, 10, &previous);
        LineTo(dc, 200, 100);
        LineTo(dc, 300, 100);
    });
    // The outline covers the left and top edges, and its last pixels are at 109 and 59, one short
    // of the right and bottom coordinates; the inside at (50, 30) is filled white.
    EXPECT_EQ(pt::PixelAt(window, 10, 10), RGB(0, 0, 0));
    EXPECT_EQ(pt::PixelAt(window, 109, 59), RGB(0, 0, 0));
    EXPECT_EQ(pt::PixelAt(window, 50, 30), RGB(255, 255, 255));
    // (200, 50) lies on the vertical line from (200, 10) and (250, 100) on the horizontal one that
    // follows.
    EXPECT_EQ(pt::PixelAt(window, 200, 50), RGB(0, 0, 0));
    EXPECT_EQ(pt::PixelAt(window, 250, 100), RGB(0, 0, 0));
}

TEST_F(DrawingTest, RecorderSeesEveryCallWithDecodedText) {
    pt::DrawingRecorder recorder;
    HWND window = PaintedWindow([](HDC dc) {
        HFONT font =
            CreateFontW(0, 0, 0, 0, FW_THIN, 0, 0, 0, ARABIC_CHARSET, OUT_TT_ONLY_PRECIS,
                        CLIP_LH_ANGLES, PROOF_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Arial");
        SelectObject(dc, font);
        SetTextColor(dc, RGB(1, 2, 3));
        RECT box = {5, 6, 70, 80};
        // Four bytes are drawn with the ARABIC_CHARSET font selected; the recorder must keep them
        // as the Unicode text checked below.
        DrawTextA(dc, "\xD3\xDC\xC7\xE1", 4, &box, DT_CENTER);
        DeleteObject(font);
    });
    // Forces another paint; the first recorded calls still come from the first paint, since the
    // recorder was made earlier.
    pt::RepaintNow(window);
    std::vector<Op> ops;
    const pt::DrawCall* drawText = nullptr;
    for (const pt::DrawCall& call : recorder.Calls()) {
        ops.push_back(call.op);
        if (call.op == Op::DrawText) {
            drawText = &call;
        }
    }
    ASSERT_GE(ops.size(), 3u);
    EXPECT_EQ(ops[0], Op::SelectFont);
    EXPECT_EQ(ops[1], Op::SetTextColor);
    EXPECT_EQ(ops[2], Op::DrawText);
    ASSERT_NE(drawText, nullptr);
    // The call drew on a window's context, not on a printer's.
    EXPECT_FALSE(drawText->printer);
    EXPECT_EQ(drawText->x1, 5);
    EXPECT_EQ(drawText->y2, 80);
    EXPECT_EQ(drawText->format, DT_CENTER);
    EXPECT_EQ(drawText->text, "\u0633\u0640\u0627\u0644");
}

TEST_F(DrawingTest, FontObjectsAreReleasedAndStaleOnesRefused) {
    HFONT font = CreateFontW(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, ARABIC_CHARSET, 0, 0, 0, 0, L"Arial");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(DeleteObject(font), TRUE);
    EXPECT_EQ(DeleteObject(font), FALSE);
    // 0xFFFFFFFF is CLR_INVALID, the Win32 answer for a colour call on a missing context.
    EXPECT_EQ(SetTextColor(nullptr, 0), 0xFFFFFFFFu);
    EXPECT_EQ(TextOutA(nullptr, 0, 0, "x", 1), FALSE);
}

// The picture to look at: Persian labels joined, right to left inside a left-to-right line,
// their colons at the left end next to the fields.
TEST_F(DrawingTest, DemonstrationDialogRendersPersianLabels) {
    HWND dialog =
        CreateDialogParamW(nullptr, MAKEINTRESOURCEW(kFieldsDialog), nullptr, TestDialogProc, 0);
    pt::ProcessEvents();
    SetWindowTextW(GetDlgItem(dialog, kTextField), L": علی");
    SetWindowTextW(GetDlgItem(dialog, kScrollingField), L"8.45");
    // ZEV_DEMO_PNG, when set, chooses where the picture is kept; otherwise it goes to gtest's
    // temporary directory.
    const char* path = std::getenv("ZEV_DEMO_PNG");
    const std::string png = path != nullptr ? path : ::testing::TempDir() + "platform_demo.png";
    EXPECT_TRUE(pt::SaveScreenshot(dialog, png));

    // The label's box is right-aligned: its ink ends at the box's right edge and the colon
    // is its leftmost mark.
    QImage image(QString::fromStdString(png));
    RECT label = pt::GeometryOf(GetDlgItem(dialog, kLabel));
    // The scan reaches 8 pixels below the label so that descenders are inside it.
    QRect ink = InkBox(image, QRect(label.left, label.top, label.right - label.left,
                                    label.bottom - label.top + 8));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.right(), label.right - 5);
    EXPECT_LE(ink.bottom(), label.bottom + 4) << "descenders stay close to the box";
    // Destroyed here because TearDown destroys only paint dialogs.
    DestroyWindow(dialog);
}

}  // namespace
