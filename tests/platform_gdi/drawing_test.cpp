// Lines, rectangles and fills at GDI's exact pixels; DC origin and clip; object selection.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>

#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

// One straight line and the pixels it has to light. The string has eleven characters for
// coordinates 8 to 18, so the character at index i belongs to 8 + i.
struct LineCase {
    const char* name;
    POINT from;
    POINT to;
    int row;             // the row (or column) the line lies on
    const char* pixels;  // x (or y) 8..18 as '#' for black
    // When set, `row` is an x coordinate and the pixels are read down that column.
    bool vertical;
};

class LineTest : public GdiTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTest, LeavesOutTheEndPoint) {
    const LineCase& c = GetParam();
    MoveTo(dc, c.from.x, c.from.y);
    LineTo(dc, c.to.x, c.to.y);
    EXPECT_EQ(c.vertical ? Column(c.row, 8, 18) : Row(c.row, 8, 18), c.pixels);
}

// GDI draws the start point and leaves out the end, so direction matters: 10 to 15 lights 10 to
// 14, while 15 to 10 lights 11 to 15. A line that ends where it starts lights nothing.
INSTANTIATE_TEST_SUITE_P(
    Straight, LineTest,
    ::testing::Values(LineCase{"Rightward", {10, 5}, {15, 5}, 5, "..#####....", false},
                      LineCase{"Leftward", {15, 5}, {10, 5}, 5, "...#####...", false},
                      LineCase{"Downward", {4, 10}, {4, 16}, 4, "..######...", true},
                      LineCase{"Upward", {4, 16}, {4, 10}, 4, "...######..", true},
                      LineCase{"Empty", {12, 5}, {12, 5}, 5, "...........", false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(GdiTest, DiagonalIsOnePixelPerStepWithoutItsEnd) {
    MoveTo(dc, 10, 10);
    LineTo(dc, 20, 20);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(At(10 + i, 10 + i), kBlack) << i;
    EXPECT_EQ(At(20, 20), kWhite);
    EXPECT_EQ(At(11, 10), kWhite);

    // A shallow line lights exactly one pixel in each column it crosses.
    MoveTo(dc, 30, 40);
    // Twenty columns are crossed for a rise of only seven rows, so neighbouring columns share a
    // row. The scan from 30 to 42 leaves room above and below the line.
    LineTo(dc, 50, 33);
    for (int x = 30; x < 50; ++x) {
        int lit = 0;
        for (int y = 30; y <= 42; ++y) lit += At(x, y) == kBlack;
        EXPECT_EQ(lit, 1) << x;
    }
    EXPECT_EQ(At(30, 40), kBlack);
    EXPECT_EQ(At(50, 33), kWhite);
    // MoveTo returns the previous position with x in the low word and y in the high word. LineTo
    // had moved it to (50, 33), although that pixel was not drawn.
    EXPECT_EQ(MoveTo(dc, 0, 0), static_cast<DWORD>(MAKELONG(50, 33)));
}

TEST_F(GdiTest, NullPenDrawsNothingAndWidePensAreCentred) {
    SelectObject(dc, GetStockObject(NULL_PEN));
    MoveTo(dc, 10, 10);
    LineTo(dc, 30, 10);
    EXPECT_EQ(Row(10, 8, 32), std::string(25, '.'));

    HPEN wide = CreatePen(PS_SOLID, 3, kBlack);
    SelectObject(dc, wide);
    MoveTo(dc, 10, 20);
    LineTo(dc, 30, 20);
    // A width of 3 covers one row on either side of y 20, so rows 19 to 21.
    EXPECT_EQ(Column(15, 17, 23), "..###..");
    // The wide line, too, covers x 10 to 29 and isn't lengthened at its ends.
    EXPECT_EQ(Row(20, 9, 31), "." + std::string(20, '#') + "..");
}

TEST_F(GdiTest, RectangleOutlinesWithThePenAndFillsInsideWithTheBrush) {
    HBRUSH grey = CreateSolidBrush(kGrey);
    SelectObject(dc, grey);
    // The right and bottom edges are exclusive: the outline lies on x 10 to 19 and y 10 to 15, and
    // the brush fills x 11 to 18 inside it.
    Rectangle(dc, 10, 10, 20, 16);
    EXPECT_EQ(Row(10, 9, 20), ".##########.");
    EXPECT_EQ(Row(15, 9, 20), ".##########.");
    EXPECT_EQ(Row(12, 9, 20), ".#........#.");
    EXPECT_EQ(Row(12, 9, 20, kGrey), "..########..");
    EXPECT_EQ(Column(10, 9, 16), ".######.");

    // Without a pen GDI fills one column and one row less.
    SelectObject(dc, GetStockObject(NULL_PEN));
    // The fill stops at x 48 and y 14, where the same rectangle with a pen would reach 49 and 15.
    Rectangle(dc, 40, 10, 50, 16);
    EXPECT_EQ(Row(10, 39, 50, kGrey), ".#########..");
    EXPECT_EQ(Column(40, 9, 16, kGrey), ".#####..");

    // A hollow brush leaves the inside alone.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 60, 10, 70, 16);
    EXPECT_EQ(Row(12, 59, 70), ".#........#.");
    EXPECT_EQ(At(65, 12), kWhite);
}

TEST_F(GdiTest, FillRectAndFrameRectCoverLeftToRightMinusOne) {
    RECT r{5, 5, 9, 8};
    // The rectangle from (5, 5) to (9, 8) covers x 5 to 8 and y 5 to 7.
    FillRect(dc, &r, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(Row(5, 4, 10), ".####..");
    EXPECT_EQ(Column(5, 4, 9), ".###..");

    // A system colour number + 1 serves as a brush.
    RECT s{20, 5, 24, 8};
    // The added 1 keeps colour number 0 apart from a null brush handle.
    FillRect(dc, &s, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_BTNSHADOW + 1)));
    EXPECT_EQ(Row(6, 19, 25, kDarkGrey), ".####..");

    RECT f{30, 5, 36, 10};
    // The frame is one pixel thick and lies inside the rectangle, on x 30 to 35 and y 5 to 9.
    FrameRect(dc, &f, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(Row(5, 29, 36), ".######.");
    EXPECT_EQ(Row(7, 29, 36), ".#....#.");
    EXPECT_EQ(Row(9, 29, 36), ".######.");

    // Left equals right, so the rectangle has no width and nothing is painted.
    RECT empty{50, 5, 50, 9};
    FillRect(dc, &empty, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(Column(50, 4, 10), ".......");
}

// The panel of the main window's face: an outline, then two bevels drawn with LineTo.
void Bevel(HDC hdc, RECT r, HPEN light, HPEN dark) {
    // The caller's pen is kept and put back at the end, so the function leaves the DC's pen
    // selection as it found it. The current position, however, does move.
    HGDIOBJ old = SelectObject(hdc, light);
    MoveTo(hdc, r.left, r.top);
    LineTo(hdc, r.right, r.top);
    MoveTo(hdc, r.left, r.top);
    LineTo(hdc, r.left, r.bottom);
    SelectObject(hdc, dark);
    // The dark edges start one pixel in, so the light corners survive. Both stop short of (right -
    // 1, bottom - 1), and neither paints that pixel.
    MoveTo(hdc, r.right - 1, r.top + 1);
    LineTo(hdc, r.right - 1, r.bottom - 1);
    MoveTo(hdc, r.left + 1, r.bottom - 1);
    LineTo(hdc, r.right - 1, r.bottom - 1);
    SelectObject(hdc, old);
}

TEST_F(GdiTest, PanelBevelsLandOnTheirPixels) {
    HPEN white = CreatePen(PS_SOLID, 1, kWhite);
    HPEN dark = CreatePen(PS_SOLID, 1, kDarkGrey);
    HBRUSH grey = CreateSolidBrush(kGrey);
    SelectObject(dc, grey);
    RECT r{2, 2, 100, 50};
    // Drawn with the DC's default black pen. The outline takes x 2 to 99 and y 2 to 49, and the
    // brush lays the grey that the bevels are drawn over.
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    // Shrinks the rectangle to (3, 3)-(99, 49) so the first bevel lies just inside the outline;
    // the second call gives (4, 4)-(98, 48).
    InflateRect(&r, -1, -1);
    Bevel(dc, r, white, dark);
    InflateRect(&r, -1, -1);
    Bevel(dc, r, white, dark);

    // Down the left side and across the top: black outline, two white, then grey.
    EXPECT_EQ(At(2, 25), kBlack);
    EXPECT_EQ(At(3, 25), kWhite);
    EXPECT_EQ(At(4, 25), kWhite);
    EXPECT_EQ(At(5, 25), kGrey);
    EXPECT_EQ(At(50, 2), kBlack);
    EXPECT_EQ(At(50, 3), kWhite);
    EXPECT_EQ(At(50, 4), kWhite);
    EXPECT_EQ(At(50, 5), kGrey);
    // Right side and bottom: black outline, two dark grey inside it.
    EXPECT_EQ(At(99, 25), kBlack);
    EXPECT_EQ(At(98, 25), kDarkGrey);
    EXPECT_EQ(At(97, 25), kDarkGrey);
    EXPECT_EQ(At(96, 25), kGrey);
    EXPECT_EQ(At(50, 49), kBlack);
    EXPECT_EQ(At(50, 48), kDarkGrey);
    EXPECT_EQ(At(50, 47), kDarkGrey);
    EXPECT_EQ(At(50, 46), kGrey);
    EXPECT_EQ(At(100, 25), kWhite);
    // Each top edge runs to the right end of its rectangle; the bevels leave their own
    // bottom-right corner pixel to the fill below.
    EXPECT_EQ(At(98, 3), kWhite);
    EXPECT_EQ(At(98, 48), kGrey);
    EXPECT_EQ(At(97, 47), kGrey);
    EXPECT_EQ(At(3, 48), kWhite);
}

TEST_F(GdiTest, PolylineDrawsEachSegmentAndLeavesOutOnlyTheLastPoint) {
    // The corner at (10, 10) is the end of the first segment, which leaves it out, and the start
    // of the second, which paints it. Only (20, 10) stays white.
    const POINT points[] = {{10, 19}, {10, 10}, {20, 10}};
    Polyline(dc, points, 3);
    EXPECT_EQ(Column(10, 9, 20), ".##########.");
    EXPECT_EQ(Row(10, 9, 21), ".##########..");
}

TEST_F(GdiTest, SurfaceDcDrawsAtItsOriginAndStaysInsideItsClip) {
    // The origin shifts what is drawn, while the clip is given in surface coordinates: x 30 to 59,
    // y 20 to 39.
    HDC child = platform::gdi::CreateSurfaceDC(surface, POINT{30, 20}, RECT{30, 20, 60, 40});
    // Shifted by the origin, this reaches far past the clip on all four sides, so the size of the
    // black area is the clip's alone.
    RECT all{-100, -100, 200, 200};
    FillRect(child, &all, GetStockObject(BLACK_BRUSH));
    EXPECT_EQ(Row(30, 28, 61), ".." + std::string(30, '#') + "..");
    EXPECT_EQ(Column(45, 18, 41), ".." + std::string(20, '#') + "..");
    EXPECT_EQ(InkBox(RECT{0, 0, kWidth, kHeight}).right, 60);

    // A second, white surface, because the fill above would hide the diagonal.
    platform::gdi::Surface other(kWidth, kHeight);
    other.Fill(kWhite);
    HDC clipped = platform::gdi::CreateSurfaceDC(other, POINT{30, 20}, RECT{30, 20, 60, 40});
    // On the surface the line runs from (20, 10) towards (80, 70). The clip lets through (30, 20)
    // to (49, 39), the twenty pixels counted below.
    MoveTo(clipped, -10, -10);
    LineTo(clipped, 50, 50);  // a diagonal through the clip
    SetPixel(clipped, 1, 1, kBlack);
    // x 40 lies at 70 on the surface, past the clip's edge at 60. The returned value marks a pixel
    // that could not be set, and GetPixel uses the same one.
    EXPECT_EQ(SetPixel(clipped, 40, 5, kBlack), 0xFFFFFFFFu);  // outside the clip
    other.Flush();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(other.Pixel(30 + i, 20 + i), kBlack) << i;
    EXPECT_EQ(other.Pixel(29, 19), kWhite);
    EXPECT_EQ(other.Pixel(50, 40), kWhite);
    EXPECT_EQ(other.Pixel(31, 21), kBlack);
    EXPECT_EQ(GetPixel(clipped, 1, 1), kBlack);
    EXPECT_EQ(GetPixel(clipped, 0, 1), kWhite);
    EXPECT_EQ(GetPixel(clipped, 35, 5), 0xFFFFFFFFu);
    platform::gdi::DestroySurfaceDC(clipped);
    platform::gdi::DestroySurfaceDC(child);
    // The handle is refused once its DC is destroyed.
    EXPECT_EQ(GetPixel(child, 1, 1), 0xFFFFFFFFu);
}

TEST_F(GdiTest, SelectObjectGivesBackThePreviousObjectOfItsKind) {
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HBRUSH brush = CreateSolidBrush(kGrey);
    // A DC holds one object of each kind, and selecting returns the one replaced. The first three
    // calls therefore reveal the defaults: black pen, white brush, system font.
    EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(dc, GetStockObject(ANSI_FIXED_FONT)), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_PEN)), pen);
    EXPECT_EQ(SelectObject(dc, GetStockObject(SYSTEM_FONT)), GetStockObject(ANSI_FIXED_FONT));
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_BRUSH)), brush);
    // A bitmap goes into memory DCs only; unknown handles select nothing.
    EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
    // Stock object numbers have a gap at 9, so there is nothing to return.
    EXPECT_EQ(GetStockObject(9), nullptr);
    EXPECT_EQ(SelectObject(nullptr, pen), nullptr);
}

