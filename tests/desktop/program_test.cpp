// The programs as a desktop starts them: --help and --version answered and nothing touched, an
// unknown option refused, a broken install (no window module) told on standard error and as a
// desktop notification with nothing touched, and a run in a window writing no transcript unless
// asked.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform_notify/session_bus.h"
#include "tests/scenario/event_files.h"

namespace {

namespace fs = std::filesystem;
using testbus::ReadAll;
using testbus::WaitFor;

struct Result {
    // Stays -1 unless a normal exit supplies a status, so it can't be mistaken for a real exit
    // code.
    int code = -1;
    std::string out;
    std::string err;
};

// Gives each test a directory of its own, with an empty home inside it. Run points the program's
// home, XDG and transcript paths into that home but captures output beside it, so Untouched sees
// only what the program itself left behind.
class DesktopRun : public testing::Test {
  protected:
    void SetUp() override {
        // The test name and process id keep tests running in parallel apart; clearing the
        // directory first removes leftovers from an earlier process that had the same id.
        dir = fs::temp_directory_path() /
              ("vog-desktop-" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "home");
    }
    void TearDown() override {
        // A failed test keeps its directory, so the captured output and transcripts can be read
        // afterwards.
        if (!HasFailure()) fs::remove_all(dir);
    }

    // Runs `command` with HOME and every XDG directory in dir/home; a display is named, so a
    // program that started would try to open a window.
    Result Run(const std::string& command, const std::string& settings = "") const {
        const fs::path home = dir / "home";
        // The order matters: env removes the inherited variables first, then assigns from left to
        // right, with the last value winning. Settings come after the defaults, so they can
        // replace DISPLAY=:9999 or bring back VOG_HOME. The command is left unquoted so that it
        // can carry arguments or a prefix of its own.
        const std::string line =
            "env -u VOG_HOME -u VOG_BACKEND -u VOG_SCRIPT DISPLAY=:9999 HOME='" + home.string() +
            "' XDG_DATA_HOME='" + (home / "data").string() + "' XDG_CONFIG_HOME='" +
            (home / "config").string() + "' XDG_CACHE_HOME='" + (home / "cache").string() +
            "' VOG_TRANSCRIPT='" + (home / "transcript").string() + "' " + settings + " " +
            command + " >'" + (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
        // Blocks until the command ends, so the output files are read only after the run. A
        // program that must stay up beside another needs a Child instead.
        const int status = std::system(line.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(dir / "out"),
                ReadAll(dir / "err")};
    }
    // Even an empty subdirectory or a transcript counts as a touch, since both would appear in
    // home.
    bool Untouched() const { return fs::is_empty(dir / "home"); }

    fs::path dir;
};

TEST_F(DesktopRun, HelpAndVersionAnswerOnStandardOutputAndTouchNothing) {
    Result r = Run(VOG_PROGRAM " --help");
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.starts_with("Usage: vog")) << r.out;
    EXPECT_NE(r.out.find("VOG_TRANSCRIPT"), std::string::npos);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(Untouched());

    r = Run(VOG_PROGRAM " N --version");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "vog " VOG_VERSION "\n");
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(Untouched());
}

TEST_F(DesktopRun, AnUnknownOptionIsRefusedWithTheUsageAndTouchesNothing) {
    // "--versions" shows that a longer word isn't taken for the option it begins with.
    for (const char* option : {"--frobnicate", "--", "--versions"}) {
        const Result r = Run(std::string(VOG_PROGRAM) + " " + option);
        EXPECT_EQ(r.code, 2) << option;
        EXPECT_EQ(r.out, "") << option;
        EXPECT_TRUE(
            r.err.starts_with(std::string("vog: unknown option ") + option + "\nUsage: vog"))
            << r.err;
        EXPECT_TRUE(Untouched()) << option;
    }
}

TEST_F(DesktopRun, TheToolsAnswerHelp) {
    for (const char* tool : {VOG_ICAL, VOG_LOG}) {
        const Result r = Run(std::string(tool) + " --help");
        EXPECT_EQ(r.code, 0) << tool << r.err;
        EXPECT_NE(r.out.find("vog-"), std::string::npos) << tool << r.out;
        EXPECT_TRUE(Untouched()) << tool;
    }
    const Result r = Run(std::string(VOG_ICAL) + " --frobnicate");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("usage"), std::string::npos) << r.err;
}

