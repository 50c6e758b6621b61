// Window surfaces over resizes and window lifetimes, and the message pump when nothing is queued.
#include <algorithm>
#include <string>
#include <vector>

#include "fixture.h"
#include "platform/core/state.h"
#include "platform/core/windows.h"

namespace {

// Checks which pixels a window's surface holds after it is resized, destroyed, given a menu or
// drawn on through a DC, and that peeking at an empty queue loses no timer or post. Most tests
// paint a window red, change something and count the pixels that differ from the expected colour,
// so leftovers of old drawing show up as a count above zero. Looking through WindowSurface can
// itself bring pixels into being, so tests about when they are made ask HasPixels first.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr int kTimerId = 3;
constexpr UINT kTimerPeriodMs = 100;

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class SurfaceTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        WNDCLASS wc;
        wc.lpfnWndProc = PlainProc;
        wc.lpszClassName = "plain";
        // Fatal, since without the class no window in these tests could be created.
        ASSERT_NE(RegisterClass(&wc), 0);
    }
    static HWND MakeWindow(int width, int height) {
        HWND hwnd = CreateWindow("plain", "Plain", WS_OVERLAPPEDWINDOW, 10, 10, width, height,
                                 nullptr, nullptr, nullptr, nullptr);
        EXPECT_NE(hwnd, nullptr);
        return hwnd;
    }
    // Paints the whole client area through `hdc` (a DC of the window, maybe a stale one).
    static void PaintRed(HDC hdc) {
        HBRUSH red = CreateSolidBrush(kRed);
        // Larger than any window made here, the largest being 500x400, so the DC's clipping trims
        // the fill to the window.
        RECT all{0, 0, 2000, 2000};
        FillRect(hdc, &all, red);
        DeleteObject(red);
    }
    static void PaintRedNow(HWND hwnd) {
        HDC hdc = GetDC(hwnd);
        PaintRed(hdc);
        ReleaseDC(hwnd, hdc);
    }
    // The pixels of the window's surface that are not `color`, counted.
    static int PixelsOtherThan(HWND hwnd, COLORREF color) {
        platform::gdi::Surface* surface = platform::core::WindowSurface(hwnd);
        // A missing surface gives -1, so it cannot pass for the 0 that means every pixel matches.
        if (!surface) return -1;
        // Drawing still pending has to reach the pixels before they are read.
        surface->Flush();
        int other = 0;
        for (int y = 0; y < surface->Height(); ++y) {
            for (int x = 0; x < surface->Width(); ++x) other += surface->Pixel(x, y) != color;
        }
        return other;
    }
    // Looks at the window's record directly. WindowSurface would spoil the answer, as it yields a
    // surface even for a new window nobody has drawn on.
    static bool HasPixels(HWND hwnd) {
        const platform::core::Window* w = platform::core::Find(hwnd);
        return w && w->surface;
    }
    static SIZE SurfaceSize(HWND hwnd) {
        platform::gdi::Surface* surface = platform::core::WindowSurface(hwnd);
        // The 0x0 fallback cannot match a real surface, which is at least 1x1.
        return surface ? SIZE{surface->Width(), surface->Height()} : SIZE{0, 0};
    }
};

