// Windows, the queue and dispatch.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fixture.h"
#include "platform/gdi/font_files.h"
#include "platform/system/paths.h"

namespace {

// Drives real windows through the queue and records what their window procedure receives. The
// procedure is a plain function without access to the fixture, so it writes through this pointer,
// which SetUp aims at the running test's log before a window can be created. Tests clear that log
// once their window is set up, then compare it with the order they expect. Time comes from the
// platform clock, moved by Advance, so timers need no real waiting.
std::vector<std::string>* g_log = nullptr;

// Logs one word for each message it knows and passes the others to DefWindowProc. WM_USER + 3 is
// meant for SendMessage and is the one with a result other than zero.
LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            g_log->push_back("create");
            return 0;
        case WM_USER + 1:
            g_log->push_back("user1");
            return 0;
        case WM_USER + 2:
            g_log->push_back("user2");
            return 0;
        case WM_USER + 3:
            g_log->push_back("sent");
            // A value that a default answer of zero cannot be mistaken for.
            return 42;
        case WM_PAINT: {
            g_log->push_back("paint");
            PAINTSTRUCT ps;
            // BeginPaint marks the window as painted. Without it WM_PAINT would be produced again
            // and again, and a loop that empties the queue would not end.
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_TIMER:
            g_log->push_back("timer" + std::to_string(wParam));
            return 0;
        case WM_DESTROY:
            g_log->push_back("destroy");
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

class CoreTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Has to come before any window exists, since WM_CREATE already writes to the log.
        g_log = &log;
        WNDCLASS wc;
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = "test";
        ASSERT_NE(RegisterClass(&wc), 0);
    }
    static HWND MakeWindow() {
        HWND hwnd = CreateWindow("test", "Test", WS_OVERLAPPEDWINDOW, 10, 10, 200, 120, nullptr,
                                 nullptr, nullptr, nullptr);
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns one.
        EXPECT_NE(hwnd, nullptr);
        return hwnd;
    }
    std::vector<std::string> log;
};

TEST_F(CoreTest, PostedMessagesComeFirstThenPaintThenTimers) {
    HWND hwnd = MakeWindow();
    ShowWindow(hwnd, SW_SHOW);
    SetTimer(hwnd, 7, 1000, nullptr);
    // The timer is due before the messages are posted, so the order checked below comes from
    // priority and not from age.
    platform::clock::Advance(1000);
    PostMessage(hwnd, WM_USER + 1, 0, 0);
    PostMessage(hwnd, WM_USER + 2, 0, 0);
    // Removes "create" and whatever showing the window has logged.
    log.clear();
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    EXPECT_EQ(log, (std::vector<std::string>{"user1", "user2", "paint", "timer7"}));
}

TEST_F(CoreTest, SendMessageRunsAtOnceAndReturnsTheResult) {
    HWND hwnd = MakeWindow();
    PostMessage(hwnd, WM_USER + 1, 0, 0);
    log.clear();
    EXPECT_EQ(SendMessage(hwnd, WM_USER + 3, 0, 0), 42);
    // The posted message is still waiting: SendMessage calls the procedure directly and does not
    // empty the queue first.
    EXPECT_EQ(log, std::vector<std::string>{"sent"});
}

TEST_F(CoreTest, QuitEndsGetMessageWithItsCode) {
    HWND hwnd = MakeWindow();
    PostMessage(hwnd, WM_USER + 1, 0, 0);
    PostQuitMessage(5);
    MSG msg;
    // The message posted before the quit is still delivered; the quit comes after it, with the
    // exit code in wParam.
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_USER + 1);
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, WM_QUIT);
    EXPECT_EQ(msg.wParam, 5u);
}

TEST_F(CoreTest, TimerTicksOncePerPeriodAndStopsWhenKilled) {
    HWND hwnd = MakeWindow();
    SetTimer(hwnd, 1, 15000, nullptr);
    MSG msg;
    log.clear();
    platform::clock::Advance(14999);
    // The filter from WM_TIMER to WM_TIMER keeps other messages out of the answer. At 14999 of
    // 15000 milliseconds nothing is due, and one more makes the tick.
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    platform::clock::Advance(1);
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    KillTimer(hwnd, 1);
    // Four full periods pass, so a timer still alive would show itself.
    platform::clock::Advance(60000);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
}

