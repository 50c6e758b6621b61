// The script reader and the driver's own commands.
#include <string>
#include <vector>

#include "fixture.h"

namespace {

using platform::automation::ParseScript;
using platform::automation::ScriptError;

// Checks how script text becomes commands, then how a script drives a running message loop. The
// parser tests need no window, while the DriverTest ones open a main window whose procedure notes
// the clock at each timer tick. Loop() pumps messages until the driver ends the run by throwing,
// and the exit code and transcript tell how it ended.
TEST(ScriptTest, ReadsCommandsStringsAndEscapes) {
    ScriptError error;
    auto commands = ParseScript(
        "# a comment\n\npress OK\ntype 110 \"a \\\"b\\\" \\\\ \\t\"\nexpect line 302 "
        "\"x\"\nscreenshot out.png main\n",
        &error);
    ASSERT_TRUE(commands);
    ASSERT_EQ(commands->size(), 4u);
    EXPECT_EQ((*commands)[0].verb, "press");
    EXPECT_EQ((*commands)[0].line, 3);
    EXPECT_EQ(*(*commands)[1].text, "a \"b\" \\ \t");
    // Unquoted arguments go to words without the verb, while the quoted string is kept apart in
    // text.
    EXPECT_EQ((*commands)[2].words, (std::vector<std::string>{"line", "302"}));
    EXPECT_EQ((*commands)[3].words, (std::vector<std::string>{"out.png", "main"}));
}

TEST(ScriptTest, RejectsWhatItCannotRun) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"press 1\nfly 2\n", 2}, {"type 110\n", 1},    {"type 110 \"open\n", 1},
        {"select 302\n", 1},     {"wait soon\n", 1},   {"expect colour \"x\"\n", 1},
        {"menu 1 \"x\"\n", 1},   {"show dialog\n", 1}, {"type 1 \"\\q\"\n", 1},
    };
    for (const auto& c : cases) {
        ScriptError error;
        EXPECT_FALSE(ParseScript(c.text, &error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
    }
}

int g_ticks = 0;
// A window procedure has no access to the test object, so SetUp points this at the current test's
// vector.
std::vector<int>* g_tickTimes = nullptr;

LRESULT TickProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) {
        ++g_ticks;
        SYSTEMTIME st;
        GetLocalTime(&st);
        // Seconds past the hour equal seconds since the start, because the fixture sets the clock
        // to 09:00.
        g_tickTimes->push_back(st.wMinute * 60 + st.wSecond);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class DriverTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        g_ticks = 0;
        g_tickTimes = &times;
        WNDCLASS wc;
        wc.lpfnWndProc = TickProc;
        wc.lpszClassName = "tick";
        RegisterClass(&wc);
        main = CreateWindow("tick", "Ticks", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                            nullptr, nullptr);
        ShowWindow(main, SW_SHOW);
        // Showing the main window adds a line to the transcript, which the tests should not have
        // to expect.
        transcript.clear();
    }
    // The result is -1 if GetMessage returns zero on WM_QUIT, so a 0 proves that the driver ended
    // the run.
    static int Loop() {
        return RunUntilEnd([] {
            MSG msg;
            while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
        });
    }
    std::vector<int> times;
    HWND main = nullptr;
};

TEST_F(DriverTest, WaitDeliversEveryTickInOrderAtItsTime) {
    SetTimer(main, 1, 15000, nullptr);
    Script("wait 60\nwait 10\n");
    EXPECT_EQ(Loop(), 0);
    // The waits add up to 70 seconds, so the tick due at 75 is not reached.
    EXPECT_EQ(times, (std::vector<int>{15, 30, 45, 60}));
    SYSTEMTIME st;
    GetLocalTime(&st);
    EXPECT_EQ(st.wHour * 3600 + st.wMinute * 60 + st.wSecond, 9 * 3600 + 70);
    EXPECT_EQ(transcript, std::vector<std::string>{"end"});
}

TEST_F(DriverTest, AFailedExpectEndsTheRunWithCodeOne) {
    Script("expect none\nexpect caption \"Elsewhere\"\nwait 5\n");
    EXPECT_EQ(Loop(), 1);
    // The number is the script line that failed. The wait after it never runs, and no "end" is
    // written.
    EXPECT_EQ(transcript, std::vector<std::string>{"fail 2: the caption is \"Ticks\""});
}

TEST_F(DriverTest, WithNoScriptTheMainWindowIsClosedOnceIdle) {
    // WM_CLOSE destroys it; with nothing left open the driver ends the run.
    EXPECT_EQ(Loop(), 0);
    EXPECT_EQ(transcript, (std::vector<std::string>{"main destroyed", "end"}));
}

}  // namespace
