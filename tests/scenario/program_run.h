// Runs a program of ours headless on a fixture directory made by a test, with a script, and reads
// back the transcript it wrote. Shared by the scenario tests of every folder.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace scenario {

namespace fs = std::filesystem;

inline std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The transcript of a run, one event a line, and the exit code.
struct Transcript {
    int code = -1;
    std::vector<std::string> lines;

    bool Has(const std::string& line) const {
        return std::ranges::find(lines, line) != lines.end();
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::ranges::count(lines, line));
    }
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : lines) {
            if (l.starts_with(prefix)) out.push_back(l);
        }
        return out;
    }
    std::string Text() const {
        std::string all;
        for (const auto& l : lines) all += l + "\n";
        return all;
    }
};

// A fresh empty directory named after the running test.
inline fs::path FreshDirectory(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    std::ranges::replace(name, '/', '_');
    const fs::path dir =
        fs::temp_directory_path() / (prefix + "-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Runs `program` with VOG_HOME = `home` and a virtual clock at `clock`, in the POSIX locale, with
// `script` (none: the program answers every dialog by default and ends). The transcript, the
// script and standard error are left in `runDir`, or in `home` when it is empty. `environment`
// adds NAME=VALUE words after the locale's (LC_ALL= and LC_PAPER=... choose a paper size).
inline Transcript RunProgram(const fs::path& program, const fs::path& home,
                             const std::string& clock, const std::optional<std::string>& script,
                             const std::string& arguments = "", fs::path runDir = {},
                             const std::string& environment = "") {
    if (runDir.empty()) runDir = home;
    const fs::path transcript = runDir / "transcript.txt";
    std::string command = "env LC_ALL=C " + environment + " VOG_BACKEND=headless VOG_HOME='" +
                          home.string() + "' VOG_CLOCK='" + clock + "' VOG_TRANSCRIPT='" +
                          transcript.string() + "'";
    if (script) {
        std::ofstream(runDir / "script.vog") << *script;
        command += " VOG_SCRIPT='" + (runDir / "script.vog").string() + "'";
    }
    command += " '" + program.string() + "' " + arguments + " 2>'" +
               (runDir / "stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    Transcript t;
    t.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(ReadText(transcript));
    for (std::string line; std::getline(in, line);) t.lines.push_back(line);
    return t;
}

}  // namespace scenario
