// Fonts and metrics, TextOut and DrawText placement, background modes, prefixes, recording.
#include <gtest/gtest.h>

#include <cstring>

#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

// Checks the text side of the GDI layer in two ways: metrics and extents are compared with fixed
// numbers, and text is drawn through the fixture's dc and read back as pixels. The drawing tests
// compute where ink should fall from tmAscent, tmHeight and GetTextExtentPoint, so they hold for
// whatever font is selected, but depend on those measurements being right. Tests that draw more
// than once either use separate areas or fill the surface white in between, because InkBox and Row
// see whatever earlier calls left. The recording test reads the list of drawn items instead of
// pixels.
struct StockMetrics {
    int stock;
    const char* name;
    int averageWidth;
    int height;
    bool fixedPitch;
};

class StockFontTest : public GdiTest, public ::testing::WithParamInterface<StockMetrics> {};

TEST_P(StockFontTest, HasItsMeasuredMetrics) {
    const StockMetrics& m = GetParam();
    SelectObject(dc, GetStockObject(m.stock));
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_EQ(tm.tmAveCharWidth, m.averageWidth);
    EXPECT_EQ(tm.tmHeight, m.height);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_EQ(tm.tmExternalLeading, 0);
    SIZE size;
    ASSERT_TRUE(GetTextExtentPoint(dc, "MiW.", 4, &size));
    EXPECT_EQ(size.cy, tm.tmHeight);
    SIZE narrow;
    SIZE wide;
    GetTextExtentPoint(dc, "iiii", 4, &narrow);
    GetTextExtentPoint(dc, "WWWW", 4, &wide);
    // Comparing two booleans tests both directions: a fixed font must give equal widths, and a
    // proportional one must give different widths.
    EXPECT_EQ(narrow.cx == wide.cx, m.fixedPitch);
    if (m.fixedPitch) {
        // For the 7-pixel fixed fonts this is 4 * 7 = 28, so no extra spacing is added between
        // characters.
        EXPECT_EQ(wide.cx, 4 * tm.tmAveCharWidth);
    }
    EXPECT_EQ(tm.tmMaxCharWidth == tm.tmAveCharWidth, m.fixedPitch);
    // The low bit of tmPitchAndFamily has an inverted sense in Windows: set means variable pitch,
    // clear means fixed.
    EXPECT_EQ((tm.tmPitchAndFamily & 1) == 0, m.fixedPitch);
}

// Each row runs as a test of its own. The lambda makes the row's name part of the test name, so
// names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Stock, StockFontTest,
    ::testing::Values(StockMetrics{SYSTEM_FONT, "System", 9, 17, false},
                      StockMetrics{ANSI_FIXED_FONT, "AnsiFixed", 7, 15, true},
                      StockMetrics{OEM_FIXED_FONT, "OemFixed", 7, 15, true},
                      StockMetrics{SYSTEM_FIXED_FONT, "SystemFixed", 7, 15, true},
                      StockMetrics{ANSI_VAR_FONT, "AnsiVar", 7, 15, false},
                      StockMetrics{DEVICE_DEFAULT_FONT, "DeviceDefault", 9, 17, false}),
    [](const auto& param) { return std::string(param.param.name); });

// Builds a font from the three fields these tests vary. The sign of height is passed on unchanged,
// because it selects between the cell rule and the em rule.
HFONT MakeFont(int height, int weight, const char* face) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

