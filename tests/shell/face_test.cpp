// The face: its layout and window size from the metrics, the texts worked out from the date,
// and what a paint puts where.
#include <gtest/gtest.h>

#include <string>

#include "calendar/date_text.h"
#include "frame_fixture.h"
#include "platform/core/windows.h"
#include "platform/gdi/surface.h"
#include "shell/commands.h"
#include "shell/face.h"
#include "shell/face_text.h"
#include "shell/main_window.h"

namespace {

constexpr FaceMetrics kMetrics{7, 15, 8, 17, 20, 20, 1, 1};

bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(FaceLayout, ComesFromTheFontMetrics) {
    const FaceLayout f = ComputeFaceLayout(kMetrics, false, false);
    EXPECT_EQ(f.W, 20 * 7 + 12);
    EXPECT_EQ(f.H, 7 * 15 + 39);
    EXPECT_EQ(f.L, 17 + 11);
    EXPECT_TRUE(Same(f.calendarPanel, RECT{2, 2, 154, 146}));
    EXPECT_TRUE(Same(f.datePanel, RECT{156, 2, 308, 146}));
    EXPECT_TRUE(Same(f.timeBox, RECT{166, 146 - 15 - 9, 297, 139}));
    EXPECT_TRUE(Same(f.line1, RECT{2, 146, 308, 176}));
    EXPECT_TRUE(Same(f.line2, RECT{2, 176, 308, 206}));
    EXPECT_TRUE(Same(f.line3, RECT{2, 206, 308, 236}));
    EXPECT_TRUE(Same(f.statusLine, f.line1));
    EXPECT_TRUE(IsRectEmpty(&f.computerLine));
    EXPECT_TRUE(IsRectEmpty(&f.workLine));
    // The frame takes 2 pixels a side: the client area is 2W + 6 wide and ends 2 pixels below
    // the status line.
    EXPECT_EQ(f.windowWidth, 2 * 152 + 2 + 8);
    EXPECT_EQ(f.windowHeight, 144 + 28 + 20 + 20 + 8 + 2);
}

TEST(FaceLayout, EachLineInUseTakesTheNextPlaceAndMakesTheWindowTaller) {
    struct Case {
        bool computerLog;
        bool client;
        int computer;  // 0 none, else the line number
        int work;
        int status;
        int height;
    };
    const Case cases[] = {
        {false, false, 0, 0, 1, 222},
        {true, false, 1, 0, 2, 222 + 28 + 2},
        {false, true, 0, 1, 2, 222 + 28 + 2},
        {true, true, 1, 2, 3, 222 + 2 * 28 + 4},
    };
    for (const Case& c : cases) {
        const FaceLayout f = ComputeFaceLayout(kMetrics, c.computerLog, c.client);
        const RECT lines[] = {RECT{}, f.line1, f.line2, f.line3};
        EXPECT_TRUE(Same(f.computerLine, lines[c.computer])) << c.computerLog << c.client;
        EXPECT_TRUE(Same(f.workLine, lines[c.work])) << c.computerLog << c.client;
        EXPECT_TRUE(Same(f.statusLine, lines[c.status])) << c.computerLog << c.client;
        EXPECT_EQ(f.windowHeight, c.height) << c.computerLog << c.client;
    }
}

TEST(FaceText, MonthGrid) {
    // A 31-day month starting on a Saturday fills all six rows.
    const auto full = MonthGridRows(6, 31);
    EXPECT_EQ(full[0], std::string(18, ' ') + " 1 ");
    EXPECT_EQ(full[1], " 2  3  4  5  6  7  8 ");
    EXPECT_EQ(full[2], " 9 10 11 12 13 14 15 ");
    EXPECT_EQ(full[5], "30 31                ");
    // A 28-day February starting on a Sunday leaves the last two rows blank.
    const auto february = MonthGridRows(0, 28);
    EXPECT_EQ(february[0], " 1  2  3  4  5  6  7 ");
    EXPECT_EQ(february[3], "22 23 24 25 26 27 28 ");
    EXPECT_EQ(february[4], std::string(21, ' '));
    EXPECT_EQ(february[5], std::string(21, ' '));
}

TEST(FaceText, WeekdayAndDaysLeft) {
    EXPECT_EQ(WeekdayNameOf(2, 22), "Tuesday");
    EXPECT_EQ(WeekdayNameOf(6, 1), "Saturday");
    EXPECT_EQ(WeekdayNameOf(6, 2), "Sunday");
    EXPECT_EQ(WeekdayNameOf(7, 1), "Weekday Error");
    struct Case {
        CalDate date;
        bool leap{};
        int days{};
    };
    const Case cases[] = {
        {{2026, 31, 12}, false, 1},  {{2028, 31, 12}, true, 1},   {{2028, 1, 1}, true, 366},
        {{2026, 1, 1}, false, 365},  {{2028, 29, 2}, true, 307},  {{2028, 1, 3}, true, 306},
        {{2026, 22, 12}, false, 10}, {{2026, 28, 2}, false, 307},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DaysLeftInYear(c.date, c.leap), c.days) << c.date.day << "." << int(c.date.month);
    }
}