// A run ended by a signal never reaches its normal end: what it learnt of the fonts is written
// as soon as the queue waits, and only then.
TEST_F(CoreTest, WaitingForInputKeepsWhatWasLearntOfTheFonts) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() /
        ("vog-core-fonts-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // A cache left by an earlier run would make the checks below meaningless.
    fs::remove_all(dir);
    const char* old = std::getenv("XDG_CACHE_HOME");
    // Copied because setenv may invalidate the pointer from getenv. After this, old serves just to
    // tell whether the variable was set.
    const std::string saved = old != nullptr ? old : "";
    setenv("XDG_CACHE_HOME", dir.c_str(), 1);
    // Both resets follow the change of the variable, so that the paths and the font knowledge are
    // worked out afresh from the new folder.
    platform::paths::Reset();
    platform::gdi::ResetFontFiles();
    const fs::path cache = dir / "vog" / "fonts";

    HWND hwnd = MakeWindow();
    // Asking for a family is what gives the font code something to write down.
    EXPECT_TRUE(platform::gdi::HasFontFamily("dejavu sans"));
    PostMessage(hwnd, WM_USER + 1, 0, 0);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_FALSE(fs::exists(cache)) << "written although a message was there to take";
    SetTimer(hwnd, 1, 1000, nullptr);
    // The posted message is taken and the timer is a second away, so GetMessage has nothing to
    // return and must wait.
    RunUntilEnd([&] { GetMessage(&msg, nullptr, 0, 0); });
    std::ifstream in(cache, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("family\t1\tdejavu sans\n"), std::string::npos) << text;

    // An unset variable is not the same as an empty one, so the two cases are restored
    // differently.
    if (old != nullptr) {
        setenv("XDG_CACHE_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_CACHE_HOME");
    }
    platform::paths::Reset();
    platform::gdi::ResetFontFiles();
    fs::remove_all(dir);
}

TEST_F(CoreTest, BroadcastReachesEveryTopLevelWindow) {
    MakeWindow();
    MakeWindow();
    log.clear();
    SendMessage(HWND_BROADCAST, WM_USER + 1, 0, 0);
    // Two windows of the same class share one log, so one entry from each is expected, already
    // there when SendMessage returns.
    EXPECT_EQ(log, (std::vector<std::string>{"user1", "user1"}));
}

TEST_F(CoreTest, MainWindowVisibilityIsInTheTranscript) {
    HWND hwnd = MakeWindow();
    ShowWindow(hwnd, SW_SHOWMINNOACTIVE);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    ShowWindow(hwnd, SW_HIDE);
    DestroyWindow(hwnd);
    // Hiding and destroying are separate entries, even though the window is already hidden when it
    // is destroyed.
    EXPECT_EQ(transcript, (std::vector<std::string>{"main minimized", "main shown", "main hidden",
                                                    "main destroyed"}));
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(CoreTest, ClientAreaLeavesFrameCaptionAndMenuBar) {
    HWND hwnd = MakeWindow();
    RECT r;
    GetClientRect(hwnd, &r);
    // The frame is one pixel wider than the system border on each side. With a border of 1 the
    // frame is 2, and the client width is 200 - 4 = 196.
    const int frame = GetSystemMetrics(SM_CXBORDER) + 1;
    EXPECT_EQ(r.right, 200 - 2 * frame);
    EXPECT_EQ(r.bottom, 120 - 2 * frame - GetSystemMetrics(SM_CYCAPTION));
    HMENU menu = CreateMenu();
    AppendMenu(menu, MF_STRING, 1, "&File");
    SetMenu(hwnd, menu);
    // The rectangle is read again because attaching the menu takes SM_CYMENU from the client
    // height.
    GetClientRect(hwnd, &r);
    EXPECT_EQ(r.bottom,
              120 - 2 * frame - GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYMENU));
}

}  // namespace
