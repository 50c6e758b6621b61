// Two programs on one data directory, as real processes: the first holds the directory for its
// whole run, a second start is told, brings the first to the front and changes nothing, an import
// during a run is refused; a directory others can write is refused; work files a kill left are
// removed when they are ours.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/scenario/event_files.h"
#include "tests/scenario/program_run.h"

namespace {

namespace fs = std::filesystem;
using scenario::ReadText;

constexpr char kToday[] = "2026-12-22 09:00";
constexpr char kAlreadyRunning[] =
    R"(msgbox "Date Vog" "Date Vog Is Already Running With These Files" OK information)";
constexpr char kImportRefused[] =
    "vog-ical: Date Vog is running with these files; close it, then import\n";
// The first run answers the day's two notes, then waits on a real clock, long enough for the
// second starts below (its clock ticks every 15 seconds: none comes in this time).
constexpr char kHoldOpen[] = "press OK\npress OK\nwait 8\n";
constexpr int kNotesAnswered = 2;
constexpr auto kLongestStart = std::chrono::seconds(10);
// How soon the first run must answer a second start's raise request.
constexpr auto kRaiseAnswered = std::chrono::seconds(1);

std::string Shell(const std::string& text) {
    return "'" + text + "'";
}

class OneWriter : public ::testing::Test {
  protected:
    void SetUp() override {
        root = scenario::FreshDirectory("vog-one-writer");
        home = root / "home";
        fs::create_directories(home);
        fs::permissions(home, fs::perms::owner_all, fs::perm_options::replace);
        fs::create_directories(root / "first");
        fs::create_directories(root / "second");
        std::ofstream(home / "vog.ini") << "[vog]\nDisplay=Minimized\n";
        scenario::WriteEventFile(home / "vog.d8a", {scenario::MakeEvent("Dentist", 3, 5, 2027),
                                                    scenario::MakeEvent("Rent", 0, 1, 0)});
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(root);
    }