TEST_F(GdiTest, DeletingStockObjectsIsHarmlessAndSelectedObjectsGoWhenReleased) {
    // Deleting a stock object reports success but has no effect, as the line and the text metrics
    // below show.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_PEN)));
    EXPECT_TRUE(DeleteObject(GetStockObject(SYSTEM_FONT)));
    MoveTo(dc, 10, 10);
    LineTo(dc, 20, 10);
    EXPECT_EQ(At(15, 10), kBlack);
    TEXTMETRIC tm;
    EXPECT_TRUE(GetTextMetrics(dc, &tm));

    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(dc, red);
    EXPECT_TRUE(DeleteObject(red));  // still selected: it keeps drawing until let go
    MoveTo(dc, 10, 12);
    LineTo(dc, 20, 12);
    EXPECT_EQ(At(15, 12), RGB(255, 0, 0));
    // Selecting the old pen releases the deleted one, and that completes the deletion. The
    // returned handle is already dead, so the next two calls refuse it.
    EXPECT_EQ(SelectObject(dc, old), red);
    EXPECT_EQ(SelectObject(dc, red), nullptr);  // gone now
    EXPECT_FALSE(DeleteObject(red));

    HBRUSH brush = CreateSolidBrush(kGrey);
    // This brush was never selected, so it goes at once and a second delete fails.
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));
}

}  // namespace
