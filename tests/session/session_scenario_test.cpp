// The time logs follow the login session: a sleep and a lock log off what the automatic log-offs
// cover and the wake and the unlock log it on again, each stamped on the virtual clock when the
// login manager stand-in said so; without a bus, a login manager or an inhibitor the program runs
// as it always did.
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

constexpr char kDay[] = "2024-03-14";

LogStamp At(int hour, int minute, std::int16_t kind) {
    return Stamp(2024, 3, 14, hour, minute, kind);
}

// A home where the computer was logged off at 08:00 and client 1 was working when the program
// last ended; the program starts at 11:00, logs both on again and waits for the script.
class SessionRun : public testing::Test {
  protected:
    void SetUp() override {
        if (std::system("command -v dbus-daemon >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "dbus-daemon is not installed";
        dir = scenario::FreshDirectory("vog-session");
        home = dir / "home";
        fs::create_directories(home);
        scenario::WriteEventFile(home / "vog.d8a", {});
        scenario::WriteEventFile(home / "vog.sav", {});
        WriteClientFile(home / "vog.cli", {Client("Acme Widgets", "Rockets")});
        WriteComputerLog(home / "vog.cot", {LogStamp{}, At(8, 0, kLogOff)});
        Settings("");
    }
    void TearDown() override {
        vog.reset();
        logind.reset();
        bus.reset();
        if (!HasFailure() && !dir.empty()) fs::remove_all(dir);
    }

    void Settings(const std::string& more) const {
        std::ofstream(home / "vog.ini")
            << "[vog]\nNotice=NoNotice\nDisplay=Standard\nTask=Job\nComputerLog=YouBetcha\n"
               "AutoComputerLogoff=YouBetcha\nAutoClientLogoff=YouBetcha\nLastClientNumber=1\n"
            << more;
    }

    void StartBus(bool withLogin = true, bool refuseInhibit = false) {
        bus = std::make_unique<SystemBus>(dir);
        ASSERT_TRUE(bus->Ready());
        if (!withLogin) return;
        logind = std::make_unique<LoginManager>(
            *bus, dir,
            std::vector<std::string>{(home / "vog.cot").string(), (home / "C1.clm").string()},
            refuseInhibit);
        ASSERT_TRUE(logind->Ready());
    }

    // Starts the program on `script`, after the start-up's task question is answered.
    void StartVog(const std::string& script, const std::string& busAddress) {
        std::ofstream(dir / "script.vog") << "type TASK \"Design\"\npress OK\n" << script;
        watchersBefore = logind ? logind->Watchers() : 0;
        vog = std::make_unique<Process>(
            std::vector<std::string>{VOG_PROGRAM}, dir / "vog.out",
            std::vector<std::string>{
                "LC_ALL=C", "VOG_BACKEND=headless", "VOG_HOME=" + home.string(),
                std::string("VOG_CLOCK=") + kDay + " 11:00",
                "VOG_SCRIPT=" + (dir / "script.vog").string(),
                "VOG_TRANSCRIPT=" + Transcript().string(), "DBUS_SYSTEM_BUS_ADDRESS=" + busAddress,
                "XDG_SESSION_ID=31", "DISPLAY=", "WAYLAND_DISPLAY="});
        ASSERT_TRUE(vog->Started());
    }
    fs::path Transcript() const { return dir / "transcript.txt"; }
    // Waits until the script has shown the main window `n` times: the cue for the next change.
    // The first time, the program's watch is also in place.
    bool AtShow(int n) const {
        return WaitFor([&] {
            return CountLines(Transcript(), "window main \"Date Vog\"") >= n &&
                   (!logind || n > 1 || logind->Watchers() > watchersBefore);
        });
    }
    scenario::Transcript Finish() {
        scenario::Transcript t;
        t.code = vog->Wait();
        std::istringstream in(ReadAll(Transcript()));
        for (std::string line; std::getline(in, line);) t.lines.push_back(line);
        return t;
    }
    std::vector<LogStamp> ComputerLog() const {
        const std::vector<std::uint8_t> bytes = Bytes(home / "vog.cot");
        std::vector<LogStamp> out;
        for (std::size_t at = 0; at + kComputerLogRecordSize <= bytes.size();
             at += kComputerLogRecordSize) {
            ComputerLogBytes record{};
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), record.size(),
                        record.begin());
            out.push_back(DecodeComputerLog(record));
        }
        return out;
    }
    std::vector<LogStamp> WorkLog() const {
        std::vector<LogStamp> out;
        for (const WorkLogRecord& r : ReadWorkLog(home / "C1.clm")) out.push_back(r.stamp);
        return out;
    }

