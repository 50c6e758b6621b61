// The main window procedure: its message table, the tick's invalidations, the size snap, the
// quit question and the regional change.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>

#include "events/event_file.h"
#include "frame_fixture.h"
#include "platform/core/state.h"
#include "platform/core/windows.h"
#include "records/data_paths.h"
#include "shell/face.h"
#include "shell/main_window.h"

namespace {

// Checks the main window procedure by feeding it messages and reading back the state they leave.
// The first test compares the message table entry by entry; the others build a real window through
// MakeMain, then send a message, call ClockTick directly or change an option. Results are read
// from the shared Shell(), Opt() and Layout() state, from the window's pending update rectangle
// and from the lines the platform layer logged. MakeMain ends with a paint, so a rectangle found
// later comes from the test's own action.
TEST(MessageTable, HoldsTheMessagesInTheirOrderAndEndsInTheDefaultProcedure) {
    const std::array<UINT, 17> expected = {WM_CREATE,
                                           WM_PAINT,
                                           WM_DESTROY,
                                           WM_TIMECHANGE,
                                           WM_WININICHANGE,
                                           WM_TIMER,
                                           WM_SIZE,
                                           WM_CLOSE,
                                           WM_QUERYENDSESSION,
                                           WM_USER,
                                           WM_USER + 1,
                                           WM_USER + 2,
                                           WM_USER + 3,
                                           WM_USER + 4,
                                           WM_COMMAND,
                                           WM_MENUSELECT,
                                           0};
    // Stops the test on a length mismatch, because the loop below would otherwise index past the
    // end of a shorter table.
    ASSERT_EQ(MainMessageTableSize(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(MainMessageTable()[i].message, expected[i]) << i;
    EXPECT_EQ(MainMessageTable()[expected.size() - 1].handler, &DefWindowProc);
    // Entries 14 and 15 are WM_COMMAND and WM_MENUSELECT: one handler serves both and has to tell
    // them apart by the message.
    EXPECT_EQ(MainMessageTable()[14].handler, MainMessageTable()[15].handler);
}

// The real main window class, created as start-up creates it.
class MainWindowTest : public FrameTest {
  protected:
    // Order matters here: the files and options must be in place before CreateWindow, since
    // creation already runs the first tick. The 350 by 220 size is provisional; the computed size
    // exists only after UpdateLayout and is applied by SetWindowPos.
    HWND MakeMain() {
        // Data files in the current layout and no notice, so creation asks nothing.
        BuildDataPaths(home.string() + "/");
        EXPECT_TRUE(CreateEventFile(DataFilePaths().eventFile));
        EXPECT_TRUE(CreateEventFile(DataFilePaths().oldEventFile));
        WriteIni("Notice=NoNotice\n");
        ReadOptions();
        WNDCLASS wc;
        wc.lpfnWndProc = MainWndProc;
        wc.lpszClassName = kMainClassName;
        RegisterClass(&wc);
        HWND hwnd =
            CreateWindow(kMainClassName, kMainCaption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 50,
                         50, 350, 220, nullptr, nullptr, nullptr, nullptr);
        Program().mainWindow = hwnd;
        MeasureFaceFonts(hwnd);
        UpdateLayout();
        SetWindowPos(hwnd, nullptr, 0, 0, Layout().windowWidth, Layout().windowHeight,
                     SWP_NOMOVE | SWP_NOZORDER);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        // Uses up the invalidations left by creating, sizing and showing the window, so that a
        // tick that changes nothing can be seen to leave no update rectangle.
        platform::core::PaintNow(hwnd);
        return hwnd;
    }

    // Empty when nothing waits to be painted. The handle must belong to a live window, as the
    // result of Find is dereferenced at once.
    static std::optional<RECT> Invalid(HWND hwnd) { return platform::core::Find(hwnd)->update; }

    // All four edges must match, and an empty optional compares as false, so a missing
    // invalidation fails as surely as one that is too large.
    static bool Same(const std::optional<RECT>& a, const RECT& b) {
        return a && a->left == b.left && a->top == b.top && a->right == b.right &&
               a->bottom == b.bottom;
    }
};

TEST_F(MainWindowTest, CreationRunsTheFirstTickBeforeTheWindowIsShown) {
    MakeMain();
    // CalDate is written year, day, month and ClockTime minute before hour: the test clock starts
    // on 22 December 2026 at 9:00.
    EXPECT_EQ(Shell().lastDate, (CalDate{2026, 22, 12}));
    EXPECT_EQ(Shell().lastTime, (ClockTime{0, 9}));
    EXPECT_TRUE(Shell().statusText.empty());
}

TEST_F(MainWindowTest, ATickInvalidatesOnlyWhatChanged) {
    HWND hwnd = MakeMain();
    ClockTick(hwnd);
    EXPECT_FALSE(Invalid(hwnd)) << "nothing changed";
    platform::clock::Advance(static_cast<std::int64_t>(60) * 1000);
    ClockTick(hwnd);
    EXPECT_TRUE(Same(Invalid(hwnd), Layout().timeBox));
    platform::core::PaintNow(hwnd);
    // Midnight: both panels and the time box.
    platform::clock::Advance(static_cast<std::int64_t>((24 * 60 - 9 * 60 - 1) * 60) * 1000);
    // The clock stood at 9:01, and 1440 - 540 - 1 = 899 minutes later it is exactly 0:00 on the
    // 23rd.
    ClockTick(hwnd);
    EXPECT_EQ(Shell().lastDate, (CalDate{2026, 23, 12}));
    RECT both;
    // The window keeps a single update rectangle, so separate invalidations are compared as their
    // bounding box.
    UnionRect(&both, &Layout().calendarPanel, &Layout().datePanel);
    EXPECT_TRUE(Same(Invalid(hwnd), both));
    EXPECT_FALSE(platform::core::Find(hwnd)->updateErase);
}

TEST_F(MainWindowTest, ATimeChangeRepaintsBothPanels) {
    HWND hwnd = MakeMain();
    // The clock has not moved, so a plain tick would invalidate nothing; the message must force
    // the repaint by itself.
    SendMessage(hwnd, WM_TIMECHANGE, 0, 0);
    RECT both;
    UnionRect(&both, &Layout().calendarPanel, &Layout().datePanel);
    EXPECT_TRUE(Same(Invalid(hwnd), both));
}

TEST_F(MainWindowTest, TheWindowSnapsBackToItsComputedSize) {
    HWND hwnd = MakeMain();
    RECT before;
    GetWindowRect(hwnd, &before);
    SetWindowPos(hwnd, nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
    RECT after;
    GetWindowRect(hwnd, &after);
    EXPECT_EQ(after.right - after.left, Layout().windowWidth);
    EXPECT_EQ(after.bottom - after.top, Layout().windowHeight);
    // The snap corrects the size only and leaves the window where it was.
    EXPECT_EQ(after.left, before.left);
    // A minimize changes nothing.
    SendMessage(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
    GetWindowRect(hwnd, &after);
    EXPECT_EQ(after.right - after.left, Layout().windowWidth);
}

TEST_F(MainWindowTest, TheComputerLogLineMakesTheWindowOneLineTaller) {
    HWND hwnd = MakeMain();
    // Copied before the option changes, because UpdateComputerLine changes the layout it is read
    // from.
    const int height = Layout().windowHeight;
    Opt().computerLog = 1;
    UpdateComputerLine(hwnd);
    RECT r;
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.bottom - r.top, height + Layout().L + 2);
    platform::core::PaintNow(hwnd);
    // Marks the whole client area, so the next paint draws every text and not just the part the
    // new line touched.
    InvalidateRect(hwnd, nullptr, TRUE);
    platform::core::PaintNow(hwnd);
    const auto texts = platform::core::FaceTexts(hwnd);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Computer"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Logged Off"), texts.end());
}

TEST_F(MainWindowTest, WithoutADateChangeCloseQuitsWithoutAQuestion) {
    HWND hwnd = MakeMain();
    SendMessage(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_TRUE(Lines("msgbox").empty());
    EXPECT_TRUE(platform::core::S().quitPosted);
    EXPECT_EQ(Lines("help quit").size(), 1u);
}

TEST_F(MainWindowTest, AfterTheDateWasSetCloseAndEndOfSessionAsk) {
    HWND hwnd = MakeMain();
    Shell().dateChanged = 1;
    // One answer for each of the four messages below, used in order: close is cancelled, end of
    // session refused, end of session allowed, close confirmed. An earlier OK is not remembered.
    Script("press Cancel\npress Cancel\npress OK\npress OK\n");
    SendMessage(hwnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(hwnd)) << "Cancel keeps the program running";
    EXPECT_EQ(SendMessage(hwnd, WM_QUERYENDSESSION, 0, 0), 0)
        << "Cancel refuses the end of the session";
    EXPECT_EQ(SendMessage(hwnd, WM_QUERYENDSESSION, 0, 0), 1);
    // Agreeing to the end of the session only returns 1; the window is destroyed by the later
    // WM_CLOSE.
    EXPECT_TRUE(IsWindow(hwnd));
    SendMessage(hwnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(hwnd));
    const auto boxes = Lines("msgbox");
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0],
              "msgbox \"Date Vog\" \" System Date Was Changed\\r\\nDo You Really Want To Quit\" "
              "OK/Cancel question");
}

TEST_F(MainWindowTest, ARegionalChangeEmptiesTheStandardRate) {
    HWND hwnd = MakeMain();
    Opt().standardPrice = "12.50";
    ASSERT_EQ(SaveStandardRate(nullptr), 1);
    // Clears what is pending, so the time box found below was invalidated by the message alone.
    platform::core::PaintNow(hwnd);
    SendMessage(hwnd, WM_WININICHANGE, 0, 0);
    EXPECT_EQ(Opt().standardPrice, "");
    EXPECT_EQ(IniValue("StandardPrice"), "");
    EXPECT_TRUE(Same(Invalid(hwnd), Layout().timeBox));
    // Drops the options in memory, so the rate read next has to come from the settings file, as at
    // a new start.
    ResetOptions();
    ReadStandardRate();
    EXPECT_EQ(Opt().standardPrice, "") << "the empty value stays at the next start";
}

}  // namespace
