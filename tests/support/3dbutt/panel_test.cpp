// The panel painter: panels, groove frames, dividers, grey fills and text on grey.
#include "support/3dbutt/panel.h"

#include "surface_fixture.h"

namespace {

using PanelPainterTest = SurfaceTest;

// Draws on the blue surface and reads rows or columns back as letters, one per pixel with both
// ends included, so an expected string spells the cross-section of a frame. Right and bottom
// bounds are exclusive: with r from 2 to 100 the outline sits at 2 and 99, and 100 stays blue. The
// painter's settings are shared between calls, so a setting lasts until it is set again, and the
// setters checked here return the value they replaced.
TEST_F(PanelPainterTest, APanelHasAnOutlineTwoBevelsAndAGreyFace) {
    RECT r{2, 2, 100, 50};
    DrawPanel(dc, r);
    // Across the middle: outline, two white, grey ... grey, two dark grey, outline.
    EXPECT_EQ(Row(25, 1, 6), ".BWWGG");
    EXPECT_EQ(Row(25, 95, 100), "GGDDB.");
    // Down the middle: the same from top to bottom.
    EXPECT_EQ(Column(50, 1, 6), ".BWWGG");
    EXPECT_EQ(Column(50, 45, 50), "GGDDB.");
    // The top white line runs to the right end of its bevel; the corner below right stays grey.
    EXPECT_EQ(Row(3, 96, 99), "WWWB");
    EXPECT_EQ(Row(48, 96, 99), "DDGB");
    EXPECT_EQ(r.left, 2) << "the rectangle is given back only with return-inner";
}

TEST_F(PanelPainterTest, AGrooveHasARaisedBevelOutsideASunkenOne) {
    RECT r{2, 2, 100, 50};
    DrawGrooveFrame(dc, r);
    // From x = 2: outline, white, a grey gap, dark grey, then the face. The right side mirrors the
    // positions with white and dark grey exchanged.
    EXPECT_EQ(Row(25, 1, 7), ".BWGDGG");
    EXPECT_EQ(Row(25, 94, 100), "GGWGDB.");
    EXPECT_EQ(Column(50, 1, 7), ".BWGDGG");
    EXPECT_EQ(Column(50, 44, 50), "GGWGDB.");
    EXPECT_EQ(SetPanelSunken(0), 0) << "the groove puts the sunken setting back";
}

TEST_F(PanelPainterTest, SettingsChangeTheFrames) {
    EXPECT_EQ(SetPanelReturnInner(1), 0);
    EXPECT_EQ(SetPanelDouble(0), 1);
    RECT r{10, 10, 60, 40};
    DrawPanel(dc, r);
    EXPECT_EQ(Row(25, 9, 13), ".BWGG") << "one bevel only";
    // The rectangle moves in past the outline and the single bevel: 10 + 2 = 12 on the left, 40 -
    // 2 = 38 at the bottom.
    EXPECT_EQ(r.left, 12);
    EXPECT_EQ(r.bottom, 38);
    SetPanelDouble(1);
    EXPECT_EQ(SetPanelEnlarge(1), 0);
    RECT g{20, 20, 60, 60};
    DrawGrooveFrame(dc, g);
    // Row 40 lies just below the first panel, whose last row is 39, so x = 16 is still blue
    // although the two frames share columns.
    EXPECT_EQ(Row(40, 16, 18), ".BW") << "a groove grows by 3";
    // Return-inner is still on: the side grows out from 20 to 17, then comes in by outline, bevel,
    // gap and inner bevel.
    EXPECT_EQ(g.left, 17 + 4);
    RECT p{70, 50, 100, 75};
    DrawPanel(dc, p);
    EXPECT_EQ(Row(60, 67, 69), ".BW") << "a panel grows by 2";
    EXPECT_EQ(SetPanelSunken(1), 0);
    RECT s{70, 10, 110, 40};
    SetPanelEnlarge(0);
    DrawPanel(dc, s);
    EXPECT_EQ(Row(25, 69, 72), ".BDD") << "a sunken panel swaps the colours";
    EXPECT_EQ(Row(25, 106, 110), "GWWB.");
}

TEST_F(PanelPainterTest, DividersRunLightGreyDarkGreyThenBlack) {
    MoveTo(dc, 0, 0);
    DrawHorizontalDivider(dc, 10, 10, 50);
    // Of the 40 pixels from 10 to 49 the ends take 2 and 3, and dark grey fills the other 35. The
    // vertical one is 10 long, so the same ends leave 5.
    EXPECT_EQ(Row(10, 9, 50), ".GG" + std::string(35, 'D') + "BBB.");
    DrawVerticalDivider(dc, 5, 20, 30);
    EXPECT_EQ(Column(5, 19, 30), ".GG" + std::string(5, 'D') + "BBB.");
}

TEST_F(PanelPainterTest, GreyFillLeavesTheLastColumnAndRow) {
    GreyFill(dc, RECT{10, 10, 20, 15});
    // An ordinary exclusive right edge of 20 would fill up to 19; this fill stops at 18.
    EXPECT_EQ(Row(12, 9, 20), ".GGGGGGGGG..");
    EXPECT_EQ(Column(12, 9, 15), ".GGGG..");
}

TEST_F(PanelPainterTest, TextOnGreyRestoresTheBackgroundSettings) {
    SetBkColor(dc, RGB(1, 2, 3));
    SetBkMode(dc, TRANSPARENT);
    RECT r{10, 10, 100, 40};
    TextOnGrey(dc, "Hello", -1, r, DT_SINGLELINE | DT_CENTER, TRUE);
    // Setting a value returns the one it replaces, which is how the test reads back what
    // TextOnGrey left in the DC.
    EXPECT_EQ(SetBkColor(dc, RGB(0, 0, 0)), RGB(1, 2, 3));
    EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
    EXPECT_EQ(Code(At(11, 11)), 'G');
    EXPECT_EQ(Code(At(99, 39)), '.');
    int ink = 0;
    for (int y = 10; y < 40; ++y)
        for (int x = 10; x < 100; ++x) ink += At(x, y) == kPanelBlack ? 1 : 0;
    EXPECT_GT(ink, 10) << "the text was drawn";
}

}  // namespace
