// Runs the real program headless on a fixture directory made by the test: an event file in the
// current layout (so start-up asks nothing), settings and regional settings as the test gives
// them, a script, and the transcript and files it leaves behind.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/event_file.h"
#include "platform/platform.h"
#include "records/data_paths.h"
#include "tests/scenario/program_run.h"

namespace menus_test {

namespace fs = std::filesystem;
using scenario::ReadText;

struct RunResult : scenario::Transcript {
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
};

class Scenario : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = scenario::FreshDirectory("vog-menus");
        platform::StartForTests();
        ASSERT_TRUE(CreateEventFile((dir / "vog.d8a").string()));
        ASSERT_TRUE(CreateEventFile((dir / "vog.sav").string()));
        Settings("");
    }
    void TearDown() override {
        records::ResetDataPaths();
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

    std::string Ini() const { return ReadText(dir / "vog.ini"); }

    RunResult Start(const std::string& script,
                    const std::string& clock = "2026-12-22 09:00") const {
        return {scenario::RunProgram(VOG_PROGRAM, dir, clock, script)};
    }

    fs::path dir;
};

}  // namespace menus_test