TEST_F(DesktopRun, WithoutItsWindowModuleTheProgramTellsTheDesktopAndTouchesNothing) {
    if (!testbus::HaveDbusDaemon()) GTEST_SKIP() << "dbus-daemon is not installed";
    // The copy sits in a new directory with no window module beside it, and copy_file carries over
    // the permissions that let it run.
    const fs::path alone = dir / "bin" / "vog";
    fs::create_directories(alone.parent_path());
    fs::copy_file(VOG_PROGRAM, alone);
    testbus::SessionBus bus(dir / "bus");
    ASSERT_TRUE(bus.Ready());
    const fs::path log = dir / "notifications.log";
    // The notification server must be up before the program runs, so that there is someone to
    // receive the message.
    ASSERT_TRUE(bus.StartServer(NOTIFICATION_SERVER, log));

    const Result r = Run(alone.string(), "DBUS_SESSION_BUS_ADDRESS=" + bus.Address());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("vog: cannot open a window: no window module vog-sdl.so"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(Untouched());
    // The log may be filled only after the program has exited, so it is polled instead of read
    // once.
    ASSERT_TRUE(WaitFor([&] { return !ReadAll(log).empty(); }, std::chrono::seconds(5)));
    EXPECT_TRUE(
        ReadAll(log).starts_with("Notify\tDate Vog\tvog\tDate Vog cannot open its window\t"))
        << ReadAll(log);
}

// The shell's "command -v" exits with 0 when it finds the tool. The name goes into the shell line
// unquoted, so pass a plain word.
bool Have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// A run in a real window prints nothing on standard output; its transcript goes where
// VOG_TRANSCRIPT says, and without it nowhere.
TEST_F(DesktopRun, InAWindowTheTranscriptGoesOnlyWhereAsked) {
    if (!Have("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    // With -displayfd 1, Xvfb picks a free display and writes its number to standard output, here
    // the file dir/display. No fixed number can then clash with another server.
    const testbus::Child xvfb(std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0",
                                                       "800x600x24", "-nolisten", "tcp"},
                              dir / "display", std::vector<std::string>{}, dir / "xvfb.err");
    // Waiting for the newline, not just for some text, avoids reading half a number: "12\n"
    // becomes ":12".
    ASSERT_TRUE(WaitFor([&] { return ReadAll(dir / "display").find('\n') != std::string::npos; },
                        std::chrono::seconds(10)));
    const std::string display =
        ":" + ReadAll(dir / "display").substr(0, ReadAll(dir / "display").find('\n'));
    const fs::path data = dir / "data";
    fs::create_directories(data);
    scenario::WriteEventFile(data / "vog.d8a", {});
    // The temporary stream closes at the end of this statement, so the settings are on disk before
    // the program starts.
    std::ofstream(data / "vog.ini") << "[vog]\nDisplay=CheckThenQuit\nNotice=NoNotice\n";
    // Nothing creates the no-bus socket, so the run can't reach the session bus of whoever runs
    // the tests.
    const std::string settings =
        "DISPLAY=" + display + " VOG_HOME='" + data.string() +
        "' SDL_AUDIODRIVER=dummy DBUS_SESSION_BUS_ADDRESS=unix:path=" + (dir / "no-bus").string();
    // A window that stays (the run goes wrong) is ended after a while.
    Result r = Run("env -u VOG_TRANSCRIPT " + settings + " timeout 30 " VOG_PROGRAM);
    // timeout exits with 124 when it has to end the program, so a window that stays open fails
    // here.
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // This time Run's own VOG_TRANSCRIPT is left in place, which sends the transcript to home.
    r = Run("timeout 30 " VOG_PROGRAM, settings);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(ReadAll(dir / "home" / "transcript").find("exit 0"), std::string::npos);
}

}  // namespace

namespace {

// A second start on the same data directory brings the first, an icon in a real window, up at
// once: its wait hears the request, long before its 15-second clock ticks.
TEST_F(DesktopRun, ASecondStartBringsTheFirstWindowUpAtOnce) {
    if (!Have("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    const testbus::Child xvfb(std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0",
                                                       "800x600x24", "-nolisten", "tcp"},
                              dir / "display", std::vector<std::string>{}, dir / "xvfb.err");
    ASSERT_TRUE(WaitFor([&] { return ReadAll(dir / "display").find('\n') != std::string::npos; },
                        std::chrono::seconds(10)));
    const std::string display =
        ":" + ReadAll(dir / "display").substr(0, ReadAll(dir / "display").find('\n'));
    const fs::path data = dir / "data";
    fs::create_directories(data);
    // Replaces the mode outright, leaving access to the owner alone whatever the umask was.
    fs::permissions(data, fs::perms::owner_all, fs::perm_options::replace);
    scenario::WriteEventFile(data / "vog.d8a", {});
    std::ofstream(data / "vog.ini") << "[vog]\nDisplay=Minimized\nNotice=NoNotice\n";
    const fs::path transcript = dir / "first.transcript";
    // Started as a Child because it must still be running when the second start happens. Its
    // transcript lies outside home, apart from the one Run gives the second program.
    const testbus::Child first(
        std::vector<std::string>{VOG_PROGRAM}, dir / "first.out",
        {"DISPLAY=" + display, "VOG_HOME=" + data.string(), "VOG_TRANSCRIPT=" + transcript.string(),
         "SDL_AUDIODRIVER=dummy", "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (dir / "no-bus").string(),
         "LC_ALL=C"},
        dir / "first.err");
    // Matches a whole line, newlines included, so a longer line containing the same words doesn't
    // count. The file is read afresh on each call, which lets WaitFor poll it.
    const auto says = [&](const std::string& line) {
        return ReadAll(transcript).find("\n" + line + "\n") != std::string::npos;
    };
    // Its start-up is over once it listens and shows its icon.
    ASSERT_TRUE(WaitFor([&] { return fs::exists(data / "vog.sock") && says("main minimized"); },
                        std::chrono::seconds(20)))
        << ReadAll(transcript) << ReadAll(dir / "first.err");
    // Without this check, a raise during start-up would satisfy the wait below and prove nothing
    // about the second start.
    ASSERT_FALSE(says("main raised")) << ReadAll(transcript);
    // Run returns only when the second program has ended. Being headless, it needs no display, and
    // its message box is looked for in its transcript.
    const Result second = Run(VOG_PROGRAM, "VOG_BACKEND=headless VOG_HOME='" + data.string() + "'");
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_NE(ReadAll(dir / "home" / "transcript")
                  .find(R"(msgbox "Date Vog" "Date Vog Is Already Running With These Files")"),
              std::string::npos);
    // One second, counted from the second program's exit, is far less than the 15-second clock.
    EXPECT_TRUE(WaitFor([&] { return says("main raised"); }, std::chrono::seconds(1)))
        << ReadAll(transcript);
    // Read once without waiting, so this line must be in the transcript by the time the raise has
    // been seen.
    EXPECT_TRUE(says("main shown")) << "restored from the icon\n" << ReadAll(transcript);
}

}  // namespace
