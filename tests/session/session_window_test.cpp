// In a real window the login session's changes wake the window's loop: a sleep is logged off
// and its inhibitor released long before the clock's next tick, and the wake logs on again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenario/event_files.h"
#include "tests/scenario/program_run.h"
#include "tests/session/system_bus.h"
#include "tests/worklog/worklog_fixture.h"

namespace {

using namespace session_test;
using namespace worklog;
using namespace worklog::fixture;

bool Have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(SessionWindow, ASleepAndAWakeReachTheWindowsLoop) {
    if (!Have("Xvfb") || !Have("dbus-daemon")) GTEST_SKIP() << "Xvfb or dbus-daemon is missing";
    const fs::path dir = scenario::FreshDirectory("vog-session-window");
    const fs::path home = dir / "home";
    fs::create_directories(home);
    scenario::WriteEventFile(home / "vog.d8a", {});
    scenario::WriteEventFile(home / "vog.sav", {});
    WriteComputerLog(home / "vog.cot", {LogStamp{}, Stamp(2024, 3, 14, 8, 0, kLogOff)});
    std::ofstream(home / "vog.ini") << "[vog]\nNotice=NoNotice\nDisplay=Standard\n"
                                       "ComputerLog=YouBetcha\nAutoComputerLogoff=YouBetcha\n";
    // Its display number alone on standard output; what it says goes elsewhere.
    const Process xvfb(
        {"sh", "-c", "exec Xvfb -displayfd 1 -screen 0 800x600x24 -nolisten tcp 2>xvfb.err"},
        dir / "display", {}, dir);
    ASSERT_TRUE(WaitFor([&] { return ReadAll(dir / "display").find('\n') != std::string::npos; }));
    const std::string display = ReadAll(dir / "display");
    const SystemBus bus(dir);
    ASSERT_TRUE(bus.Ready());
    const LoginManager logind(bus, dir, {(home / "vog.cot").string()});
    ASSERT_TRUE(logind.Ready());
    const fs::path transcript = dir / "transcript.txt";
    Process vog(
        {VOG_PROGRAM}, dir / "vog.out",
        {"LC_ALL=C", "VOG_BACKEND=sdl", "DISPLAY=:" + display.substr(0, display.find('\n')),
         "SDL_AUDIODRIVER=dummy", "VOG_HOME=" + home.string(),
         "VOG_TRANSCRIPT=" + transcript.string(),
         "VOG_SCRIPT=", "VOG_CLOCK=", "DBUS_SYSTEM_BUS_ADDRESS=" + bus.Address(),
         "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (dir / "no-bus").string(), "XDG_SESSION_ID=31"});
    ASSERT_TRUE(WaitFor([&] { return CountLines(transcript, "main shown") == 1; }))
        << ReadAll(dir / "vog.out");
    ASSERT_TRUE(WaitFor([&] { return logind.Watchers() == 1; }));
    ASSERT_TRUE(logind.Emit("sleep"));
    // Three records before, the log-off at the sleep: the inhibitor goes once it is written.
    EXPECT_TRUE(WaitFor([&] { return CountLines(logind.Log(), "released vog.cot=40") == 1; }))
        << ReadAll(logind.Log());
    ASSERT_TRUE(logind.Emit("wake"));
    EXPECT_TRUE(WaitFor([&] { return CountLines(transcript, "session wake") == 1; }));
    EXPECT_TRUE(WaitFor([&] { return fs::file_size(home / "vog.cot") == 50; }));
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
