// Runs the real program headless on a fixture directory made by the test: an event file in the
// current layout (so start-up asks nothing), settings and regional settings as the test gives
// them, a script, and the transcript and files it leaves behind.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "events/data_paths.h"
#include "events/event_file.h"
#include "platform/platform.h"

namespace menus_test {

namespace fs = std::filesystem;

inline std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct RunResult {
    int code = -1;
    std::vector<std::string> lines;

    bool Has(const std::string& line) const {
        return std::ranges::find(lines, line) != lines.end();
    }
    long Count(const std::string& line) const { return std::ranges::count(lines, line); }
    // The lines of the n-th `show main` (from 0) that start with `prefix` ("menu " or "face ").
    std::vector<std::string> Shown(int n, const std::string& prefix) const {
        std::vector<std::string> out;
        int seen = -1;
        bool inside = false;
        for (const auto& l : lines) {
            if (l.rfind("window main ", 0) == 0) {
                inside = ++seen == n;
                continue;
            }
            if (!inside) continue;
            if (l.rfind("menu ", 0) != 0 && l.rfind("face ", 0) != 0) break;
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        }
        return out;
    }
    std::string Text() const {
        std::string all;
        for (const auto& l : lines) all += l + "\n";
        return all;
    }
};

class Scenario : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("vog-menus-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        platform::StartForTests();
        ASSERT_TRUE(CreateEventFile((dir / "vog.d8a").string()));
        ASSERT_TRUE(CreateEventFile((dir / "vog.sav").string()));
        Settings("");
    }
    void TearDown() override {
        events::ResetDataPaths();
        platform::ResetForTests();
        if (!HasFailure()) fs::remove_all(dir);
    }

    // vog.ini: a quiet start (no notice when nothing is due) plus `body`.
    void Settings(const std::string& body) const {
        std::ofstream(dir / "vog.ini") << "[vog]\nNotice=NoNotice\n" << body;
    }
    void Regional(const std::string& body) const {
        std::ofstream(dir / "win.ini") << "[intl]\n" << body;
    }

    // Adds an event on `month`/`day` of every year to the event file.
    void AddEvent(int month, int day, const std::string& notice) const {
        BuildDataPaths(dir.string() + "/");
        EventRecord& e = CurrentEvent();
        e = EventRecord{};
        e.SetNotice(notice);
        e.inUse = 1;
        e.month = static_cast<std::int8_t>(month);
        e.day = static_cast<std::int8_t>(day);
        e.year = 0;
        ASSERT_TRUE(AppendEvent());
    }

    std::string Ini() const { return Read(dir / "vog.ini"); }

    RunResult Start(const std::string& script,
                    const std::string& clock = "2026-12-22 09:00") const {
        const fs::path transcript = dir / "transcript.txt";
        std::ofstream(dir / "script.vog") << script;
        const std::string command = "env VOG_BACKEND=headless VOG_HOME='" + dir.string() +
                                    "' VOG_CLOCK='" + clock + "' VOG_TRANSCRIPT='" +
                                    transcript.string() + "' VOG_SCRIPT='" +
                                    (dir / "script.vog").string() + "' '" VOG_PROGRAM "' 2>'" +
                                    (dir / "stderr.txt").string() + "'";
        const int status = std::system(command.c_str());
        RunResult r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::istringstream in(Read(transcript));
        for (std::string line; std::getline(in, line);) r.lines.push_back(line);
        return r;
    }

    fs::path dir;
};

}  // namespace menus_test