TEST_F(SurfaceTest, AResizedWindowShowsItsFaceColourEverywhere) {
    // Shrinking, growing back inside the old pixels, growing past them, and a client area of
    // nothing (the surface keeps one pixel).
    struct Step {
        int width;
        int height;
    };
    const std::vector<Step> steps{{120, 80}, {200, 120}, {40, 200}, {330, 60}, {500, 400}, {9, 9}};
    HWND hwnd = MakeWindow(200, 120);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(PixelsOtherThan(hwnd, face), 0);
    for (const Step& step : steps) {
        // Red everywhere before each resize, so a pixel carried over from the old size is counted
        // below.
        PaintRedNow(hwnd);
        ASSERT_EQ(PixelsOtherThan(hwnd, kRed), 0);
        // The flags make the call ignore the zero position and the null z-order handle; only the
        // size changes.
        SetWindowPos(hwnd, nullptr, 0, 0, step.width, step.height, SWP_NOMOVE | SWP_NOZORDER);
        RECT client;
        GetClientRect(hwnd, &client);
        const SIZE size = SurfaceSize(hwnd);
        // At 9x9 the frame leaves no client area, so client.right is 0 while the surface is still
        // 1 wide.
        EXPECT_EQ(size.cx, std::max<LONG>(1, client.right)) << step.width << "x" << step.height;
        EXPECT_EQ(size.cy, std::max<LONG>(1, client.bottom)) << step.width << "x" << step.height;
        EXPECT_EQ(PixelsOtherThan(hwnd, face), 0) << step.width << "x" << step.height;
    }
}

TEST_F(SurfaceTest, ADcKeptOverAResizeOrADestroyDrawsOnlyOnTheOldPixels) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    HWND resized = MakeWindow(200, 120);
    HDC kept = GetDC(resized);
    SetWindowPos(resized, nullptr, 0, 0, 150, 100, SWP_NOMOVE | SWP_NOZORDER);
    // The DC was taken at 200x120 and the window is now 150x100; red must not reach the new
    // surface.
    PaintRed(kept);
    ReleaseDC(resized, kept);
    EXPECT_EQ(PixelsOtherThan(resized, face), 0);

    HWND destroyed = MakeWindow(200, 120);
    kept = GetDC(destroyed);
    DestroyWindow(destroyed);
    // Made while the stale DC is still held, so this window would show the red if it had taken
    // over the pixels the DC draws on.
    HWND next = MakeWindow(180, 110);
    PaintRed(kept);
    // The window is gone, so the DC is released without naming one.
    ReleaseDC(nullptr, kept);
    EXPECT_EQ(PixelsOtherThan(next, face), 0);
}

TEST_F(SurfaceTest, AWindowMadeAfterAnotherIsGoneStartsClean) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Large then small, small then large, and equal sizes: the last is the case where old pixels
    // could be taken over unchanged.
    for (const auto& [first, second] : std::vector<std::pair<SIZE, SIZE>>{
             {{300, 200}, {120, 90}}, {{120, 90}, {300, 200}}, {{200, 120}, {200, 120}}}) {
        HWND gone = MakeWindow(first.cx, first.cy);
        PaintRedNow(gone);
        DestroyWindow(gone);
        HWND fresh = MakeWindow(second.cx, second.cy);
        EXPECT_EQ(PixelsOtherThan(fresh, face), 0) << second.cx << "x" << second.cy;
        DestroyWindow(fresh);
    }
}

