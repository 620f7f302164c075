// Device-context and font handles: handles of deleted contexts and fonts stay dead however
// often their memory is used again, and every call on one fails and is logged.
#include <gtest/gtest.h>

#include <vector>

#include "platform/testing/testing.h"
#include "platform/win32.h"
#include "tests/platform/handle_warnings.h"

namespace pt = platform_testing;

namespace {

constexpr int kRounds = 10000;
constexpr int kLiveCount = 20;
// What the colour calls answer for a context they cannot find.
constexpr COLORREF kInvalidColor = 0xFFFFFFFF;

HFONT MakeFont(int height) {
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ARABIC_CHARSET, 0, 0, 0, 0, L"Arial");
}

// The calls of one kind the recorder saw.
int CountOf(const pt::DrawingRecorder& recorder, pt::DrawCall::Op op) {
    int count = 0;
    for (const pt::DrawCall& call : recorder.Calls()) {
        count += call.op == op ? 1 : 0;
    }
    return count;
}

TEST(GdiHandleTest, StaleDeviceContextHandlesFailAndTouchNoLiveContext) {
    std::vector<HDC> stale;
    stale.reserve(kRounds);
    for (int round = 0; round < kRounds; ++round) {
        HDC dc = CreateCompatibleDC(nullptr);
        ASSERT_NE(dc, nullptr);
        ASSERT_EQ(DeleteDC(dc), TRUE);
        stale.push_back(dc);
    }

    // Live contexts made after all that, in memory the deleted ones may have had, each with
    // a text colour of its own.
    std::vector<HDC> live;
    for (int index = 0; index < kLiveCount; ++index) {
        HDC dc = CreateCompatibleDC(nullptr);
        ASSERT_NE(dc, nullptr);
        SetTextColor(dc, RGB(index, 1, 2));
        live.push_back(dc);
    }
    HFONT liveFont = MakeFont(-20);
    ASSERT_NE(liveFont, nullptr);

    pt::DrawingRecorder recorder;
    HandleWarnings warnings;
    int calls = 0;
    for (HDC dc : stale) {
        EXPECT_EQ(SetTextColor(dc, RGB(9, 9, 9)), kInvalidColor);
        EXPECT_EQ(SetBkColor(dc, RGB(9, 9, 9)), kInvalidColor);
        EXPECT_EQ(SetBkMode(dc, TRANSPARENT), 0);
        EXPECT_EQ(TextOutA(dc, 1, 1, "stale", 5), FALSE);
        RECT rect{0, 0, 10, 10};
        EXPECT_EQ(DrawTextA(dc, "stale", 5, &rect, DT_SINGLELINE), 0);
        SIZE size{-1, -1};
        EXPECT_EQ(GetTextExtentPoint32A(dc, "stale", 5, &size), FALSE);
        EXPECT_EQ(size.cx, -1);
        EXPECT_EQ(Rectangle(dc, 0, 0, 5, 5), FALSE);
        EXPECT_EQ(MoveToEx(dc, 1, 1, nullptr), FALSE);
        EXPECT_EQ(LineTo(dc, 2, 2), FALSE);
        EXPECT_EQ(SelectObject(dc, liveFont), nullptr);
        PAINTSTRUCT paint{};
        paint.hdc = dc;
        EXPECT_EQ(EndPaint(nullptr, &paint), FALSE);
        EXPECT_EQ(DeleteDC(dc), FALSE);
        calls += 12;
    }
    EXPECT_EQ(warnings.Count(), calls) << "one warning for each call on a stale handle";
    EXPECT_TRUE(recorder.Calls().empty()) << "no stale call reached a context";

    // Each live context still has its own colour, and takes calls as before.
    for (int index = 0; index < kLiveCount; ++index) {
        EXPECT_EQ(SetTextColor(live[index], RGB(0, 0, 0)), RGB(index, 1, 2));
        EXPECT_NE(SelectObject(live[index], liveFont), nullptr);
    }
    EXPECT_EQ(CountOf(recorder, pt::DrawCall::Op::SetTextColor), kLiveCount);
    EXPECT_EQ(warnings.Count(), calls) << "live contexts log nothing";
    for (HDC dc : live) {
        EXPECT_EQ(DeleteDC(dc), TRUE);
    }
    EXPECT_EQ(DeleteObject(liveFont), TRUE);
}

TEST(GdiHandleTest, StaleFontHandlesFailAndTouchNoLiveFont) {
    std::vector<HFONT> stale;
    stale.reserve(kRounds);
    for (int round = 0; round < kRounds; ++round) {
        HFONT font = MakeFont(-(round % 50) - 1);
        ASSERT_NE(font, nullptr);
        ASSERT_EQ(DeleteObject(font), TRUE);
        stale.push_back(font);
    }

    // Live fonts made after all that, each of a height of its own.
    std::vector<HFONT> live;
    for (int index = 0; index < kLiveCount; ++index) {
        HFONT font = MakeFont(-(100 + index));
        ASSERT_NE(font, nullptr);
        live.push_back(font);
    }
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);

    pt::DrawingRecorder recorder;
    HandleWarnings warnings;
    int calls = 0;
    for (HFONT font : stale) {
        EXPECT_EQ(SelectObject(dc, font), nullptr);
        EXPECT_EQ(DeleteObject(font), FALSE);
        calls += 2;
    }
    EXPECT_EQ(warnings.Count(), calls) << "one warning for each call on a stale handle";
    EXPECT_TRUE(recorder.Calls().empty()) << "no stale font was selected";

    // A font handle names no device context, and a context handle no font.
    EXPECT_EQ(SetTextColor(reinterpret_cast<HDC>(live.front()), RGB(1, 2, 3)), kInvalidColor);
    EXPECT_EQ(SelectObject(dc, dc), nullptr);
    calls += 2;
    EXPECT_EQ(warnings.Count(), calls);

    // Every live font is still the font it was made as.
    for (int index = 0; index < kLiveCount; ++index) {
        EXPECT_NE(SelectObject(dc, live[index]), nullptr);
    }
    ASSERT_EQ(recorder.Calls().size(), static_cast<std::size_t>(kLiveCount));
    for (int index = 0; index < kLiveCount; ++index) {
        EXPECT_EQ(recorder.Calls()[index].op, pt::DrawCall::Op::SelectFont);
        EXPECT_EQ(recorder.Calls()[index].fontHeight, -(100 + index));
    }
    EXPECT_EQ(warnings.Count(), calls) << "live fonts log nothing";
    EXPECT_EQ(DeleteDC(dc), TRUE);
    for (HFONT font : live) {
        EXPECT_EQ(DeleteObject(font), TRUE);
    }
}

}  // namespace
