// The day-button painter: labels, the raised and pressed bevels, and which actions draw.
#include "support/3dbutt/button3d.h"

#include "platform/gdi/surface.h"
#include "surface_fixture.h"

namespace {

TEST(DayButtonLabel, NumbersAbove32AreBracketed) {
    EXPECT_EQ(DayButtonLabel("45"), "[13]");
    EXPECT_EQ(DayButtonLabel("33"), "[1]");
    EXPECT_EQ(DayButtonLabel("13"), "13");
    EXPECT_EQ(DayButtonLabel("32"), "32");
    EXPECT_EQ(DayButtonLabel(""), "");
    EXPECT_EQ(DayButtonLabel("abc"), "abc");
    EXPECT_EQ(DayButtonLabel(nullptr), "");
}

class DayButtonTest : public SurfaceTest {
  protected:
    DRAWITEMSTRUCT Item(UINT action, UINT state) {
        DRAWITEMSTRUCT item;
        item.CtlType = ODT_BUTTON;
        item.itemAction = action;
        item.itemState = state;
        item.hDC = dc;
        item.rcItem = RECT{0, 0, 40, 40};
        return item;
    }
};

// The shadow is the scroll-bar colour, which may well be the face's own grey; these tests
// paint the face white-free and look for the exact colours.
TEST_F(DayButtonTest, ARaisedButtonHasTwoWhiteLinesTopLeftAndTwoShadowLinesBottomRight) {
    DrawDayButton(Item(ODA_DRAWENTIRE, 0), "13", POINT{4, 4}, RGB(0, 0, 0), nullptr);
    const COLORREF shadow = GetSysColor(COLOR_SCROLLBAR);
    EXPECT_EQ(Row(20, 0, 3), "BWWG");
    EXPECT_EQ(Column(20, 0, 3), "BWWG");
    for (int p : {37, 38}) {
        EXPECT_EQ(At(p, 20), shadow) << p;
        EXPECT_EQ(At(20, p), shadow) << p;
    }
    EXPECT_EQ(Code(At(39, 20)), 'B');
    EXPECT_EQ(Code(At(20, 39)), 'B');
}

TEST_F(DayButtonTest, APressedButtonHasOneShadowLineTopLeftOnly) {
    DrawDayButton(Item(ODA_SELECT, ODS_SELECTED), "13", POINT{4, 4}, RGB(0, 0, 0), nullptr);
    const COLORREF shadow = GetSysColor(COLOR_SCROLLBAR);
    EXPECT_EQ(At(1, 20), shadow);
    EXPECT_EQ(At(20, 1), shadow);
    EXPECT_EQ(Code(At(0, 20)), 'B');
    // No second line and nothing white: the face's grey inside, also at the bottom and right.
    for (int p : {2, 37, 38}) {
        EXPECT_EQ(Code(At(p, 20)), 'G') << p;
        EXPECT_EQ(Code(At(20, p)), 'G') << p;
    }
    // A selection that is released draws raised again.
    DrawDayButton(Item(ODA_SELECT, 0), "13", POINT{4, 4}, RGB(0, 0, 0), nullptr);
    EXPECT_EQ(Row(20, 0, 3), "BWWG");
}

TEST_F(DayButtonTest, AFocusChangeDrawsNothing) {
    DrawDayButton(Item(ODA_FOCUS, ODS_FOCUS), "13", POINT{4, 4}, RGB(0, 0, 0), nullptr);
    for (int y = 0; y < 40; ++y) EXPECT_EQ(Row(y, 0, 39), std::string(40, '.')) << y;
}

TEST_F(DayButtonTest, TheLabelIsDrawnInItsColourAtItsPlace) {
    platform::gdi::StartRecording(dc);
    DrawDayButton(Item(ODA_DRAWENTIRE, 0), "45", POINT{6, 5}, RGB(255, 0, 0), nullptr);
    const auto drawn = platform::gdi::StopRecording(dc);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, "[13]");
    EXPECT_EQ(drawn[0].color, RGB(255, 0, 0));
    bool red = false;
    for (int y = 5; y < 25; ++y)
        for (int x = 6; x < 36; ++x) red = red || At(x, y) == RGB(255, 0, 0);
    EXPECT_TRUE(red);
}

}  // namespace
