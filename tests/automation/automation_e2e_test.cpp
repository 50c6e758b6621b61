// Runs the demo program headless with each script of cases/ and compares the transcript and the
// exit code with the expected ones (cases/NAME.vog, NAME.expected, NAME.code).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct RunResult {
    int code = -1;
    std::string transcript;
};

RunResult RunDemo(const fs::path& script, const fs::path& dir) {
    fs::create_directories(dir);
    const fs::path transcript = dir / "transcript.txt";
    const std::string command = "env VOG_BACKEND=headless VOG_HOME='" + dir.string() +
                                "' VOG_CLOCK='2026-12-22 09:00' VOG_SCRIPT='" + script.string() +
                                "' VOG_TRANSCRIPT='" + transcript.string() +
                                "' '" VOG_DEMO "' 2>'" + (dir / "stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    RunResult r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.transcript = Read(transcript);
    return r;
}

class DemoScript : public ::testing::TestWithParam<std::string> {};

TEST_P(DemoScript, WritesTheExpectedTranscript) {
    const fs::path cases = VOG_CASES;
    const std::string name = GetParam();
    const fs::path dir =
        fs::temp_directory_path() / ("vog-demo-" + name + "-" + std::to_string(::getpid()));
    const RunResult r = RunDemo(cases / (name + ".vog"), dir);
    const int expectedCode = std::stoi(Read(cases / (name + ".code")));
    EXPECT_EQ(r.code, expectedCode) << Read(dir / "stderr.txt");
    EXPECT_EQ(r.transcript, Read(cases / (name + ".expected")));
    fs::remove_all(dir);
}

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
    const RunResult r = RunDemo(dir / "bad.vog", dir);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.transcript, "");
    EXPECT_NE(Read(dir / "stderr.txt").find(":2:"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
