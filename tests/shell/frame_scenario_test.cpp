// The real program, headless, on a fixture directory: display modes, the reset argument, the
// face's texts on the last and first days of a year, and a screenshot of the main window.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "events/event_file.h"
#include "platform/platform.h"
#include "tests/scenario/program_run.h"

namespace fs = std::filesystem;

namespace {

using scenario::ReadText;
using RunResult = scenario::Transcript;

class Scenario : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = scenario::FreshDirectory("vog-frame-run");
        // An event file and an old-event file in the current layout, so start-up asks nothing.
        platform::StartForTests();
        ASSERT_TRUE(CreateEventFile((dir / "vog.d8a").string()));
        ASSERT_TRUE(CreateEventFile((dir / "vog.sav").string()));
    }
    void TearDown() override {
        platform::ResetForTests();
        if (!HasFailure()) fs::remove_all(dir);
    }

    void Settings(const std::string& body) const {
        std::ofstream(dir / "vog.ini") << "[vog]\nNotice=NoNotice\n" << body;
    }

    // An empty script runs with none: every dialog takes its default answer.
    RunResult Start(const std::string& script, const std::string& clock = "2026-12-22 09:00",
                    const std::string& arguments = "") const {
        const std::optional<std::string> withScript =
            script.empty() ? std::nullopt : std::optional<std::string>(script);
        return scenario::RunProgram(VOG_PROGRAM, dir, clock, withScript, arguments);
    }

    fs::path dir;
};

TEST_F(Scenario, DisplayModeNormalShowsTheWindow) {
    Settings("Display=Standard\n");
    const RunResult r = Start("");
    EXPECT_EQ(r.code, 0) << ReadText(dir / "stderr.txt");
    EXPECT_TRUE(r.Has("main shown"));
    EXPECT_FALSE(r.Has("main minimized"));
    EXPECT_TRUE(r.Has("main destroyed"));
    EXPECT_TRUE(r.Has("help quit")) << "shutdown closes the help file";
    EXPECT_EQ(r.lines.back(), "exit 0");
}

TEST_F(Scenario, DisplayModeMinimizedStartsAsAnIcon) {
    Settings("Display=Minimized\n");
    const RunResult r = Start("show main\n");
    EXPECT_TRUE(r.Has("main minimized"));
    EXPECT_FALSE(r.Has("main shown"));
    EXPECT_EQ(r.lines.back(), "end");
}

TEST_F(Scenario, DisplayModeCheckThenQuitEndsWithoutShowingTheWindow) {
    Settings("Display=CheckThenQuit\n");
    const RunResult r = Start("");
    EXPECT_EQ(r.code, 0);
    EXPECT_FALSE(r.Has("main shown"));
    EXPECT_FALSE(r.Has("main minimized"));
    EXPECT_TRUE(r.Has("main destroyed"));
    EXPECT_EQ(r.lines.back(), "exit 0");
}

TEST_F(Scenario, TheResetArgumentShowsTheWindowWhateverTheDisplayMode) {
    Settings("Display=CheckThenQuit\n");
    EXPECT_TRUE(Start("", "2026-12-22 09:00", "/n").Has("main shown"));
    EXPECT_FALSE(Start("", "2026-12-22 09:00", "~n").Has("main shown"))
        << "a tilde first stops the scan";
    // The reset is for this run only; the settings file keeps its display mode.
    EXPECT_NE(ReadText(dir / "vog.ini").find("Display=CheckThenQuit"), std::string::npos);
}

TEST_F(Scenario, TheFaceOnTheLastDayOfTheYear) {
    Settings("Display=Standard\n");
    const RunResult r = Start("show main\n", "2026-12-31 23:58");
    EXPECT_TRUE(r.Has("face \" December 2026 \""));
    EXPECT_TRUE(r.Has("face \"Thursday\""));
    EXPECT_TRUE(r.Has("face \" 31 \""));
    EXPECT_TRUE(r.Has("face \"1 days\""));
    EXPECT_TRUE(r.Has("face \"until 2027\""));
    EXPECT_TRUE(r.Has("face \"11:58 PM\""));
    EXPECT_TRUE(r.Has("face \"       1  2  3  4  5 \""));
}

TEST_F(Scenario, TheFaceOnTheFirstDayOfALeapYear) {
    Settings("Display=Standard\n");
    const RunResult r = Start("show main\nwait 180\nshow main\n", "2027-12-31 23:58");
    // Before midnight the old year; after the ticks across midnight the new one.
    EXPECT_TRUE(r.Has("face \"until 2028\""));
    EXPECT_TRUE(r.Has("face \" January 2028 \""));
    EXPECT_TRUE(r.Has("face \"Saturday\""));
    EXPECT_TRUE(r.Has("face \" 1 \""));
    EXPECT_TRUE(r.Has("face \"366 days\""));
    EXPECT_TRUE(r.Has("face \"until 2029\""));
    EXPECT_TRUE(r.Has("face \"12:01 AM\""));
}

TEST_F(Scenario, AFirstStartWritesTheFirstStartOptions) {
    fs::remove(dir / "vog.d8a");
    fs::remove(dir / "vog.sav");
    // The creation question, then the notices that no event and no tickler is due today.
    const RunResult r = Start("press OK\npress OK\npress OK\nshow main\n");
    EXPECT_EQ(r.code, 0) << ReadText(dir / "stderr.txt");
    EXPECT_TRUE(r.Has("main shown"));
    const std::string ini = ReadText(dir / "vog.ini");
    for (const char* line :
         {"Display=Standard", "Notice=HasNotice", "Search=Yes", "AskForMonth=Yes",
          "ComputerLog=NoWhy", "Task=Vog", "Weekend=SU SA "}) {
        EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;
    }
}

TEST_F(Scenario, AScreenshotOfTheMainWindow) {
    Settings("Display=Standard\n");
    const fs::path png = dir / "main.png";
    const RunResult r = Start("screenshot " + png.string() + " main\n");
    EXPECT_EQ(r.code, 0) << ReadText(dir / "stderr.txt");
    ASSERT_TRUE(fs::exists(png));
    EXPECT_EQ(ReadText(png).substr(1, 3), "PNG");
}

}  // namespace