TEST_F(SurfaceTest, TheMenuBarIsInThePixelsWheneverTheyAreLookedAt) {
    HWND hwnd = MakeWindow(200, 120);
    HMENU menu = CreateMenu();
    AppendMenu(menu, MF_STRING, 1, "&File");
    SetMenu(hwnd, menu);
    const int bar = GetSystemMetrics(SM_CYMENU);
    auto barShows = [&] {
        platform::gdi::Surface* surface = platform::core::WindowSurface(hwnd);
        // Taken afresh on each call because the width changes with the resize. The rightmost
        // column is clear of the item texts, which start at the left.
        const int right = surface->Width() - 1;
        // The bar fills rows 0 to bar - 1, the last of them a black line, and the window's face
        // begins at row bar.
        return surface->Pixel(right, 1) == GetSysColor(COLOR_MENU) &&
               surface->Pixel(right, bar - 1) == RGB(0, 0, 0) &&
               surface->Pixel(right, bar) == GetSysColor(COLOR_BTNFACE);
    };
    EXPECT_TRUE(barShows());
    SetWindowPos(hwnd, nullptr, 0, 0, 260, 150, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(barShows());
    AppendMenu(menu, MF_STRING, 2, "&Edit");
    // Changing a menu that is already attached does not redraw the bar by itself; DrawMenuBar asks
    // for it.
    DrawMenuBar(hwnd);
    EXPECT_TRUE(barShows());
}

TEST_F(SurfaceTest, PixelsAreMadeByADcThatDrawsWhatNoPaintCoversOrReads) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    HWND shown = MakeWindow(200, 120);
    // Showing the window leaves a paint to come, which is why the drawing below need not be kept.
    ShowWindow(shown, SW_SHOWNORMAL);
    HWND child = CreateWindow("plain", "", WS_CHILD | WS_VISIBLE, 5, 5, 40, 20, shown, nullptr,
                              nullptr, nullptr);
    // Measuring text makes none.
    HDC dc = GetDC(child);
    TEXTMETRIC tm{};
    SIZE extent{};
    EXPECT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_TRUE(GetTextExtentPoint(dc, "Wide", 4, &extent));
    EXPECT_GT(extent.cx, 0);
    ReleaseDC(child, dc);
    EXPECT_FALSE(HasPixels(shown));
    // Nor does a drawing the window's coming paint erases, on the window or a child.
    PaintRedNow(child);
    PaintRedNow(shown);
    EXPECT_FALSE(HasPixels(shown));
    // Reading a pixel is looking at them.
    dc = GetDC(shown);
    // Gives the face colour although the window was painted red just before: that drawing was not
    // kept.
    EXPECT_EQ(GetPixel(dc, 1, 1), face);
    ReleaseDC(shown, dc);
    EXPECT_TRUE(HasPixels(shown));

    // A window with no paint to come keeps what is drawn on it at once.
    HWND painted = MakeWindow(200, 120);
    ShowWindow(painted, SW_SHOWNORMAL);
    // Cancels the coming paint for the whole client area, so nothing will erase what is drawn
    // next.
    ValidateRect(painted, nullptr);
    dc = GetDC(painted);
    // Getting a DC makes no pixels; the fill on the next line does.
    EXPECT_FALSE(HasPixels(painted));
    PaintRed(dc);
    EXPECT_TRUE(HasPixels(painted));
    ReleaseDC(painted, dc);
    EXPECT_EQ(PixelsOtherThan(painted, kRed), 0);
}

TEST_F(SurfaceTest, ACountedPumpOfEmptyPeeksTakesTimersAndPostsTheMomentTheyCome) {
    HWND hwnd = MakeWindow(200, 120);
    constexpr int kPasses = 3000;
    constexpr int kTimerPass = 1000;
    constexpr int kPostPass = 2000;
    auto entry = [](int pass, UINT message) {
        return std::to_string(pass) + " " + std::to_string(message);
    };
    std::vector<std::string> taken;
    MSG msg;
    for (int pass = 0; pass < kPasses; ++pass) {
        // Set on pass 1, after pass 0 has already found the queue empty, so the timer must be
        // noticed by a pump that is already idling.
        if (pass == 1) SetTimer(hwnd, kTimerId, kTimerPeriodMs, nullptr);
        // The test moves the clock only here, by exactly one period, so one WM_TIMER is due in
        // this same pass and no second one later.
        if (pass == kTimerPass) platform::clock::Advance(kTimerPeriodMs);
        if (pass == kPostPass) PostMessage(hwnd, WM_USER, 0, 0);
        // The passes from here to 2999 must all come up empty.
        if (pass == kPostPass + 1) KillTimer(hwnd, kTimerId);
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) taken.push_back(entry(pass, msg.message));
    }
    // The entries read "1000 275" and "2000 1024": each message is taken in the very pass that
    // caused it, and any extra message would lengthen the list.
    EXPECT_EQ(taken,
              (std::vector<std::string>{entry(kTimerPass, WM_TIMER), entry(kPostPass, WM_USER)}));
}

}  // namespace