    fs::path dir;
    fs::path home;
    std::unique_ptr<SystemBus> bus;
    std::unique_ptr<LoginManager> logind;
    std::unique_ptr<Process> vog;
    int watchersBefore = 0;
};

// The four looks of kNoonToOne: logged on, off, off, on again, as the menus would leave it.
void ExpectTheFaceFollows(const scenario::Transcript& t) {
    EXPECT_EQ(t.Count(R"~(face "Logged On (Auto)")~"), 2) << t.Text();
    EXPECT_EQ(t.Count(R"~(face "Logged Off (Auto)")~"), 2);
    EXPECT_EQ(t.Count(R"~(face "Acme Widgets (Auto)")~"), 2);
    EXPECT_EQ(t.Count(R"(menu 47 "Log O&ff\tShift+F4" grayed)"), 2);
    EXPECT_TRUE(t.Starting("msgbox").empty()) << t.Text();
}

// At noon the change, looked at, one hour on, the end of it, looked at again, then the work log.
constexpr char kNoonToOne[] =
    "wait 3600\nshow main\nwait session\nshow main\nwait 3600\nshow main\nwait session\n"
    "show main\nmenu CM_WORK_LIST_LOG\nshow\npress OK\n";

TEST_F(SessionRun, ASleepFromNoonToOneLogsBothLogsOffAtNoonAndOnAgainAtOne) {
    StartBus();
    StartVog(kNoonToOne, bus->Address());
    ASSERT_TRUE(AtShow(1));
    ASSERT_TRUE(logind->Emit("sleep"));
    // The inhibitor goes only once both log-offs are in their files.
    ASSERT_TRUE(WaitFor([&] { return CountLines(logind->Log(), "released vog.cot=40 C1.clm=52"); }))
        << ReadAll(logind->Log()) << ReadAll(Transcript());
    ASSERT_TRUE(AtShow(3));
    ASSERT_TRUE(logind->Emit("wake"));
    const scenario::Transcript t = Finish();
    ASSERT_EQ(t.code, 0) << t.Text();
    EXPECT_EQ(ComputerLog(),
              (std::vector<LogStamp>{LogStamp{}, At(8, 0, kLogOff), At(11, 0, kLogOn),
                                     At(12, 0, kLogOff), At(13, 0, kLogOn)}));
    EXPECT_EQ(WorkLog(),
              (std::vector<LogStamp>{At(11, 0, kLogOn), At(12, 0, kLogOff), At(13, 0, kLogOn)}));
    EXPECT_EQ(ReadWorkLog(home / "C1.clm").back().task.View(), "Design");
    // Two stretches in the list: the morning's hour, and the one open since the wake.
    EXPECT_TRUE(t.Has(R"~(    [0] "03/14/24  11:00 AM    Log on   Design           ")~"))
        << t.Text();
    EXPECT_TRUE(t.Has(R"~(    [1] "03/14/24  12:00 PM    Log off                       1:00")~"));
    EXPECT_TRUE(t.Has(R"~(    [2] "03/14/24   1:00 PM    Log on   Design           ")~"));
    ExpectTheFaceFollows(t);
    EXPECT_EQ(t.Count("session sleep"), 1) << t.Text();
    EXPECT_EQ(t.Count("session wake"), 1);
    // A new inhibitor for the next sleep once awake.
    const std::string inhibit = "inhibit sleep|Date Vog|Writing the time logs|delay";
    EXPECT_EQ(CountLines(logind->Log(), inhibit), 2) << ReadAll(logind->Log());
}

