// vog-log over a work log of 100,000 records (about eight years of stretches): the report by
// client and by day, and each export, every one from reading the files to the finished text.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "records/data_paths.h"
#include "tests/worklog/worklog_fixture.h"
#include "tools/log/exports.h"
#include "tools/log/log_data.h"
#include "tools/log/report.h"

namespace {

using namespace worklog;
using namespace worklog::fixture;

// Each benchmark hands Measure a function that turns the parsed log into text. Measure has the
// data written on its first call, and every timed pass then reads the logs again and builds the
// text from them. All the benchmarks share that one set of files. The constant counts records, two
// to a stretch, so it should stay even.
constexpr int kWorkLogRecords = 100000;

// Two stretches a working day from 2018 on, in the data directory of the benchmarks.
void MakeData() {
    // The library may call a benchmark function several times while it settles the number of
    // passes; the flag keeps the files from being rewritten each time.
    static bool made = false;
    if (made) return;
    made = true;
    const fs::path dir = fs::temp_directory_path() / "vog-bench-log";
    fs::create_directories(dir);
    BuildDataPaths(dir.string());
    WriteClientFile(dir / "vog.cli", {Client("Acme Widgets", "Rockets")});
    std::vector<std::uint8_t> bytes;
    bytes.reserve(std::size_t{kWorkLogRecords} * kWorkLogRecordSize);
    for (int i = 0; i < kWorkLogRecords / 2; ++i) {
        // Two stretches share a day: i = 0 and 1 give day 0 at 8:00 and 13:00, i = 2 and 3 give
        // day 1.
        const int day = i / 2;
        const int hour = i % 2 == 0 ? 8 : 13;
        // A year here is 12 months of 25 days, 300 in all. Day 299 is 25 December 2018, day 300 is
        // 1 January 2019, and the last, day 24999, is 25 April 2101.
        const LogStamp on =
            Stamp(2018 + day / 300, 1 + day / 25 % 12, 1 + day % 25, hour, 0, kLogOn);
        // Stretches run 8:00 to 11:45 and 13:00 to 16:45, so they neither overlap nor cross
        // midnight.
        const LogStamp off =
            Stamp(2018 + day / 300, 1 + day / 25 % 12, 1 + day % 25, hour + 3, 45, kLogOff);
        for (const auto& record : {Work(on, i % 3 == 0 ? "Design" : "Build"), Work(off)}) {
            const WorkLogBytes b = EncodeWorkLog(record);
            bytes.insert(bytes.end(), b.begin(), b.end());
        }
    }
    // Clears the records of an earlier run before Append; a file that does not exist is no error
    // here.
    fs::remove(dir / "C1.clm");
    Append(dir / "C1.clm", bytes);
}

template <typename Make>
void Measure(benchmark::State& state, Make&& make) {
    MakeData();
    std::size_t size = 0;
    for (auto _ : state) {
        const vlog::LogData data = vlog::ReadWorkLogs("");
        const std::string text = make(data);
        size = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    // The size of the last pass's text; every pass reads the same files.
    state.counters["bytes"] = static_cast<double>(size);
}

void BM_ReportByClient(benchmark::State& state) {
    Measure(state, [](const vlog::LogData& d) { return vlog::Report(d, {}, false); });
}
void BM_ReportByDay(benchmark::State& state) {
    vlog::ReportOptions options;
    options.by = vlog::GroupBy::Day;
    Measure(state, [&](const vlog::LogData& d) { return vlog::Report(d, options, false); });
}
void BM_ExportCsv(benchmark::State& state) {
    Measure(state, [](const vlog::LogData& d) { return vlog::CsvExport(d); });
}
void BM_ExportIcal(benchmark::State& state) {
    Measure(state, [](const vlog::LogData& d) { return vlog::IcalExport(d); });
}
void BM_ExportTimewarrior(benchmark::State& state) {
    Measure(state, [](const vlog::LogData& d) { return vlog::TimewarriorExport(d); });
}

BENCHMARK(BM_ReportByClient)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportByDay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportIcal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportTimewarrior)->Unit(benchmark::kMillisecond);

}  // namespace