// A window whose paint is the face, sized by the layout.
class FacePicture : public FrameTest {
  protected:
    static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_PAINT) {
            PaintFace(hwnd);
            return 0;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    }

    static HWND MakeFace(CalDate date, ClockTime time) {
        BuildYearTable();
        WNDCLASS wc;
        wc.lpfnWndProc = Proc;
        wc.lpszClassName = "face";
        RegisterClass(&wc);
        HWND hwnd = CreateWindow("face", "Date Vog", WS_OVERLAPPEDWINDOW, 50, 50, 350, 220, nullptr,
                                 nullptr, nullptr, nullptr);
        // A menu bar as the program has, which the window size allows for.
        HMENU bar = CreateMenu();
        AppendMenu(bar, MF_STRING, 1, "&File");
        SetMenu(hwnd, bar);
        CreatePanelObjects();
        MeasureFaceFonts(hwnd);
        UpdateLayout();
        SetWindowPos(hwnd, nullptr, 0, 0, Layout().windowWidth, Layout().windowHeight,
                     SWP_NOMOVE | SWP_NOZORDER);
        Shell().lastDate = date;
        Shell().lastTime = time;
        ShowWindow(hwnd, SW_SHOWNORMAL);
        platform::core::PaintNow(hwnd);
        return hwnd;
    }
};

TEST_F(FacePicture, PaintsTheTextsInTheirOrder) {
    HWND hwnd = MakeFace({2026, 22, 12}, {0, 9});
    std::vector<std::string> expected = {"",
                                         "December ",
                                         " S  M  T  W  T  F  S",
                                         "       1  2  3  4  5 ",
                                         " 6  7  8  9 10 11 12 ",
                                         "13 14 15 16 17 18 19 ",
                                         "20 21 22 23 24 25 26 ",
                                         "27 28 29 30 31       ",
                                         "                     ",
                                         " December 2026 ",
                                         "Tuesday",
                                         " 22 ",
                                         "10 days",
                                         "until 2027",
                                         TimeText({0, 9})};
    std::vector<std::string> texts = platform::core::FaceTexts(hwnd);
    std::erase(texts, std::string());
    std::erase(expected, std::string());
    EXPECT_EQ(texts, expected);
}