// A log-off that cannot be written is told as from the menus, and what it could not log off stays
// logged on: the wake then logs on only the computer, which the sleep did log off.
TEST_F(SessionRun, ALogOffThatCannotBeWrittenIsToldAndStaysLoggedOn) {
    StartBus();
    StartVog(
        "wait 3600\nshow main\nwait session\nexpect text \"The Work Log Was NOT Saved\"\n"
        "press OK\nshow main\nwait 3600\nshow main\nwait session\nshow main\n",
        bus->Address());
    ASSERT_TRUE(AtShow(1));
    // The work log can no longer be written: a directory stands in its place.
    fs::remove(home / "C1.clm");
    fs::create_directory(home / "C1.clm");
    ASSERT_TRUE(logind->Emit("sleep"));
    ASSERT_TRUE(AtShow(3)) << ReadAll(Transcript());
    ASSERT_TRUE(logind->Emit("wake"));
    const scenario::Transcript t = Finish();
    ASSERT_EQ(t.code, 0) << t.Text();
    EXPECT_EQ(
        t.Count("msgbox \"Date Vog\" \"An Error Occurred\\r\\nThe Work Log Was NOT Saved\" OK "
                "stop"),
        1)
        << t.Text();
    EXPECT_EQ(ComputerLog(),
              (std::vector<LogStamp>{LogStamp{}, At(8, 0, kLogOff), At(11, 0, kLogOn),
                                     At(12, 0, kLogOff), At(13, 0, kLogOn)}));
    EXPECT_EQ(t.Count(R"~(face "Acme Widgets (Auto)")~"), 4) << t.Text();
    EXPECT_TRUE(fs::is_empty(home / "C1.clm"));
}

// The client's program ending while the screen is locked ends the work: the unlock does not log
// it on again.
TEST_F(SessionRun, WorkWhoseProgramEndedDuringALockStaysOff) {
    Settings("LogOffWhenLocked=Yes\n");
    std::string run = (fs::temp_directory_path() / "vog-go-XXXXXX").string();
    ASSERT_NE(mkdtemp(run.data()), nullptr);
    ClientRecord client = Client("Acme Widgets", "Rockets");
    client.hasProgram = 1;
    client.program.Set("/bin/sh");
    client.commandLine.Set("-c \"until [ -e go ]; do sleep 0.05; done\"");
    client.directory.Set(run.c_str());
    WriteClientFile(home / "vog.cli", {client});
    StartBus();
    StartVog(
        "wait 3600\nshow main\nwait session\nwait ended\nwait 3600\nshow main\nwait session\n"
        "show main\n",
        bus->Address());
    ASSERT_TRUE(AtShow(1));
    ASSERT_TRUE(logind->Emit("lock"));
    std::ofstream(fs::path(run) / "go") << "";
    ASSERT_TRUE(AtShow(2)) << ReadAll(Transcript());
    ASSERT_TRUE(logind->Emit("unlock"));
    const scenario::Transcript t = Finish();
    fs::remove_all(run);
    ASSERT_EQ(t.code, 0) << t.Text();
    EXPECT_EQ(t.Starting("ended").size(), 1U) << t.Text();
    EXPECT_EQ(WorkLog(), (std::vector<LogStamp>{At(11, 0, kLogOn), At(12, 0, kLogOff)}));
    EXPECT_EQ(ComputerLog().back(), At(13, 0, kLogOn));
    EXPECT_EQ(t.Count(R"~(face "Acme Widgets (Auto)")~"), 1) << t.Text();
}

// A lock logs off only with LogOffWhenLocked; a locker that both gets the Lock signal and sets
// LockedHint is one lock, and either way of ending it ends it.
TEST_F(SessionRun, ALockFromNoonToOneLogsOffOnlyWithTheOption) {
    struct Case {
        const char* option;
        std::vector<const char*> lock;
        std::vector<const char*> unlock;
        bool logsOff;
    };
    const std::vector<Case> cases{
        {"LogOffWhenLocked=Yes\n", {"lock"}, {"unlock"}, true},
        {"LogOffWhenLocked=YouBetcha\n",
         {"lock", "locked-hint 1"},
         {"locked-hint 0", "unlock"},
         true},
        {"", {"locked-hint 1"}, {"locked-hint 0"}, false},
    };
    StartBus();
    for (const Case& c : cases) {
        WriteComputerLog(home / "vog.cot", {LogStamp{}, At(8, 0, kLogOff)});
        fs::remove(home / "C1.clm");
        fs::remove(Transcript());
        Settings(c.option);
        StartVog(kNoonToOne, bus->Address());
        ASSERT_TRUE(AtShow(1)) << c.option;
        for (const char* command : c.lock) ASSERT_TRUE(logind->Emit(command));
        ASSERT_TRUE(AtShow(3)) << c.option << ReadAll(Transcript());
        for (const char* command : c.unlock) ASSERT_TRUE(logind->Emit(command));
        const scenario::Transcript t = Finish();
        ASSERT_EQ(t.code, 0) << c.option << t.Text();
        EXPECT_EQ(t.Count("session lock"), 1) << c.option << t.Text();
        EXPECT_EQ(t.Count("session unlock"), 1) << c.option;
        const std::vector<LogStamp> off{At(12, 0, kLogOff), At(13, 0, kLogOn)};
        std::vector<LogStamp> computer{LogStamp{}, At(8, 0, kLogOff), At(11, 0, kLogOn)};
        std::vector<LogStamp> work{At(11, 0, kLogOn)};
        if (c.logsOff) {
            computer.insert(computer.end(), off.begin(), off.end());
            work.insert(work.end(), off.begin(), off.end());
            ExpectTheFaceFollows(t);
        }
        EXPECT_EQ(ComputerLog(), computer) << c.option;
        EXPECT_EQ(WorkLog(), work) << c.option;
    }
}