TEST_F(GdiTest, CreatedFontsFollowTheHeightRuleAndTheFaceNames) {
    TEXTMETRIC tm;
    // A positive height is the cell: the largest size whose cell fits.
    HFONT day = MakeFont(24, FW_BOLD, "Helv");
    SelectObject(dc, day);
    GetTextMetrics(dc, &tm);
    EXPECT_EQ(tm.tmHeight, 24);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    EXPECT_EQ(tm.tmAveCharWidth, 13);
    // These heights need not exist exactly, so up to two pixels less is accepted: a request for 17
    // may give 15, 16 or 17, but never 18.
    for (int cell : {10, 17, 31}) {
        SelectObject(dc, MakeFont(cell, FW_NORMAL, "Arial"));
        GetTextMetrics(dc, &tm);
        EXPECT_LE(tm.tmHeight, cell);
        EXPECT_GE(tm.tmHeight, cell - 2);
    }
    // A negative height is the em size: -12 "Terminal" is the 7 x 15 fixed face.
    SelectObject(dc, MakeFont(-12, FW_NORMAL, "Terminal"));
    GetTextMetrics(dc, &tm);
    EXPECT_EQ(tm.tmAveCharWidth, 7);
    EXPECT_EQ(tm.tmHeight, 15);
    // Cell height is em size plus internal leading: 12 + 3 = 15.
    EXPECT_EQ(tm.tmInternalLeading, 3);
    // Weight 600 is bold already; unknown and empty faces draw in the sans face.
    TEXTMETRIC unknown;
    TEXTMETRIC sans;
    // Both fonts ask for the same height and end up bold, so only the face name could make their
    // metrics differ.
    SelectObject(dc, MakeFont(-13, 600, "No Such Face At All"));
    GetTextMetrics(dc, &unknown);
    SelectObject(dc, MakeFont(-13, FW_BOLD, ""));
    GetTextMetrics(dc, &sans);
    EXPECT_EQ(unknown.tmWeight, FW_BOLD);
    EXPECT_EQ(unknown.tmAveCharWidth, sans.tmAveCharWidth);
    EXPECT_EQ(unknown.tmHeight, sans.tmHeight);
    // Height 0 is the 12-pixel default.
    SelectObject(dc, MakeFont(0, FW_NORMAL, "Courier"));
    GetTextMetrics(dc, &tm);
    EXPECT_EQ(tm.tmHeight, 15);
    LOGFONT back;
    // GetObject returns the number of bytes copied. It gives back the request as it was made, even
    // though other fonts have been selected into the dc since.
    ASSERT_EQ(GetObject(day, sizeof back, &back), static_cast<int>(sizeof back));
    EXPECT_EQ(back.lfHeight, 24);
    EXPECT_STREQ(back.lfFaceName, "Helv");
}

TEST_F(GdiTest, TextOutPutsTheTopOfTheCellAtY) {
    SetBkMode(dc, TRANSPARENT);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    TextOut(dc, 10, 20, "HI", 2);
    const RECT ink = InkBox(RECT{0, 0, kWidth, kHeight});
    EXPECT_EQ(ink.bottom, 20 + tm.tmAscent);  // capitals stand on the baseline
    // Strictly greater, because capitals do not reach the top row of the cell; y positions the
    // cell, not the ink.
    EXPECT_GT(ink.top, 20);
    EXPECT_GE(ink.left, 10);
    SIZE size;
    GetTextExtentPoint(dc, "HI", 2, &size);
    EXPECT_LE(ink.right, 10 + size.cx);
}

TEST_F(GdiTest, OpaqueTextFillsItsCellAndTransparentTextDoesNot) {
    const COLORREF red = RGB(255, 0, 0);
    RECT all{0, 0, kWidth, kHeight};
    // Grey is neither the text colour nor a background colour used here, so untouched pixels can
    // be told from painted ones.
    FillRect(dc, &all, GetStockObject(LTGRAY_BRUSH));
    EXPECT_EQ(SetBkMode(dc, OPAQUE), OPAQUE) << "a DC starts opaque";
    EXPECT_EQ(SetBkColor(dc, red), kWhite);
    SIZE size;
    GetTextExtentPoint(dc, "Ab", 2, &size);
    TextOut(dc, 5, 5, "Ab", 2);
    EXPECT_EQ(At(5, 5), red);
    // The cell spans size.cx by size.cy pixels from (5, 5), so its last pixel is at 5 + size - 1
    // on each axis, and the next one must still be grey.
    EXPECT_EQ(At(5 + size.cx - 1, 5 + size.cy - 1), red);
    EXPECT_EQ(At(5 + size.cx, 5), kGrey);
    EXPECT_EQ(At(5, 5 + size.cy), kGrey);

    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    TextOut(dc, 5, 40, "Ab", 2);
    EXPECT_EQ(At(5, 40), kGrey);
    int black = 0;
    for (int y = 40; y < 40 + size.cy; ++y) {
        for (int x = 5; x < 5 + size.cx; ++x) {
            black += At(x, y) == kBlack;
            EXPECT_TRUE(At(x, y) == kBlack || At(x, y) == kGrey) << x << "," << y;
        }
    }
    // Without this count the loop above would also pass if nothing had been drawn.
    EXPECT_GT(black, 10);  // two-colour text: ink or background, nothing in between
}

