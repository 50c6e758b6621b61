/*
 * Checks the system calls outside file handling: module name, global memory, help, beeps and time.
 * The fixture collects trace lines through a sink, and tests of help and beeps compare those lines
 * with what an installed viewer or player received. Several tests end with ResetSystemState and
 * then check that leaked memory, recorded help calls or the virtual clock are gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/system/clock.h"
#include "platform/system/events.h"
#include "platform/system/help_viewer.h"
#include "platform/system/paths.h"
#include "platform/system/trace.h"
#include "platform/win.h"
#include "temp_home.h"

namespace sys = platform::system;

namespace {

class SystemCalls : public vogtest::TempHome {
  protected:
    void SetUp() override {
        TempHome::SetUp();
        platform::trace::SetSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    // The sink holds a pointer to this fixture, so it is removed before the fixture goes; the
    // player and viewer would otherwise carry over into the next test.
    void TearDown() override {
        platform::trace::SetSink(nullptr);
        sys::SetBeepPlayer(nullptr);
        sys::SetHelpViewer(nullptr);
        TempHome::TearDown();
    }
    std::vector<std::string> lines;
};

// Static, so that a player that captures nothing can reach it. It outlives a test, which therefore
// clears it before counting.
std::vector<unsigned>& Beeps() {
    static std::vector<unsigned> beeps;
    return beeps;
}

std::vector<std::string>& Viewed() {
    static std::vector<std::string> viewed;
    return viewed;
}

}  // namespace

TEST_F(SystemCalls, ModuleFileNameIsInTheDataDirectory) {
    std::array<char, 256> name{};
    const int n = GetModuleFileName(nullptr, name.data(), static_cast<int>(name.size()));
    EXPECT_EQ(std::string(name.data()), platform::paths::DataDir() + "vog");
    EXPECT_EQ(n, static_cast<int>(std::strlen(name.data())));
    // Four bytes hold three characters and the terminator; the result counts only the characters.
    std::array<char, 4> small{};
    EXPECT_EQ(GetModuleFileName(nullptr, small.data(), 4), 3);
    EXPECT_EQ(std::string(small.data()), platform::paths::DataDir().substr(0, 3));
    EXPECT_EQ(GetWinFlags() & (WF_PMODE | WF_ENHANCED | WF_STANDARD), WF_PMODE | WF_ENHANCED);
}

TEST_F(SystemCalls, GlobalMemoryLocksCountsAndFrees) {
    const HGLOBAL mem = GlobalAlloc(GHND, 100);
    ASSERT_NE(mem, nullptr);
    EXPECT_EQ(GlobalSize(mem), 100u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(mem));
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(bytes[i], 0) << i;
    bytes[99] = 7;
    // Locks are counted: two locks, then the first unlock leaves one and returns true, the second
    // leaves none and returns false.
    EXPECT_EQ(GlobalLock(mem), bytes);  // a second lock, the same bytes
    EXPECT_TRUE(GlobalUnlock(mem));     // still locked once
    EXPECT_FALSE(GlobalUnlock(mem));
    EXPECT_FALSE(GlobalUnlock(mem));  // not locked at all
    EXPECT_EQ(GlobalFree(mem), nullptr);
    EXPECT_EQ(GlobalLock(mem), nullptr);
    EXPECT_EQ(GlobalSize(mem), 0u);
    EXPECT_EQ(GlobalFree(mem), mem);  // a freed handle is refused

    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 0x40000000), nullptr);  // 1 GB is past any use
    // A block of no bytes still locks to a non-null pointer, so it can be told from a failed
    // allocation.
    const HGLOBAL empty = GlobalAlloc(GMEM_FIXED, 0);
    EXPECT_NE(GlobalLock(empty), nullptr);
    EXPECT_EQ(GlobalSize(empty), 0u);

    const HGLOBAL leaked = GlobalAlloc(GHND, 10);
    sys::ResetSystemState();
    EXPECT_EQ(GlobalLock(leaked), nullptr);
}

// A large block gets pages of its own: zeroed when asked for, and again after a freed block of the
// same size was written all over.
TEST_F(SystemCalls, LargeGlobalBlocksAreZeroFilledEveryTime) {
    // The odd 5 bytes make the size no multiple of a page, so the last byte lies in a partly used
    // one.
    constexpr DWORD kLarge = 3u * 1024u * 1024u + 5u;
    for (int round = 0; round < 2; ++round) {
        const HGLOBAL mem = GlobalAlloc(GHND, kLarge);
        ASSERT_NE(mem, nullptr);
        EXPECT_EQ(GlobalSize(mem), kLarge);
        auto* bytes = static_cast<unsigned char*>(GlobalLock(mem));
        ASSERT_NE(bytes, nullptr);
        // A step just under 4096 touches each 4 KiB page at least once without checking three
        // million bytes.
        for (DWORD i = 0; i < kLarge; i += 4093) ASSERT_EQ(bytes[i], 0) << round << " " << i;
        ASSERT_EQ(bytes[kLarge - 1], 0);
        // Leaves the block dirty, so that the second round would see 0xA5 if reused memory were
        // not cleared.
        std::fill(bytes, bytes + kLarge, 0xA5);
        GlobalUnlock(mem);
        EXPECT_EQ(GlobalFree(mem), nullptr);
    }
}

TEST_F(SystemCalls, HelpIsRecordedWrittenAndHandedToTheViewer) {
    // No viewer is set yet: the call still succeeds, and is traced and recorded.
    EXPECT_TRUE(WinHelp(nullptr, "/x/vog.hlp", HELP_KEY,
                        reinterpret_cast<std::uintptr_t>("Add \"Event\"")));
    // What the viewer returns becomes the result of WinHelp, which is why HELP_QUIT gives false
    // below.
    sys::SetHelpViewer([](HWND, const sys::HelpCall& call) {
        Viewed().push_back(call.keyword);
        return call.command != HELP_QUIT;
    });
    Viewed().clear();
    EXPECT_TRUE(WinHelp(nullptr, "/x/vog.hlp", HELP_INDEX, 0));
    EXPECT_TRUE(WinHelp(nullptr, "/x/vog.hlp", HELP_CONTEXT, 12));
    EXPECT_FALSE(WinHelp(nullptr, "/x/vog.hlp", HELP_QUIT, 0));
    // Quotes inside the keyword are escaped in the trace, and the context call is traced as "help
    // index", like the index call before it.
    EXPECT_EQ(lines, (std::vector<std::string>{"help key \"Add \\\"Event\\\"\"", "help index",
                                               "help index", "help quit"}));
    EXPECT_EQ(Viewed().size(), 3u);
    // One call came before the viewer was set and three after it, so four are recorded though the
    // viewer saw three.
    ASSERT_EQ(sys::HelpCalls().size(), 4u);
    EXPECT_EQ(sys::HelpCalls()[0].file, "/x/vog.hlp");
    EXPECT_EQ(sys::HelpCalls()[0].command, HELP_KEY);
    EXPECT_EQ(sys::HelpCalls()[0].keyword, "Add \"Event\"");
    sys::ResetSystemState();
    EXPECT_TRUE(sys::HelpCalls().empty());
}

TEST_F(SystemCalls, BeepIsWrittenThenPlayed) {
    // With no player set the beep is still traced, so two lines but one played beep are expected.
    MessageBeep(0);
    sys::SetBeepPlayer([](unsigned type) { Beeps().push_back(type); });
    Beeps().clear();
    MessageBeep(MB_ICONEXCLAMATION);
    EXPECT_EQ(lines, (std::vector<std::string>{"beep", "beep"}));
    EXPECT_EQ(Beeps(), std::vector<unsigned>{MB_ICONEXCLAMATION});
}

TEST_F(SystemCalls, TimeCallsFollowTheVirtualClock) {
    ASSERT_TRUE(platform::clock::Init(std::string_view("2024-03-14 09:00:05")));
    SYSTEMTIME st;
    GetLocalTime(&st);
    EXPECT_EQ(st.wYear, 2024);
    EXPECT_EQ(st.wMonth, 3);
    EXPECT_EQ(st.wDay, 14);
    // Days count from Sunday as 0, and 14 March 2024 was a Thursday.
    EXPECT_EQ(st.wDayOfWeek, 4);
    EXPECT_EQ(st.wHour, 9);
    EXPECT_EQ(st.wSecond, 5);
    const DWORD ticks = GetTickCount();
    platform::clock::Advance(15'000);
    EXPECT_EQ(GetTickCount() - ticks, 15'000u);

    // The structure still holds second 5 while the clock has moved on to 20; reading 5 back shows
    // that the time is set along with the date.
    st.wDay = 1;
    st.wMonth = 1;
    ASSERT_TRUE(SetLocalTime(&st));
    GetLocalTime(&st);
    EXPECT_EQ(st.wDay, 1);
    EXPECT_EQ(st.wMonth, 1);
    EXPECT_EQ(st.wSecond, 5);
    // Months run from 1 to 12, so 0 is refused.
    st.wMonth = 0;
    EXPECT_FALSE(SetLocalTime(&st));
    sys::ResetSystemState();
    EXPECT_FALSE(platform::clock::IsVirtual());
}
