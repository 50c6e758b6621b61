// The start-up check and the event list over large event files: one read of the file, the due
// check of every record and the ordered list in the pool, with Sort By Date on and off.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <string>

#include "events/due_check.h"
#include "events/event_file.h"
#include "events/order_list.h"
#include "platform/platform.h"
#include "records/data_paths.h"

namespace {

constexpr CalDate kToday{2026, 21, 12};

// A file of `count` events: half of them close to today with an early notice (mostly pending),
// the rest spread over the years with some "any" fields and some free slots.
std::string MakeEventFile(int count) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("vog-bench-" + std::to_string(count));
    std::filesystem::create_directories(dir);
    const auto path = dir / "vog.d8a";
    if (std::filesystem::exists(path)) return dir.string() + "/";
    std::mt19937 random(static_cast<unsigned>(count));
    std::ofstream out(path, std::ios::binary);
    const auto put = [&](const EventRecord& e) {
        const auto bytes = events::EncodeEvent(e);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    };
    put(events::HeaderRecord());
    for (int i = 1; i <= count; ++i) {
        EventRecord e;
        e.SetNotice("Event number " + std::to_string(i));
        e.inUse = random() % 20 == 0 ? 0 : 1;
        e.category = static_cast<std::int16_t>(1 + random() % 10);
        e.priority = static_cast<std::int16_t>(1 + random() % 5);
        e.recordNumber = i;
        if (random() % 2 == 0) {
            e.year = 2026;
            e.month = 12;
            e.day = static_cast<std::int8_t>(21 + random() % 11);
            e.early = 14;
        } else {
            e.year = static_cast<std::int16_t>(random() % 4 == 0 ? 0 : 1990 + random() % 48);
            e.month = static_cast<std::int8_t>(random() % 13);
            e.day = static_cast<std::int8_t>(random() % 29);
            e.early = static_cast<std::int8_t>(random() % 15);
        }
        put(e);
    }
    return dir.string() + "/";
}

// One list as the dialogs build it; `allEvents` lists every event in use (the event list),
// otherwise only current and pending ones (the start-up check).
void BuildList(benchmark::State& state, bool allEvents) {
    const int count = static_cast<int>(state.range(0));
    platform::StartForTests();
    BuildDataPaths(MakeEventFile(count));
    events::SetListSortByDate(state.range(1) != 0);
    std::int64_t listed = 0;
    for (auto _ : state) {
        // As the start-up check reads the file: one opening, the due check on the stored date
        // fields, the whole record decoded only when it is listed.
        const events::EventFileReader file(DataFilePaths().eventFile);
        events::ListPool pool(file.Count());
        if (!pool.Ok()) {
            state.SkipWithError("no pool");
            break;
        }
        const bool read = file.ScanBytes(
            [&](std::int32_t n, std::span<const std::uint8_t, events::kEventRecordSize> bytes) {
                const events::EventWhen when = events::StoredWhen(bytes);
                const int due = events::DueCheckOn(when, kToday);
                const bool wanted = allEvents ? when.inUse != 0 : due != events::kNotDue;
                if (!wanted) return true;
                benchmark::DoNotOptimize(events::DecodeEvent(bytes));
                return ListInsert(n, LastSortKey());
            });
        if (!read) {
            state.SkipWithError("event file not readable");
            break;
        }
        listed = 0;
        for (std::int32_t r = ListNext(); r != -1; r = ListNext()) {
            benchmark::DoNotOptimize(r);
            ++listed;
        }
    }
    state.counters["listed"] = static_cast<double>(listed);
    platform::ResetForTests();
}

void DueList(benchmark::State& state) {
    BuildList(state, false);
}
void AllEventsList(benchmark::State& state) {
    BuildList(state, true);
}

BENCHMARK(DueList)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"events", "sortByDate"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(AllEventsList)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"events", "sortByDate"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