// A sleep inside a lock: the lock logged everything off, so the sleep logs off nothing and the
// wake logs nothing on; the unlock brings back what the lock took.
TEST_F(SessionRun, ASleepInsideALockLeavesTheLockToEndIt) {
    Settings("LogOffWhenLocked=Yes\n");
    StartBus();
    StartVog(
        "wait 3600\nshow main\nwait session\nwait 600\nshow main\nwait session\n"
        "wait 2400\nshow main\nwait session\nwait 600\nshow main\nwait session\nshow main\n",
        bus->Address());
    const std::vector<const char*> steps{"lock", "sleep", "wake", "unlock"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(AtShow(i + 1)) << ReadAll(Transcript());
        ASSERT_TRUE(logind->Emit(steps[static_cast<std::size_t>(i)]));
    }
    const scenario::Transcript t = Finish();
    ASSERT_EQ(t.code, 0) << t.Text();
    EXPECT_EQ(ComputerLog(),
              (std::vector<LogStamp>{LogStamp{}, At(8, 0, kLogOff), At(11, 0, kLogOn),
                                     At(12, 0, kLogOff), At(13, 0, kLogOn)}));
    EXPECT_EQ(WorkLog(),
              (std::vector<LogStamp>{At(11, 0, kLogOn), At(12, 0, kLogOff), At(13, 0, kLogOn)}));
    // Logged on at the first look and the last only.
    EXPECT_EQ(t.Count(R"~(face "Acme Widgets (Auto)")~"), 2) << t.Text();
}

// No system bus, a bus without a login manager, or a login manager that refuses the inhibitor:
// the program runs as it always did, and says nothing of it.
TEST_F(SessionRun, WithoutTheLoginManagerNothingChanges) {
    struct Case {
        const char* name;
        bool bus;
        bool login;
        bool refuse;
    };
    const std::vector<Case> cases{{"no bus", false, false, false},
                                  {"no login manager", true, false, false},
                                  {"inhibitor refused", true, true, true}};
    std::vector<std::string> first;
    for (const Case& c : cases) {
        WriteComputerLog(home / "vog.cot", {LogStamp{}, At(8, 0, kLogOff)});
        fs::remove(home / "C1.clm");
        fs::remove(Transcript());
        Settings("");
        logind.reset();
        bus.reset();
        if (c.bus) StartBus(c.login, c.refuse);
        StartVog("wait 3600\nmenu CM_WORK_LOG_OFF\nshow main\n",
                 bus ? bus->Address() : "unix:path=" + (dir / "no-bus").string());
        const scenario::Transcript t = Finish();
        ASSERT_EQ(t.code, 0) << c.name << t.Text();
        EXPECT_TRUE(t.Starting("msgbox").empty()) << c.name << t.Text();
        EXPECT_TRUE(t.Starting("session").empty()) << c.name;
        EXPECT_EQ(WorkLog(), (std::vector<LogStamp>{At(11, 0, kLogOn), At(12, 0, kLogOff)}))
            << c.name;
        if (first.empty()) first = t.lines;
        EXPECT_EQ(t.lines, first) << c.name;
        if (c.refuse) {
            EXPECT_EQ(CountLines(logind->Log(), "inhibit refused"), 1) << ReadAll(logind->Log());
        }
    }
}

}  // namespace
