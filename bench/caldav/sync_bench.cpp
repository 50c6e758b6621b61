// The sync's CPU per event on a first sync of a directory of 1,000 events, and the CPU of a sync
// that finds nothing changed (one request). Goals: under 1 ms an event, under 10 ms idle.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/year_table.h"
#include "platform/platform.h"
#include "records/data_paths.h"
#include "tests/caldav_sync/fake_server.h"
#include "tests/scenario/event_files.h"
#include "tools/ical/caldav_sync.h"

namespace {

namespace fs = std::filesystem;

constexpr char kUrl[] = "https://calendar.example/cal/";
constexpr CalDate kToday{2026, 1, 1};

fs::path FreshHome() {
    fs::path home = fs::temp_directory_path() / "vog-caldav-bench";
    fs::remove_all(home);
    fs::create_directories(home);
    return home;
}

std::vector<EventRecord> ManyEvents(int count) {
    std::vector<EventRecord> out;
    for (int i = 0; i < count; ++i) {
        const std::string notice = "Event number " + std::to_string(i);
        out.push_back(scenario::MakeEvent(notice.c_str(), i % 12 + 1, i % 28 + 1,
                                          i % 3 == 0 ? 0 : 2026 + i % 5, i % 15, i % 10 + 1,
                                          i % 5 + 1));
    }
    return out;
}

bool SyncOnce(caldav_test::FakeServer& server) {
    std::ostringstream report;
    const auto session = server.Connect();
    return ical::SyncCalendar(*session, kUrl, kToday, report).ok;
}

void FirstSync(benchmark::State& state) {
    platform::StartForTests();
    BuildYearTable();
    const auto count = static_cast<int>(state.range(0));
    const std::vector<EventRecord> events = ManyEvents(count);
    const fs::path home = FreshHome();
    BuildDataPaths(home.string() + "/");
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(home / "vog.uid");
        scenario::WriteEventFile(home / "vog.d8a", events);
        caldav_test::FakeServer server;
        state.ResumeTiming();
        if (!SyncOnce(server)) state.SkipWithError("the sync failed");
        state.PauseTiming();
        if (server.Members().size() != static_cast<std::size_t>(count))
            state.SkipWithError("not every event was sent");
        state.ResumeTiming();
    }
    state.counters["cpu_per_event_ms"] = benchmark::Counter(
        static_cast<double>(count) * 1e-3,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    records::ResetDataPaths();
    platform::ResetForTests();
    fs::remove_all(home);
}

void IdleSync(benchmark::State& state) {
    platform::StartForTests();
    BuildYearTable();
    const auto count = static_cast<int>(state.range(0));
    const fs::path home = FreshHome();
    BuildDataPaths(home.string() + "/");
    scenario::WriteEventFile(home / "vog.d8a", ManyEvents(count));
    caldav_test::FakeServer server;
    // The first sync, and the one that keeps the token given after its own writes.
    SyncOnce(server);
    SyncOnce(server);
    const int before = server.requests;
    int syncs = 0;
    for (auto _ : state) {
        if (!SyncOnce(server)) state.SkipWithError("the sync failed");
        ++syncs;
    }
    if (server.requests - before != syncs) state.SkipWithError("more than one request a sync");
    records::ResetDataPaths();
    platform::ResetForTests();
    fs::remove_all(home);
}

}  // namespace

BENCHMARK(FirstSync)->Arg(1000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(IdleSync)->Arg(1000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
