// The cost of a confirmed change: an event edited in place, added into a free slot, and moved to
// the old-event file by Delete and Save, each on the disk (fsync) before it returns. The goal is
// under 5 ms a change, on the disk the data directory is on (TMPDIR here).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "events/event_file.h"
#include "platform/platform.h"
#include "records/data_paths.h"
#include "tests/scenario/event_files.h"

namespace {

class ConfirmedWrite : public benchmark::Fixture {
  public:
    void SetUp(benchmark::State& /*state*/) override {
        platform::StartForTests();
        dir = std::filesystem::temp_directory_path() / "vog-bench-confirmed";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::vector<EventRecord> events(1000, scenario::MakeEvent("An event", 6, 1, 2027));
        scenario::WriteEventFile(dir / "vog.d8a", events);
        scenario::WriteEventFile(dir / "vog.sav", {});
        BuildDataPaths(dir.string() + "/");
    }
    void TearDown(benchmark::State& /*state*/) override {
        platform::ResetForTests();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

BENCHMARK_F(ConfirmedWrite, EditInPlace)(benchmark::State& state) {
    CurrentEvent() = scenario::MakeEvent("Edited", 6, 2, 2027);
    for (auto _ : state) benchmark::DoNotOptimize(WriteEvent(500));
}

BENCHMARK_F(ConfirmedWrite, AddIntoTheEnd)(benchmark::State& state) {
    CurrentEvent() = scenario::MakeEvent("Added", 6, 2, 2027);
    for (auto _ : state) benchmark::DoNotOptimize(AppendEvent());
}

BENCHMARK_F(ConfirmedWrite, DeleteAndSave)(benchmark::State& state) {
    std::int32_t n = 1;
    for (auto _ : state) {
        state.PauseTiming();
        if (n > 1000) n = 1;
        ReadEvent(n);
        CurrentEvent().inUse = 1;
        state.ResumeTiming();
        benchmark::DoNotOptimize(events::MoveEventToOldFile(n++));
    }
}

}  // namespace