TEST_F(GdiTest, DrawTextCentresInItsRectangle) {
    SetBkMode(dc, TRANSPARENT);
    RECT r{10, 10, 110, 60};
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    const int drawn = DrawText(dc, "Hello", -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    const RECT ink = InkBox(RECT{0, 0, kWidth, kHeight});
    // The side margins may differ by 2 pixels, since glyphs need not fill their advance width and
    // halving an odd remainder rounds.
    EXPECT_NEAR(ink.left - r.left, r.right - ink.right, 2);
    const int cellTop = r.top + (r.bottom - r.top - tm.tmHeight) / 2;
    EXPECT_EQ(ink.bottom, cellTop + tm.tmAscent);
    // With DT_VCENTER the result runs from the top of the rectangle to the bottom of the text, not
    // just the text height. A 17-pixel cell in these 50 rows starts (50 - 17) / 2 = 16 down, so
    // the result is 33.
    EXPECT_EQ(drawn, cellTop - r.top + tm.tmHeight);

    // The centred text must go first, or InkBox would enclose both drawings.
    surface.Fill(kWhite);
    DrawText(dc, "Hello", -1, &r, DT_SINGLELINE | DT_RIGHT);
    const RECT right = InkBox(RECT{0, 0, kWidth, kHeight});
    EXPECT_NEAR(right.right, r.right, 2);
    EXPECT_LE(right.right, r.right);
    EXPECT_EQ(right.bottom, r.top + tm.tmAscent);
}

TEST_F(GdiTest, DrawTextClipsUnlessToldNotTo) {
    SetBkMode(dc, TRANSPARENT);
    RECT narrow{10, 10, 20, 40};
    DrawText(dc, "WWWWWW", -1, &narrow, DT_SINGLELINE | DT_LEFT);
    // When its area holds no ink, InkBox gives a right edge equal to the area's left edge, here
    // 20.
    EXPECT_EQ(InkBox(RECT{20, 0, kWidth, kHeight}).right, 20);  // nothing right of the clip
    DrawText(dc, "WWWWWW", -1, &narrow, DT_SINGLELINE | DT_LEFT | DT_NOCLIP);
    EXPECT_GT(InkBox(RECT{20, 0, kWidth, kHeight}).right, 30);
}

TEST_F(GdiTest, DrawTextMeasuresBreaksAndUnderlinesPrefixes) {
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    SIZE size;
    GetTextExtentPoint(dc, "File", 4, &size);
    RECT calc{5, 5, 5, 5};
    // DT_CALCRECT keeps left and top and moves right and bottom to fit. The & marks a prefix and
    // adds no width, so the result matches plain "File".
    EXPECT_EQ(DrawText(dc, "&File", -1, &calc, DT_SINGLELINE | DT_CALCRECT), tm.tmHeight);
    EXPECT_EQ(calc.right, 5 + size.cx);
    EXPECT_EQ(calc.bottom, 5 + tm.tmHeight);
    RECT literal{0, 0, 0, 0};
    DrawText(dc, "A&&B", -1, &literal, DT_SINGLELINE | DT_CALCRECT);
    SIZE amp;
    GetTextExtentPoint(dc, "A&B", 3, &amp);
    EXPECT_EQ(literal.right, amp.cx);
    EXPECT_EQ(InkBox(RECT{0, 0, kWidth, kHeight}).right, 0);  // measuring draws nothing

    RECT wrap{0, 0, 60, 0};
    EXPECT_EQ(DrawText(dc, "one two three four", -1, &wrap, DT_WORDBREAK | DT_CALCRECT),
              3 * tm.tmHeight);
    EXPECT_LE(wrap.right, 60);
    SetBkMode(dc, TRANSPARENT);
    RECT drawnWrap{0, 0, 60, kHeight};
    DrawText(dc, "one two three four", -1, &drawnWrap, DT_WORDBREAK);
    const RECT wrapInk = InkBox(RECT{0, 0, kWidth, kHeight});
    // Ink below the second line and not past the third shows that drawing wraps into the same
    // three lines as measuring.
    EXPECT_GT(wrapInk.bottom, 2 * tm.tmHeight);
    EXPECT_LE(wrapInk.bottom, 3 * tm.tmHeight);
    EXPECT_LE(wrapInk.right, 60);
    surface.Fill(kWhite);
    RECT lines{0, 0, 100, 0};
    // Line ends break the text even without DT_WORDBREAK, and CR LF counts as one break, not two.
    EXPECT_EQ(DrawText(dc, "one\ntwo\r\nthree", -1, &lines, DT_CALCRECT), 3 * tm.tmHeight);

    // The prefixed letter gets a line one row below the baseline, under it alone.
    SetBkMode(dc, TRANSPARENT);
    RECT at{10, 10, 100, 40};
    DrawText(dc, "&File", -1, &at, DT_SINGLELINE);
    SIZE f;
    GetTextExtentPoint(dc, "F", 1, &f);
    const int underline = 10 + tm.tmAscent + 1;
    EXPECT_EQ(Row(underline, 10, 10 + f.cx - 1), std::string(f.cx, '#'));
    // Row includes both end columns, hence the + 1. If F were 9 wide and File 30, columns 19 to 40
    // would be 22 pixels, which is 30 - 9 + 1.
    EXPECT_EQ(Row(underline, 10 + f.cx, 10 + size.cx), std::string(size.cx - f.cx + 1, '.'));
    surface.Fill(kWhite);
    DrawText(dc, "&File", -1, &at, DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(Row(underline, 10, 10 + f.cx - 1), std::string(f.cx, '.'));
}

TEST_F(GdiTest, RecordingListsTextsWithTheirColoursInOrder) {
    using platform::gdi::DrawnItem;
    TextOut(dc, 0, 0, "before", 6);
    platform::gdi::StartRecording(dc);
    SetTextColor(dc, RGB(255, 0, 0));
    TextOut(dc, 0, 0, "[13]", 4);
    SetTextColor(dc, kBlack);
    RECT r{0, 20, 100, 40};
    DrawText(dc, "&Work && Play", -1, &r, DT_SINGLELINE);
    DrawText(dc, "measured", -1, &r, DT_CALCRECT);
    TextOut(dc, 0, 0, "", 0);
    const auto items = platform::gdi::StopRecording(dc);
    // Only two of the four calls since StartRecording count: measuring with DT_CALCRECT and
    // drawing an empty string add no item.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].kind, DrawnItem::Kind::Text);
    EXPECT_EQ(items[0].text, "[13]");
    EXPECT_EQ(items[0].color, RGB(255, 0, 0));
    // The recorded text is what appears on screen: the prefix mark is gone and && has become one
    // &.
    EXPECT_EQ(items[1].text, "Work & Play");
    EXPECT_EQ(items[1].color, kBlack);
    TextOut(dc, 0, 0, "after", 5);
    // "after" came once recording had stopped, so a second StopRecording has nothing to return.
    EXPECT_TRUE(platform::gdi::StopRecording(dc).empty());
}

TEST_F(GdiTest, TextIsWindows1252) {
    SetBkMode(dc, TRANSPARENT);
    for (const char* text : {"\xE9", "\x80", "\xFC"}) {
        surface.Fill(kWhite);
        SIZE size;
        GetTextExtentPoint(dc, text, 1, &size);
        // The cast through unsigned char makes a failure print the byte as 128 to 255 rather than
        // as a negative number where char is signed.
        EXPECT_GT(size.cx, 3) << static_cast<int>(static_cast<unsigned char>(text[0]));
        TextOut(dc, 10, 10, text, 1);
        EXPECT_LT(InkBox(RECT{0, 0, kWidth, kHeight}).left, kWidth);
    }
}

}  // namespace
