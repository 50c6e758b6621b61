// Runs the real program headless on a fixture directory made by the test: an event file written
// record by record, an empty old-event file, the settings and the regional settings, then the
// transcript and the files left behind.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/event_record.h"
#include "tests/scenario/event_files.h"
#include "tests/scenario/program_run.h"

namespace entry_test {

namespace fs = std::filesystem;
using scenario::ReadText;

struct RunResult : scenario::Transcript {
    // The list box lines of the n-th `show` of window `window` (from 0), as the list box holds
    // them.
    std::vector<std::string> ListLines(const std::string& window, int n = 0) const {
        std::vector<std::string> out;
        int seen = -1;
        bool inside = false;
        for (const auto& l : lines) {
            if (l.rfind("window ", 0) == 0) {
                inside = l.rfind("window " + window + " ", 0) == 0 && ++seen == n;
                if (seen > n) break;
                continue;
            }
            if (!inside || l.rfind("    [", 0) != 0) continue;
            const auto quote = l.find('"');
            out.push_back(l.substr(quote + 1, l.size() - quote - 2));
        }
        return out;
    }
};

inline EventRecord Event(const char* notice, int month, int day, int year, int early = 0,
                         int category = 8, int priority = 1) {
    return scenario::MakeEvent(notice, month, day, year, early, category, priority);
}

inline EventRecord FreeSlot() {
    EventRecord e;
    ClearEvent(e);
    return e;
}

class EntryRun : public testing::Test {
  protected:
    void SetUp() override {
        dir = scenario::FreshDirectory("vog-entry");
        WriteEvents("vog.d8a", {});
        WriteEvents("vog.sav", {});
        Settings("");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    void WriteEvents(const char* file, std::vector<EventRecord> events) const {
        scenario::WriteEventFile(dir / file, std::move(events));
    }
    std::vector<EventRecord> Records(const char* file) const {
        return scenario::ReadEventFile(dir / file);
    }
    // vog.ini: no notice message when nothing is due, the window stays; then `body`.
    void Settings(const std::string& body) const {
        std::ofstream(dir / "vog.ini") << "[vog]\nNotice=NoNotice\nDisplay=Standard\n" << body;
    }
    void ShortDate(const char* picture, const char* separator) const {
        std::ofstream(dir / "win.ini")
            << "[intl]\nsShortDate=" << picture << "\nsDate=" << separator << "\n";
    }

    RunResult Start(const std::string& script,
                    const std::string& clock = "2026-06-10 09:00") const {
        return {scenario::RunProgram(VOG_PROGRAM, dir, clock, script)};
    }

    fs::path dir;
};

}  // namespace entry_test
