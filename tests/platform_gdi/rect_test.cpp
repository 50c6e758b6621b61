// RECT helpers (right and bottom are outside) and the system colours.
#include <gtest/gtest.h>

#include "platform/win.h"

namespace {

// Checks the rectangle functions and the system colours against fixed numbers, with no DC or
// surface involved. Results are compared edge by edge through this helper. The first test keeps
// changing the same few rectangles, so its checks depend on the steps before them and cannot be
// reordered freely.
bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(RectTest, IntersectUnionInflateOffset) {
    RECT a{0, 0, 10, 10};
    RECT b{5, 5, 20, 20};
    RECT out;
    EXPECT_TRUE(IntersectRect(&out, &a, &b));
    EXPECT_TRUE(Same(out, RECT{5, 5, 10, 10}));
    // Shares only the line x = 10 with a, which is outside a, so nothing is common and the result
    // is set to empty.
    RECT touching{10, 0, 20, 10};
    EXPECT_FALSE(IntersectRect(&out, &a, &touching));
    EXPECT_TRUE(IsRectEmpty(&out));
    EXPECT_TRUE(UnionRect(&out, &a, &b));
    EXPECT_TRUE(Same(out, RECT{0, 0, 20, 20}));
    // Width 3 - 3 = 0 makes it empty in spite of its height. A union ignores it; counting it would
    // give {3, 3, 20, 20}.
    RECT empty{3, 3, 3, 8};
    EXPECT_TRUE(UnionRect(&out, &empty, &b));
    EXPECT_TRUE(Same(out, b));
    // Negative amounts shrink: x goes from 0..10 to 2..8 while y grows from 0..10 to -1..11.
    InflateRect(&a, -2, 1);
    EXPECT_TRUE(Same(a, RECT{2, -1, 8, 11}));
    OffsetRect(&a, 3, -4);
    EXPECT_TRUE(Same(a, RECT{5, -5, 11, 7}));
    SetRect(&a, 1, 2, 3, 4);
    CopyRect(&out, &a);
    EXPECT_TRUE(Same(out, RECT{1, 2, 3, 4}));
    SetRectEmpty(&out);
    EXPECT_TRUE(IsRectEmpty(&out));
}

TEST(RectTest, PointsOnTheRightAndBottomEdgeAreOutside) {
    const RECT r{0, 0, 10, 5};
    EXPECT_TRUE(PtInRect(&r, POINT{0, 0}));
    EXPECT_TRUE(PtInRect(&r, POINT{9, 4}));
    EXPECT_FALSE(PtInRect(&r, POINT{10, 4}));
    EXPECT_FALSE(PtInRect(&r, POINT{9, 5}));
    EXPECT_FALSE(PtInRect(&r, POINT{-1, 0}));
}

TEST(SysColorTest, ClassicGreyScheme) {
    const struct {
        int index;
        COLORREF color;
    } cases[] = {
        {COLOR_SCROLLBAR, RGB(192, 192, 192)},     {COLOR_BTNFACE, RGB(192, 192, 192)},
        {COLOR_BTNSHADOW, RGB(128, 128, 128)},     {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
        {COLOR_WINDOW, RGB(255, 255, 255)},        {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
        {COLOR_WINDOWFRAME, RGB(0, 0, 0)},         {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
        {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)}, {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},
        {COLOR_CAPTIONTEXT, RGB(255, 255, 255)},   {COLOR_GRAYTEXT, RGB(128, 128, 128)},
        {COLOR_MENU, RGB(255, 255, 255)},          {COLOR_BTNTEXT, RGB(0, 0, 0)},
        {COLOR_BACKGROUND, RGB(0, 128, 128)},
    };
    // The index is printed on a mismatch to tell which entry failed.
    for (const auto& c : cases) EXPECT_EQ(GetSysColor(c.index), c.color) << c.index;
}

}  // namespace
