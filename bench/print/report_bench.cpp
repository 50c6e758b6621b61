// The all-events report of 100,000 events sorted by date and today's report of 10,000 events,
// each from the command to the PDF written; the process's peak memory as a counter.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "calendar/year_table.h"
#include "common/options.h"
#include "common/program_state.h"
#include "events/event_file.h"
#include "events/order_list.h"
#include "platform/platform.h"
#include "print/report_table.h"
#include "records/data_paths.h"
#include "support/custom_controls.h"

namespace {

namespace fs = std::filesystem;

// A directory with `count` events spread over the years (a tenth of them near today, the clock's
// 22 December 2026) and a win.ini whose printer writes report.pdf there.
fs::path MakeFixture(int count) {
    fs::path dir = fs::temp_directory_path() / ("vog-print-bench-" + std::to_string(count));
    fs::create_directories(dir);
    // Written before the early return below, so the printer entry is renewed even when the event
    // file is reused. The temporary stream closes at the end of the statement.
    std::ofstream(dir / "win.ini")
        << "[windows]\ndevice=Bench,pdf," << (dir / "report.pdf").string() << "\n";
    const fs::path events = dir / "vog.d8a";
    // An existing event file is kept whatever it holds: a change to the generator below shows only
    // after the directory is deleted.
    if (fs::exists(events)) return dir;
    // Seeded with the count, so a given size has the same events each time it is generated.
    std::mt19937 random(static_cast<unsigned>(count));
    std::ofstream out(events, std::ios::binary);
    const auto put = [&](const EventRecord& e) {
        const auto bytes = events::EncodeEvent(e);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    };
    // The header takes the place of record 0, which puts event i at record i, in step with its
    // recordNumber.
    put(events::HeaderRecord());
    for (int i = 1; i <= count; ++i) {
        EventRecord e;
        e.SetNotice("Event number " + std::to_string(i) + " of a long file");
        e.inUse = 1;
        e.recordNumber = i;
        const bool near = random() % 10 == 0;
        // Near events fall on 15 to 28 December 2026, on both sides of the clock's date. The
        // others run from 1990 to 2037, and no day goes past 28, so every date exists in its
        // month.
        e.year = static_cast<std::int16_t>(near ? 2026 : 1990 + random() % 48);
        e.month = static_cast<std::int8_t>(near ? 12 : 1 + random() % 12);
        e.day = static_cast<std::int8_t>(near ? 15 + random() % 14 : 1 + random() % 28);
        e.early = static_cast<std::int8_t>(random() % 15);
        put(e);
    }
    return dir;
}

LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The program's state as the commands find it, with a main window to own the job.
HWND StartProgram(const fs::path& dir) {
    setenv("VOG_HOME", dir.c_str(), 1);
    setenv("VOG_CLOCK", "2026-12-22 09:00", 1);
    platform::StartForTests();
    LoadControlLibrary();
    BuildYearTable();
    BuildDataPaths(dir.string() + "/");
    Opt().sortByDate = 1;
    Opt().notice = 0;
    events::SetListSortByDate(true);
    // A made-up handle that is merely not null; no module stands behind it.
    Program().instance = reinterpret_cast<HINSTANCE>(std::uintptr_t{1});
    WNDCLASS wc;
    wc.lpfnWndProc = MainProc;
    wc.lpszClassName = "PrintBenchMain";
    RegisterClass(&wc);
    return CreateWindow("PrintBenchMain", "Date Vog", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                        nullptr, nullptr, nullptr);
}

// Undoes StartProgram from the window back to the platform. The fixture directory stays on the
// disk for the next run.
void StopProgram(HWND main) {
    DestroyWindow(main);
    ResetControlLibrary();
    platform::ResetForTests();
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes, so this counts megabytes of 1024 * 1024 bytes, while
    // pdf_MB below counts millions of bytes. The peak belongs to the whole process and never
    // falls.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // NOLINT(*-union-access)
}

void BM_AllEventsReportSortedByDate(benchmark::State& state) {
    fs::path dir = MakeFixture(static_cast<int>(state.range(0)));
    HWND main = StartProgram(dir);
    for (auto _ : state) {
        // Removing the last report, which is timed too, means that a PDF found after the loop was
        // written by the final pass and not left by an earlier one.
        fs::remove(dir / "report.pdf");
        print::PrintReportOf(print::ReportKind::AllEvents, main);
    }
    if (!fs::exists(dir / "report.pdf")) state.SkipWithError("no PDF was written");
    state.counters["pdf_MB"] = static_cast<double>(fs::file_size(dir / "report.pdf")) / 1e6;
    state.counters["peak_MB"] = PeakMegabytes();
    StopProgram(main);
}
// The count is fixed at three passes instead of being chosen by the library from the time a pass
// takes.
BENCHMARK(BM_AllEventsReportSortedByDate)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_TodaysReport(benchmark::State& state) {
    fs::path dir = MakeFixture(static_cast<int>(state.range(0)));
    HWND main = StartProgram(dir);
    for (auto _ : state) {
        fs::remove(dir / "report.pdf");
        print::PrintReportOf(print::ReportKind::TodaysEvents, main);
    }
    if (!fs::exists(dir / "report.pdf")) state.SkipWithError("no PDF was written");
    // When the benchmark of 100,000 events ran earlier in the same process, this figure is at
    // least that one's peak; run this benchmark alone to get its own.
    state.counters["peak_MB"] = PeakMegabytes();
    StopProgram(main);
}
BENCHMARK(BM_TodaysReport)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
