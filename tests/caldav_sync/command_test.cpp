// vog-ical sync on the command line: nothing set up, and a data directory the program holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.h"
#include "platform/win.h"
#include "tests/scenario/event_files.h"
#include "tests/scenario/program_run.h"

namespace {

namespace fs = std::filesystem;

struct SyncRun {
    int code = -1;
    std::string out;
};

SyncRun Sync(const fs::path& home, const std::string& args = {}) {
    const fs::path out = home / "sync-out.txt";
    const std::string command = "env VOG_HOME='" + home.string() + "' '" + VOG_ICAL + "' sync " +
                                args + " >'" + out.string() + "' 2>&1 </dev/null";
    const int status = std::system(command.c_str());
    SyncRun r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, scenario::ReadText(out)};
    fs::remove(out);
    return r;
}

TEST(SyncCommand, RefusesWithoutASetUpCalendarAndWhileTheProgramHoldsTheDirectory) {
    const fs::path home = scenario::FreshDirectory("vog-sync-command");
    scenario::WriteEventFile(home / "vog.d8a", {scenario::MakeEvent("Dentist", 3, 5, 2026)});
    const std::string events = scenario::ReadText(home / "vog.d8a");

    SyncRun r = Sync(home);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("no CalDAV calendar is set up"), std::string::npos) << r.out;

    std::ofstream(home / "vog.ini") << "[CalDAV]\nUrl=https://calendar.example/cal/\n";
    platform::StartForTests();
    ASSERT_EQ(LockDataDirectory((home.string() + "/").c_str()), DATA_LOCK_TAKEN);
    r = Sync(home);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "Date Vog is running and syncs by itself\n");
    EXPECT_EQ(scenario::ReadText(home / "vog.d8a"), events);
    EXPECT_FALSE(fs::exists(home / "vog.uid"));
    platform::ResetForTests();

    r = Sync(home, "--user");
    EXPECT_EQ(r.code, 2);
    fs::remove_all(home);
}

}  // namespace