    // Starts the program in the background on a real clock with `script`; returns once it
    // listens on the directory's socket.
    void StartFirst(const std::string& script) {
        const fs::path run = root / "first";
        std::ofstream(run / "script.vog") << script;
        const std::string command =
            "(env LC_ALL=C VOG_BACKEND=headless VOG_HOME=" + Shell(home.string()) +
            " VOG_TRANSCRIPT=" + Shell((run / "transcript.txt").string()) +
            " VOG_SCRIPT=" + Shell((run / "script.vog").string()) + " " + Shell(VOG_PROGRAM) +
            " 2>/dev/null; echo $? >" + Shell((run / "code").string()) + ") &";
        ASSERT_EQ(std::system(command.c_str()), 0);
        const auto until = std::chrono::steady_clock::now() + kLongestStart;
        while (!fs::exists(home / "vog.sock")) {
            ASSERT_LT(std::chrono::steady_clock::now(), until) << "the first run never listened";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // Waits until the first run has answered `answers` boxes: its start-up is over.
    void WaitForFirst(int answers) const {
        const auto until = std::chrono::steady_clock::now() + kLongestStart;
        for (;;) {
            std::istringstream in(ReadText(root / "first" / "transcript.txt"));
            int seen = 0;
            for (std::string line; std::getline(in, line);) seen += line == "answer OK" ? 1 : 0;
            if (seen >= answers) return;
            ASSERT_LT(std::chrono::steady_clock::now(), until) << "the first run never settled";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // Whether the first run's transcript holds `line` within `time`.
    bool FirstSays(const std::string& line, std::chrono::milliseconds time) const {
        const auto until = std::chrono::steady_clock::now() + time;
        for (;;) {
            std::istringstream in(ReadText(root / "first" / "transcript.txt"));
            for (std::string seen; std::getline(in, seen);) {
                if (seen == line) return true;
            }
            if (std::chrono::steady_clock::now() >= until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Waits for the first run to end; its transcript.
    scenario::Transcript EndOfFirst() const {
        const fs::path code = root / "first" / "code";
        while (!fs::exists(code) || ReadText(code).empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        scenario::Transcript t;
        t.code = std::stoi(ReadText(code));
        std::istringstream in(ReadText(root / "first" / "transcript.txt"));
        for (std::string line; std::getline(in, line);) t.lines.push_back(line);
        return t;
    }
    scenario::Transcript Second(const std::string& script) const {
        return scenario::RunProgram(VOG_PROGRAM, home, kToday, script, "", root / "second");
    }
    int Import(const fs::path& calendar, std::string* errors) const {
        const fs::path err = root / "import-errors.txt";
        const std::string command = "env VOG_HOME=" + Shell(home.string()) + " " + Shell(VOG_ICAL) +
                                    " import " + Shell(calendar.string()) + " >/dev/null 2>" +
                                    Shell(err.string());
        const int status = std::system(command.c_str());
        *errors = ReadText(err);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Every file of the data directory but the socket and the lock, with its bytes.
    std::map<std::string, std::string> DataFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(home)) {
            const std::string name = entry.path().filename();
            if (name != "vog.sock" && name != "vog.lck") files[name] = ReadText(entry.path());
        }
        return files;
    }

    fs::path root, home;
};

fs::path CalendarFile(const fs::path& dir) {
    fs::path file = dir / "one.ics";
    std::ofstream(file) << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n"
                           "BEGIN:VEVENT\r\nUID:one@test\r\nDTSTAMP:20260101T000000Z\r\n"
                           "DTSTART;VALUE=DATE:20270410\r\nSUMMARY:Imported\r\nEND:VEVENT\r\n"
                           "END:VCALENDAR\r\n";
    return file;
}

// An add, an edit and a compression by the second program, and an import, while the first runs:
// each is told and nothing changes; the first comes to the front at once, long before its tick.
TEST_F(OneWriter, ASecondWriterIsToldAndChangesNothing) {
    StartFirst(kHoldOpen);
    WaitForFirst(kNotesAnswered);
    const auto before = DataFiles();
    EXPECT_FALSE(FirstSays("main raised", std::chrono::milliseconds(0)));
    const scenario::Transcript told = Second("");
    EXPECT_EQ(told.code, 0) << told.Text();
    EXPECT_TRUE(told.Has(kAlreadyRunning)) << told.Text();
    // It was an icon: restored, then brought to the top.
    EXPECT_TRUE(FirstSays("main raised", kRaiseAnswered));
    EXPECT_TRUE(FirstSays("main shown", kRaiseAnswered));
    // A second program that would add, compress or edit never gets as far as its main window.
    for (const char* action :
         {"menu CM_ADD_EVENT\n", "menu CM_COMPRESS_EVENTS\n", "menu CM_EDIT_EVENT\n"}) {
        const scenario::Transcript second = Second(std::string("press OK\n") + action);
        EXPECT_TRUE(second.Has(kAlreadyRunning)) << second.Text();
        EXPECT_EQ(second.Starting("open ").size(), 1U) << "only the splash: " << second.Text();
    }
    std::string errors;
    EXPECT_EQ(Import(CalendarFile(root), &errors), 1);
    EXPECT_EQ(errors, kImportRefused);
    EXPECT_EQ(DataFiles(), before);

    const scenario::Transcript first = EndOfFirst();
    EXPECT_EQ(first.code, 0) << first.Text();
    EXPECT_FALSE(fs::exists(home / "vog.sock"));
    // Once it has ended, the directory is free again.
    EXPECT_EQ(Import(CalendarFile(root), &errors), 0) << errors;
    EXPECT_FALSE(Second("").Has(kAlreadyRunning));
}

TEST_F(OneWriter, ADirectoryOthersCanWriteIsRefusedAndNothingIsWritten) {
    fs::remove(home / "vog.ini");
    fs::remove(home / "vog.d8a");
    for (const fs::perms others : {fs::perms::group_write, fs::perms::others_write}) {
        fs::permissions(home, fs::perms::owner_all | others, fs::perm_options::replace);
        const scenario::Transcript t = Second("");
        const std::string box =
            R"(msgbox "Date Vog" "The Data Directory Can Be Changed By Other Users:\r\n)" +
            home.string() + R"(/\r\nMake It Private (chmod 700) And Start Again" OK stop)";
        EXPECT_TRUE(t.Has(box)) << t.Text();
        EXPECT_TRUE(fs::is_empty(home)) << "something was written";
    }
}

TEST_F(OneWriter, FilesAreMadePrivate) {
    fs::remove(home / "vog.d8a");
    const scenario::Transcript t = Second("press OK\n");
    ASSERT_TRUE(fs::exists(home / "vog.d8a")) << t.Text();
    for (const char* name : {"vog.d8a", "vog.ala", "vog.wee", "vog.lck"}) {
        EXPECT_EQ(fs::status(home / name).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << name;
    }
}

TEST_F(OneWriter, WorkFilesAKillLeftAreRemovedWhenTheyAreOurs) {
    const std::vector<std::string> ours = {"vog.ini.a1B2c3", "vog.d8a.Zz9x8Y", "vog.uid.q1w2e3",
                                           "vog.hlp.AAAAAA"};
    const std::vector<std::string> notOurs = {"vog.ini.toolong7", "vog.d8a.tmp", "notes.a1B2c3",
                                              "vog.d8a.ab-cde"};
    for (const auto& name : ours) std::ofstream(home / name) << "partial";
    for (const auto& name : notOurs) std::ofstream(home / name) << "keep";
    fs::create_directory(home / "vog.tic.dirdir");
    fs::create_symlink(home / "vog.d8a", home / "vog.wee.link01");
    const scenario::Transcript t = Second("");
    EXPECT_EQ(t.code, 0) << t.Text();
    for (const auto& name : ours) EXPECT_FALSE(fs::exists(home / name)) << name;
    for (const auto& name : notOurs) EXPECT_TRUE(fs::exists(home / name)) << name;
    EXPECT_TRUE(fs::is_directory(home / "vog.tic.dirdir"));
    EXPECT_TRUE(fs::is_symlink(home / "vog.wee.link01"));
}

}  // namespace

namespace {

// A work file a killed import left never blocks the next, which removes it. (An import killed at
// any point and run again adds each event once: the crash sweep checks that at every call.)
TEST_F(OneWriter, AWorkFileAKilledImportLeftNeverBlocksTheNext) {
    std::string errors;
    std::ofstream(home / "vog.d8a.k1LLed") << "partial";
    EXPECT_EQ(Import(CalendarFile(root), &errors), 0) << errors;
    EXPECT_FALSE(fs::exists(home / "vog.d8a.k1LLed"));
}

// An event file of an older layout is never added to: the import says how to convert it.
TEST_F(OneWriter, AnImportIntoAnOldLayoutIsRefusedAndChangesNothing) {
    // A header saying version 1 and two events in use, in 55-byte records.
    constexpr std::size_t kOldRecordSize = 55;
    constexpr std::size_t kInUseOffset = 43;
    std::string old(3 * kOldRecordSize, '\0');
    old[0] = '1';
    for (const std::size_t n : {1U, 2U}) {
        old[n * kOldRecordSize] = 'A';
        old[n * kOldRecordSize + kInUseOffset] = 1;
    }
    std::ofstream(home / "vog.d8a", std::ios::binary | std::ios::trunc) << old;
    std::string errors;
    EXPECT_EQ(Import(CalendarFile(root), &errors), 1);
    EXPECT_NE(errors.find("start Date Vog once to convert it"), std::string::npos) << errors;
    EXPECT_EQ(ReadText(home / "vog.d8a"), old);
    EXPECT_FALSE(fs::exists(home / "vog.uid"));
}

}  // namespace

namespace {

// While vog-ical imports, a start of the program is told that vog-ical is at work (and asks no
// window to come up) and another import that another vog-ical is; both change nothing. The
// import reads a pipe, so it holds the directory until the test writes the calendar.
TEST_F(OneWriter, WhileVogIcalImportsTheHolderIsNamed) {
    const fs::path pipe = root / "in.ics";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string command = "(env VOG_HOME=" + Shell(home.string()) + " " + Shell(VOG_ICAL) +
                                " import " + Shell(pipe.string()) + " >/dev/null 2>&1; echo $? >" +
                                Shell((root / "import-code").string()) + ") &";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto until = std::chrono::steady_clock::now() + kLongestStart;
    while (ReadText(home / "vog.lck") != "vog-ical import") {
        ASSERT_LT(std::chrono::steady_clock::now(), until) << "the import never named itself";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const auto before = DataFiles();
    const scenario::Transcript told = Second("");
    EXPECT_EQ(told.code, 0) << told.Text();
    EXPECT_TRUE(told.Has(R"(msgbox "Date Vog" "vog-ical Is Changing These Files\r\n)"
                         R"(Try Again When It Has Finished" OK information)"))
        << told.Text();
    EXPECT_FALSE(told.Has(kAlreadyRunning));
    std::string errors;
    EXPECT_EQ(Import(CalendarFile(root), &errors), 1);
    EXPECT_EQ(errors,
              "vog-ical: another vog-ical is changing these files; try again when it has "
              "finished\n");
    EXPECT_EQ(DataFiles(), before);

    std::ofstream(pipe) << ReadText(CalendarFile(root));
    while (ReadText(root / "import-code").empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(std::stoi(ReadText(root / "import-code")), 0);
    // The program names itself when it takes the directory.
    const scenario::Transcript program = Second("press OK\npress OK\nexpect none\n");
    EXPECT_EQ(program.code, 0) << program.Text();
    EXPECT_EQ(ReadText(home / "vog.lck"), "vog");
}

}  // namespace
