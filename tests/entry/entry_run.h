// Runs the real program headless on a fixture directory made by the test: an event file written
// record by record, an empty old-event file, the settings and the regional settings, then the
// transcript and the files left behind.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "events/event_record.h"

namespace entry_test {

namespace fs = std::filesystem;

// The bytes come back unchanged. A file that cannot be opened yields an empty string, so a run
// that wrote no transcript ends up with no lines instead of an error.
inline std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct RunResult {
    int code = -1;
    std::vector<std::string> lines;

    // The whole line is compared, so an expectation must spell out the leading spaces and
    // everything up to the line's end.
    bool Has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    // The list box lines of the n-th `show` of window `window` (from 0), as the list box holds
    // them.
    std::vector<std::string> ListLines(const std::string& window, int n = 0) const {
        std::vector<std::string> out;
        int seen = -1;
        bool inside = false;
        for (const auto& l : lines) {
            if (l.rfind("window ", 0) == 0) {
                // The space after the window name keeps a longer name with the same beginning from
                // matching. The counter moves only once the name has matched, so from -1 the first
                // show of that window gets number 0. The header of another window ends the block.
                inside = l.rfind("window " + window + " ", 0) == 0 && ++seen == n;
                if (seen > n) break;
                continue;
            }
            if (!inside || l.rfind("    [", 0) != 0) continue;
            const auto quote = l.find('"');
            // Takes what lies between the first quote and the line's last character, which is
            // assumed to be the closing quote. With the first quote at 8 in a line of 12
            // characters, 12 - 8 - 2 = 2 characters are kept.
            out.push_back(l.substr(quote + 1, l.size() - quote - 2));
        }
        return out;
    }
    std::string Text() const {
        std::string all;
        for (const auto& l : lines) all += l + "\n";
        return all;
    }
};

// The order is month, day, year, and a 0 leaves that part of the date open. The record number is
// not set here, since WriteEvents gives it by position.
inline EventRecord Event(const char* notice, int month, int day, int year, int early = 0,
                         int category = 8, int priority = 1) {
    EventRecord e;
    e.SetNotice(notice);
    e.inUse = 1;
    e.month = static_cast<std::int8_t>(month);
    e.day = static_cast<std::int8_t>(day);
    e.year = static_cast<std::int16_t>(year);
    e.early = static_cast<std::int8_t>(early);
    e.category = static_cast<std::int16_t>(category);
    e.priority = static_cast<std::int16_t>(priority);
    return e;
}

inline EventRecord FreeSlot() {
    EventRecord e;
    ClearEvent(e);
    return e;
}

// SetUp leaves a directory the program can start in; a test then replaces the files it cares
// about, calls Start and reads the result with Records. The files stay between two Start calls of
// one test, so the second run sees what the first one saved.
class EntryRun : public testing::Test {
  protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Names of parameterized tests contain slashes, which would turn into nested directories:
        // Kinds/ListBy becomes Kinds_ListBy.
        std::replace(name.begin(), name.end(), '/', '_');
        dir = fs::temp_directory_path() / ("vog-entry-" + name + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteEvents("vog.d8a", {});
        WriteEvents("vog.sav", {});
        Settings("");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    // The header record, then `events` at positions 1, 2, ... with their record numbers.
    void WriteEvents(const char* file, std::vector<EventRecord> events) const {
        std::ofstream out(dir / file, std::ios::binary | std::ios::trunc);
        const auto put = [&](const EventRecord& e) {
            const auto bytes = events::EncodeEvent(e);
            out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
        };
        // The header takes index 0, so event n starts at n times the record size and is element n
        // of what Records returns.
        put(events::HeaderRecord());
        for (std::size_t i = 0; i < events.size(); ++i) {
            events[i].recordNumber = static_cast<std::int32_t>(i + 1);
            put(events[i]);
        }
    }
    std::vector<EventRecord> Records(const char* file) const {
        const std::string bytes = ReadText(dir / file);
        std::vector<EventRecord> out;
        // A tail shorter than one record is left out, and a missing file gives an empty vector.
        for (std::size_t at = 0; at + events::kEventRecordSize <= bytes.size();
             at += events::kEventRecordSize) {
            events::EventBytes b{};
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), b.size(), b.begin());
            out.push_back(events::DecodeEvent(b));
        }
        return out;
    }
    // vog.ini: no notice message when nothing is due, the window stays; then `body`.
    void Settings(const std::string& body) const {
        // Each call replaces the whole file, so settings from an earlier call are gone unless body
        // repeats them.
        std::ofstream(dir / "vog.ini") << "[vog]\nNotice=NoNotice\nDisplay=Standard\n" << body;
    }
    void ShortDate(const char* picture, const char* separator) const {
        std::ofstream(dir / "win.ini")
            << "[intl]\nsShortDate=" << picture << "\nsDate=" << separator << "\n";
    }

    RunResult Start(const std::string& script,
                    const std::string& clock = "2026-06-10 09:00") const {
        const fs::path transcript = dir / "transcript.txt";
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before the program starts.
        std::ofstream(dir / "script.vog") << script;
        const std::string command =
            "env LC_ALL=C VOG_BACKEND=headless VOG_HOME='" + dir.string() + "' VOG_CLOCK='" +
            clock + "' VOG_SCRIPT='" + (dir / "script.vog").string() + "' VOG_TRANSCRIPT='" +
            transcript.string() + "' '" VOG_PROGRAM "' 2>'" + (dir / "stderr.txt").string() + "'";
        const int status = std::system(command.c_str());
        RunResult r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::istringstream in(ReadText(transcript));
        for (std::string line; std::getline(in, line);) r.lines.push_back(line);
        return r;
    }

    fs::path dir;
};

}  // namespace entry_test
