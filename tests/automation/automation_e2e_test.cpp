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

// Passes the script's text, not its path, to the program. The start date and time are the same for
// each run, so the expected transcripts can be fixed text.
scenario::Transcript RunDemo(const fs::path& script, const fs::path& dir) {
    fs::create_directories(dir);
    return scenario::RunProgram(VOG_DEMO, dir, "2026-12-22 09:00", ReadText(script));
}

class DemoScript : public ::testing::TestWithParam<std::string> {};

TEST_P(DemoScript, WritesTheExpectedTranscript) {
    const fs::path cases = VOG_CASES;
    const std::string name = GetParam();
    // The process id keeps test processes that run at the same time out of each other's
    // directories.
    const fs::path dir =
        fs::temp_directory_path() / ("vog-demo-" + name + "-" + std::to_string(::getpid()));
    const scenario::Transcript r = RunDemo(cases / (name + ".vog"), dir);
    // std::stoi accepts a trailing newline but throws when the text does not start with a number,
    // which fails the test.
    const int expectedCode = std::stoi(ReadText(cases / (name + ".code")));
    EXPECT_EQ(r.code, expectedCode) << ReadText(dir / "stderr.txt");
    EXPECT_EQ(r.Text(), ReadText(cases / (name + ".expected")));
    fs::remove_all(dir);
}

// Called while the tests are registered, so a new .vog file becomes a test without a change here.
// Directory order is unspecified; sorting keeps each script's test index the same between runs.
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
    std::ofstream(dir / "bad.vog") << "press 1\nfly away\n";
    const scenario::Transcript r = RunDemo(dir / "bad.vog", dir);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.Text(), "");
    EXPECT_NE(ReadText(dir / "stderr.txt").find(":2:"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
