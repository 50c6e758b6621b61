// Runs the demo program headless with each script of cases/ and compares the transcript and the
// exit code with the expected ones (cases/NAME.vog, NAME.expected, NAME.code).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/scenario/program_run.h"

namespace fs = std::filesystem;

namespace {

using scenario::ReadText;

// Runs one script with the clock set to a fixed time, so a transcript that shows dates or times
// does not depend on the day of the test.
scenario::Transcript RunDemo(const fs::path& script, const fs::path& dir) {
    fs::create_directories(dir);
    return scenario::RunProgram(VOG_DEMO, dir, "2026-12-22 09:00", ReadText(script));
}

class DemoScript : public ::testing::TestWithParam<std::string> {};

// One test for each script name. The directory carries the case name and the process id, so cases
// and test programs running side by side do not share files. It is removed at the end.
TEST_P(DemoScript, WritesTheExpectedTranscript) {
    const fs::path cases = VOG_CASES;
    const std::string name = GetParam();
    const fs::path dir =
        fs::temp_directory_path() / ("vog-demo-" + name + "-" + std::to_string(::getpid()));
    const scenario::Transcript r = RunDemo(cases / (name + ".vog"), dir);
    const int expectedCode = std::stoi(ReadText(cases / (name + ".code")));
    // The program's standard error is added to the message, since the code alone does not tell why
    // a run ended.
    EXPECT_EQ(r.code, expectedCode) << ReadText(dir / "stderr.txt");
    EXPECT_EQ(r.Text(), ReadText(cases / (name + ".expected")));
    fs::remove_all(dir);
}

// Collects the names without extension, so a new .vog file becomes a test without a change here,
// provided its .expected and .code files stand beside it. A directory is listed in no particular
// order; sorting keeps the order of the tests the same from run to run.
std::vector<std::string> CaseNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(VOG_CASES)) {
        if (entry.path().extension() == ".vog") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Cases, DemoScript, ::testing::ValuesIn(CaseNames()));

TEST(DemoRun, AnUnreadableScriptEndsWithCodeTwoBeforeTheProgramStarts) {
    const fs::path dir = fs::temp_directory_path() / ("vog-demo-bad-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The first line is valid and the second is not. The empty transcript shows that the script is
    // checked as a whole before its first step runs, and ":2:" in the message names the faulty
    // line.
    std::ofstream(dir / "bad.vog") << "press 1\nfly away\n";
    const scenario::Transcript r = RunDemo(dir / "bad.vog", dir);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.Text(), "");
    EXPECT_NE(ReadText(dir / "stderr.txt").find(":2:"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace

namespace {

// One run with a single bad setting. A code of -1 accepts any exit code but 0, and an empty
// neverSays means that nothing is forbidden in the message.
struct BadSetting {
    const char* name;
    std::string environment;  // variables for the run, as env(1) takes them
    int code;                 // the exit code: 2 before the program starts, else not 0
    std::string says;         // a part of what standard error must say
    std::string neverSays;
};

// Settings the run cannot honour end it before the program starts (or, for a transcript that
// cannot be written, with a failure), saying why; none is silently replaced by another.
TEST(DemoRun, SettingsThatCannotBeHonouredEndTheRunWithAReason) {
    const fs::path dir = fs::temp_directory_path() / ("vog-demo-env-" + std::to_string(::getpid()));
    fs::create_directories(dir / "home");
    std::ofstream(dir / "ok.vog") << "show main\nmenu 1\npress 1\n";
    // Each valid setting ends in a space so that they can be strung together. A case takes the
    // valid ones and replaces just one, so the failure can be put down to that setting.
    const std::string home = "VOG_HOME='" + (dir / "home").string() + "' ";
    const std::string script = "VOG_SCRIPT='" + (dir / "ok.vog").string() + "' ";
    const std::string clock = "VOG_CLOCK='2026-12-22 09:00' ";
    const std::string transcript = "VOG_TRANSCRIPT='" + (dir / "t.txt").string() + "' ";
    // 4100 characters in one name exceed what Linux takes for a single name (255 bytes) and for a
    // whole path (4096).
    const std::string longHome = (dir / std::string(4100, 'h')).string();
    // The device /dev/full opens normally and fails on writing with "no space left", so that run
    // can get further than the others before it fails. That is why its case does not ask for code
    // 2.
    const std::vector<BadSetting> cases = {
        {"script is a folder", home + clock + transcript + "VOG_SCRIPT='" + dir.string() + "'", 2,
         "script", ""},
        {"clock does not parse", home + script + transcript + "VOG_CLOCK='tomorrow'", 2,
         "VOG_CLOCK", "real clock"},
        {"transcript on a full disk", home + script + clock + "VOG_TRANSCRIPT=/dev/full", -1,
         "transcript", ""},
        {"home too long", "VOG_HOME='" + longHome + "' " + script + clock + transcript, 2,
         "VOG_HOME", ""},
    };
    for (const BadSetting& c : cases) {
        // LC_ALL=C keeps system messages untranslated, so the words looked for do not depend on
        // the machine's language.
        const std::string command = "env LC_ALL=C VOG_BACKEND=headless " + c.environment + " '" +
                                    std::string(VOG_DEMO) + "' 2>'" +
                                    (dir / "stderr.txt").string() + "'";
        const int status = std::system(command.c_str());
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        const std::string said = ReadText(dir / "stderr.txt");
        if (c.code > 0) {
            EXPECT_EQ(code, c.code) << c.name << ": " << said;
        } else {
            EXPECT_NE(code, 0) << c.name << ": " << said;
        }
        EXPECT_NE(said.find(c.says), std::string::npos) << c.name << ": " << said;
        // For the clock this makes sure that the message does not speak of falling back to the
        // real clock.
        if (!c.neverSays.empty()) {
            EXPECT_EQ(said.find(c.neverSays), std::string::npos) << c.name << ": " << said;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
