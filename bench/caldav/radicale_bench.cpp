// A first sync of 1,000 events to Radicale, and a sync with nothing changed after it: wall time
// and this process's CPU (the engine and the transport; the server runs apart).
#include <benchmark/benchmark.h>

#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/year_table.h"
#include "platform/platform.h"
#include "records/data_paths.h"
#include "tests/caldav_net/servers.h"
#include "tests/scenario/event_files.h"
#include "tools/ical/caldav_sync.h"

namespace {

constexpr CalDate kToday{2026, 1, 1};
constexpr int kEvents = 1000;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void Radicale(benchmark::State& state) {
    std::string whyNot;
    const auto server = caldavtest::StartRadicale({}, &whyNot);
    if (!server) {
        state.SkipWithError(whyNot.c_str());
        return;
    }
    platform::StartForTests();
    BuildYearTable();
    caldavtest::TempDir home;
    BuildDataPaths(home.Path().string() + "/");
    std::vector<EventRecord> events;
    for (int i = 0; i < kEvents; ++i) {
        const std::string notice = "Event number " + std::to_string(i);
        events.push_back(scenario::MakeEvent(notice.c_str(), i % 12 + 1, i % 28 + 1, 2026));
    }
    scenario::WriteEventFile(home.Path() / "vog.d8a", events);
    platform::caldav::Account account = server->AccountFor(server->CalendarUrl());
    account.timeoutMs = 60000;
    const auto session = platform::caldav::Open(account, &whyNot);
    const auto sync = [&](const char* name) {
        std::ostringstream report;
        const double cpu = CpuSeconds();
        const auto wall = std::chrono::steady_clock::now();
        const ical::SyncResult r = ical::SyncCalendar(*session, account.url, kToday, report);
        state.counters[std::string(name) + "_wall_s"] =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
        state.counters[std::string(name) + "_cpu_ms"] = (CpuSeconds() - cpu) * 1e3;
        state.counters[std::string(name) + "_requests"] = r.requests;
        if (!r.ok) state.SkipWithError(r.error.c_str());
    };
    for (auto _ : state) {
        sync("first");
        sync("settle");
        sync("idle");
    }
    records::ResetDataPaths();
    platform::ResetForTests();
}

}  // namespace

BENCHMARK(Radicale)->Iterations(1)->Unit(benchmark::kSecond);
