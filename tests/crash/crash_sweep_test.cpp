// The crash-safety sweep. Each operation that rewrites or changes the event files (Compress
// Events, the conversion of old layouts, Delete and Save) runs in the program built with the fault
// injector, once for each system call of its file layer from the end of start-up on: that call
// fails, or the process is killed right there. The plain program then starts again on what was
// left, and every event must still be there exactly once.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "events/event_record.h"
#include "tests/scenario/event_files.h"
#include "tests/scenario/program_run.h"

namespace fs = std::filesystem;

namespace {

constexpr char kToday[] = "2026-12-22 09:00";

struct FaultRun {
    int code = -1;     // -1: killed
    bool hit = false;  // the fault was made
    int calls = 0;     // in counting mode, the calls made
};

FaultRun RunFaults(const fs::path& home, const fs::path& runDir, const std::string& fault,
                   const std::string& script) {
    std::ofstream(runDir / "script.vog") << script;
    const fs::path err = runDir / "stderr.txt";
    std::string command = "env LC_ALL=C VOG_BACKEND=headless VOG_HOME='" + home.string() +
                          "' VOG_CLOCK='" + kToday + "' VOG_TRANSCRIPT='" +
                          (runDir / "faults.txt").string() + "' VOG_FAULT='" + fault + "'";
    if (!script.empty()) command += " VOG_SCRIPT='" + (runDir / "script.vog").string() + "'";
    command += " '" + std::string(VOG_FAULTS_PROGRAM) + "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    FaultRun r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const std::string said = scenario::ReadText(err);
    r.hit = r.code == -1 || said.find("vog-fault: call ") != std::string::npos;
    if (const auto at = said.find("vog-fault: "); at != std::string::npos && !r.hit)
        r.calls = std::atoi(said.c_str() + at + 11);
    return r;
}

// The notices of the events in use in a current-layout file, or of every old-layout record.
std::vector<std::string> NoticesIn(const fs::path& file) {
    std::vector<std::string> notices;
    const std::string bytes = scenario::ReadText(file);
    if (bytes.empty()) return notices;
    std::size_t size = events::kEventRecordSize;
    if (bytes[0] == '1' && bytes[1] == '\0') size = 55;  // a version-1 file not yet converted
    for (std::size_t at = size; at + size <= bytes.size(); at += size) {
        const std::string record = bytes.substr(at, size);
        const bool inUse = record[43] != 0 || record[44] != 0;
        if (inUse) notices.emplace_back(record.c_str());
    }
    return notices;
}

struct Operation {
    const char* name;
    void (*fixture)(const fs::path& home);
    std::string script;              // empty: every question answered with its default
    std::vector<std::string> inD8a;  // events that must be in vog.d8a once
    std::string moved;               // an event that must be in vog.d8a or vog.sav, once
};

void Options(const fs::path& home) {
    std::ofstream(home / "vog.ini") << "[vog]\nNotice=NoNotice\n";
}

std::vector<EventRecord> SomeEvents(bool dueToday) {
    std::vector<EventRecord> events;
    EventRecord free;
    ClearEvent(free);
    for (const char* name : {"Ann", "Bill", "Cora", "Dan"}) {
        events.push_back(scenario::MakeEvent(name, 6, 1, 2027));
        events.push_back(free);
    }
    if (dueToday) events.push_back(scenario::MakeEvent("Due today", 12, 22, 2026));
    return events;
}

void CompressFixture(const fs::path& home) {
    Options(home);
    scenario::WriteEventFile(home / "vog.d8a", SomeEvents(false));
    scenario::WriteEventFile(home / "vog.sav", {scenario::MakeEvent("Retired", 1, 1, 2020)});
}

void DeleteAndSaveFixture(const fs::path& home) {
    Options(home);
    scenario::WriteEventFile(home / "vog.d8a", SomeEvents(true));
    scenario::WriteEventFile(home / "vog.sav", {scenario::MakeEvent("Retired", 1, 1, 2020)});
}

// Version 1: 55-byte records, a 16-bit record number at 53.
void OldFile(const fs::path& file, const std::vector<std::string>& names) {
    std::string bytes;
    const auto put = [&](const std::string& notice, bool inUse, int number) {
        std::string record(55, '\0');
        std::copy(notice.begin(), notice.end(), record.begin());
        record[43] = inUse ? 1 : 0;
        record[45] = 6;
        record[46] = 1;
        record[53] = static_cast<char>(number);
        bytes += record;
    };
    put("1", false, 0);
    for (std::size_t i = 0; i < names.size(); ++i) put(names[i], true, static_cast<int>(i + 1));
    std::ofstream(file, std::ios::binary) << bytes;
}

void ConversionFixture(const fs::path& home) {
    Options(home);
    OldFile(home / "vog.d8a", {"Ann", "Bill", "Cora"});
    OldFile(home / "vog.sav", {"Retired"});
}

void PrintTo(const Operation& op, std::ostream* os) {
    *os << op.name;
}

class CrashSweep : public ::testing::TestWithParam<Operation> {};

TEST_P(CrashSweep, EveryEventSurvivesAFailureOrAKillAtEachSystemCall) {
    const Operation& op = GetParam();
    const fs::path root = scenario::FreshDirectory(std::string("vog-crash-") + op.name);
    const fs::path home = root / "home";
    const fs::path runDir = root / "run";
    fs::create_directories(runDir);

    // The calls of start-up alone, and of the whole operation.
    const auto fresh = [&] {
        fs::remove_all(home);
        fs::create_directories(home);
        op.fixture(home);
    };
    fresh();
    const FaultRun startUp = RunFaults(home, runDir, "count", "expect none\n");
    fresh();
    const FaultRun whole = RunFaults(home, runDir, "count", op.script);
    ASSERT_GT(whole.calls, startUp.calls) << op.name;

    int runs = 0;
    for (const char* action : {"kill", "fail"}) {
        for (int n = startUp.calls + 1;; ++n) {
            fresh();
            const FaultRun r =
                RunFaults(home, runDir, std::string(action) + ":" + std::to_string(n), op.script);
            if (!r.hit) break;
            ++runs;
            // Start again, answering every question with its default, and look.
            const scenario::Transcript again =
                scenario::RunProgram(VOG_PROGRAM, home, kToday, std::nullopt, "", runDir);
            const std::string where = std::string(op.name) + " " + action + " at call " +
                                      std::to_string(n) + "\n" + again.Text();
            std::vector<std::string> d8a = NoticesIn(home / "vog.d8a");
            std::vector<std::string> sav = NoticesIn(home / "vog.sav");
            for (const std::string& name : op.inD8a) {
                EXPECT_EQ(std::count(d8a.begin(), d8a.end(), name), 1) << name << " " << where;
            }
            if (!op.moved.empty()) {
                EXPECT_EQ(std::count(d8a.begin(), d8a.end(), op.moved) +
                              std::count(sav.begin(), sav.end(), op.moved),
                          1)
                    << op.moved << " " << where;
            }
            EXPECT_EQ(std::count(sav.begin(), sav.end(), "Retired"), 1) << where;
            if (HasFailure()) return;
        }
    }
    std::cout << op.name << ": " << runs << " runs with a fault, no event lost\n";
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, CrashSweep,
    ::testing::Values(Operation{"compress",
                                CompressFixture,
                                "command CM_COMPRESS_EVENTS\npress OK\npress OK\n",
                                {"Ann", "Bill", "Cora", "Dan"},
                                ""},
                      Operation{"convert", ConversionFixture, "", {"Ann", "Bill", "Cora"}, ""},
                      Operation{"delete_and_save",
                                DeleteAndSaveFixture,
                                "select LIST 0\npress DELETE_AND_SAVE\n",
                                {"Ann", "Bill", "Cora", "Dan"},
                                "Due today"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
