// Fixture directories for the recurring reminders' scenarios: an event file in the current layout,
// settings, ticklers and Weekly+ records as the test gives them; the real program run on them.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/recurring/record_makers.h"
#include "tests/scenario/event_files.h"
#include "tests/scenario/program_run.h"
#include "tests/scenario/recurring_files.h"

namespace recurring_test {

namespace fs = std::filesystem;

constexpr char kTuesday[] = "2026-12-22 09:00";  // the fixtures' today

inline std::string Bytes(const fs::path& p) {
    return scenario::ReadText(p);
}

class RecurringRun : public ::testing::Test {
  protected:
    void SetUp() override {
        home = scenario::FreshDirectory("vog-recurring");
        scenario::WriteEventFile(home / "vog.d8a", {});
        scenario::WriteEventFile(home / "vog.sav", {});
        Settings(false);
        WriteWeekly({});
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(home);
    }

    void Settings(bool notice, bool askForPrint = false) const {
        std::ofstream(home / "vog.ini")
            << "[vog]\nDisplay=Standard\nAskForPrint=" << (askForPrint ? "Yes" : "No")
            << "\nNotice=" << (notice ? "HasNotice" : "NoNotice") << "\n";
    }
    void Events(const std::vector<EventRecord>& events) const {
        scenario::WriteEventFile(home / "vog.d8a", events);
    }
    void WriteTicklers(const std::vector<TicklerRecord>& ticklers) const {
        scenario::WriteTicklerFile(home / "vog.tic", ticklers);
    }
    // The reserved blank record, then `records` at 1, 2, ...
    void WriteWeekly(const std::vector<WeeklyRecord>& records) const {
        scenario::WriteWeeklyFile(home / "vog.wee", records);
    }
    std::vector<TicklerRecord> Ticklers() const {
        const std::string bytes = Bytes(home / "vog.tic");
        std::vector<TicklerRecord> out;
        for (std::size_t at = 0; at + recurring::kTicklerRecordSize <= bytes.size();
             at += recurring::kTicklerRecordSize) {
            recurring::TicklerBytes b{};
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), b.size(), b.begin());
            out.push_back(recurring::DecodeTickler(b));
        }
        return out;
    }
    // Every record of vog.wee, the reserved one included.
    std::vector<WeeklyRecord> WeeklyRecords() const {
        const std::string bytes = Bytes(home / "vog.wee");
        std::vector<WeeklyRecord> out;
        for (std::size_t at = 0; at + recurring::kWeeklyRecordSize <= bytes.size();
             at += recurring::kWeeklyRecordSize) {
            recurring::WeeklyBytes b{};
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), b.size(), b.begin());
            out.push_back(recurring::DecodeWeekly(b));
        }
        return out;
    }

    // No script: every dialog is answered with its default button.
    scenario::Transcript Run(const std::optional<std::string>& script,
                             const char* clock = kTuesday) const {
        return scenario::RunProgram(VOG_PROGRAM, home, clock, script);
    }

    // A screenshot's path in the fixture; VOG_RECURRING_PICTURES names a directory that keeps a
    // copy of every one taken (KeepPictures after the run).
    std::string Picture(const std::string& name) const { return (home / name).string(); }
    void KeepPictures(std::initializer_list<const char*> names) const {
        const char* keep = std::getenv("VOG_RECURRING_PICTURES");
        if (!keep) return;
        for (const char* name : names) {
            ASSERT_TRUE(fs::exists(home / name)) << name;
            fs::copy_file(home / name, fs::path(keep) / name, fs::copy_options::overwrite_existing);
        }
    }

    fs::path home;
};

// The position of `line` in the transcript, or -1.
inline int IndexOf(const scenario::Transcript& t, const std::string& line) {
    const auto it = std::find(t.lines.begin(), t.lines.end(), line);
    return it == t.lines.end() ? -1 : static_cast<int>(it - t.lines.begin());
}

}  // namespace recurring_test