TEST_F(FacePicture, PanelsHaveTheirBevelsAtTheirPixels) {
    HWND hwnd = MakeFace({2026, 22, 12}, {0, 9});
    const platform::gdi::Surface* surface = platform::core::WindowSurface(hwnd);
    ASSERT_NE(surface, nullptr);
    const int top = platform::core::MenuBarHeight(hwnd);
    auto at = [&](int x, int y) { return surface->Pixel(x, y + top); };
    const FaceLayout& f = Layout();
    const RECT c = f.calendarPanel;
    const int midY = (c.top + c.bottom) / 2;
    // Black outline, then two white bevels at the top and left, two dark grey at the right and
    // bottom, grey inside.
    EXPECT_EQ(at(c.left, midY), kPanelBlack);
    EXPECT_EQ(at(c.right - 1, midY), kPanelBlack);
    EXPECT_EQ(at(c.left + 1, midY), kPanelWhite);
    EXPECT_EQ(at(c.left + 2, midY), kPanelWhite);
    EXPECT_EQ(at(c.right - 2, midY), kPanelDarkGrey);
    EXPECT_EQ(at(c.right - 3, midY), kPanelDarkGrey);
    EXPECT_EQ(at(c.left + 10, c.top + 1), kPanelWhite);
    EXPECT_EQ(at(c.left + 10, c.bottom - 2), kPanelDarkGrey);
    EXPECT_EQ(at(c.left + 3, midY), kPanelGrey);
    // The divider under the month name: light grey, then dark grey, black at its end.
    const int dividerY = c.top + Program().fixedHeight + 5;
    EXPECT_EQ(at(c.left + 2, dividerY), kPanelGrey);
    EXPECT_EQ(at(c.left + 20, dividerY), kPanelDarkGrey);
    EXPECT_EQ(at(c.right - 2, dividerY), kPanelBlack);
    // The date panel sits right of it with the same frame.
    EXPECT_EQ(at(f.datePanel.left, midY), kPanelBlack);
    EXPECT_EQ(at(f.datePanel.left + 1, midY), kPanelWhite);
    // The status line is a groove: raised bevel 1 pixel inside the outline, sunken 3 inside.
    const RECT s = f.statusLine;
    EXPECT_EQ(at(s.left, s.top + 5), kPanelBlack);
    EXPECT_EQ(at(s.left + 1, s.top + 5), kPanelWhite);
    EXPECT_EQ(at(s.left + 3, s.top + 5), kPanelDarkGrey);
    EXPECT_EQ(at(s.right - 4, s.top + 5), kPanelWhite);
    // The window ends 2 pixels right of the panels and 2 below the status line.
    EXPECT_EQ(surface->Width(), 2 * f.W + 6);
    EXPECT_EQ(surface->Height() - top, s.bottom + 2);
}

TEST_F(FacePicture, TheDayNumberIsLargeAndBold) {
    HWND hwnd = MakeFace({2026, 22, 12}, {0, 9});
    const platform::gdi::Surface* surface = platform::core::WindowSurface(hwnd);
    const int top = platform::core::MenuBarHeight(hwnd);
    const int fh = Program().fixedHeight;
    const RECT d = Layout().datePanel;
    // The day number's band: from below the weekday line, Fh + 5 taller than a line.
    const int bandTop = d.top + 5 + (fh + 8) + (fh + 3);
    int darkRows = 0;
    for (int y = bandTop; y < bandTop + 2 * fh + 8; ++y) {
        bool dark = false;
        for (int x = d.left + 4; x < d.right - 4; ++x)
            dark = dark || surface->Pixel(x, y + top) == RGB(0, 0, 0);
        darkRows += dark ? 1 : 0;
    }
    // Taller than the fixed font's digits.
    EXPECT_GT(darkRows, fh);
}

TEST_F(FacePicture, TheStatusTextIsKeptAndRepaintedWithErasing) {
    HWND hwnd = MakeFace({2026, 22, 12}, {0, 9});
    SetStatusText(hwnd, "Adds an event");
    InvalidateRect(hwnd, nullptr, TRUE);
    platform::core::PaintNow(hwnd);
    const auto texts = platform::core::FaceTexts(hwnd);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "Adds an event");
    SetStatusText(hwnd, std::string(100, 'x').c_str());
    EXPECT_EQ(Shell().statusText.size(), 80u);
}

// Every menu help text fits the status line in the font the face draws it in, whatever bar is
// attached and whichever lines the face shows: the window keeps its width.
TEST_F(FacePicture, EveryMenuHelpTextFitsTheStatusLine) {
    HWND hwnd = MakeFace({2026, 22, 12}, {0, 9});
    const RECT room = StatusTextRect();
    HDC hdc = GetDC(hwnd);
    const LOGFONT description = StatusFontDescription();
    HFONT font = CreateFontIndirect(&description);
    SelectObject(hdc, font);
    TEXTMETRIC tm;
    GetTextMetrics(hdc, &tm);
    EXPECT_LE(tm.tmHeight, room.bottom - room.top);
    int texts = 0;
    for (unsigned command = 0; command <= 0xFFFF; ++command) {
        const char* text = MenuHelpText(static_cast<WORD>(command));
        if (!text) continue;
        ++texts;
        SIZE extent{};
        GetTextExtentPoint(hdc, text, -1, &extent);
        EXPECT_LE(extent.cx, room.right - room.left) << command << " \"" << text << "\"";
    }
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
    ReleaseDC(hwnd, hdc);
    EXPECT_GT(texts, 40);
}

}  // namespace
