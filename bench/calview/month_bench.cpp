// The month calendar over an event file of 10,000 events: the month's cells built from the file,
// and the whole calendar opened headless (the file read, 42 day buttons drawn with their icons)
// and closed again.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "calendar/today.h"
#include "calendar/year_table.h"
#include "calview/calendar_dialogs.h"
#include "calview/month_build.h"
#include "common/options.h"
#include "events/event_file.h"
#include "platform/platform.h"
#include "records/data_paths.h"
#include "shell/program_reset.h"
#include "support/custom_controls.h"
#include "tests/scenario/event_files.h"

namespace {

constexpr int kEvents = 10000;
constexpr UINT kCloseCalendar = WM_USER + 50;

// Writes the same records on each call, so runs are comparable. The returned directory ends in a
// slash, so a caller can append a file name directly.
std::string MakeEventFile() {
    const auto dir = std::filesystem::temp_directory_path() / "vog-bench-calview";
    std::filesystem::create_directories(dir);
    std::vector<EventRecord> records;
    for (int i = 1; i <= kEvents; ++i) {
        EventRecord e;
        e.SetNotice("Event number " + std::to_string(i) + " with a longer notice text");
        // Every 17th record is a free slot: 588 of the 10,000, leaving 9,412 in use.
        e.inUse = i % 17 == 0 ? 0 : 1;
        // Months run from 0 to 12 and days from 1 to 31 independently, so some dates do not exist:
        // i = 30 gives month 4, day 31.
        e.month = static_cast<std::int8_t>(i % 13);
        e.day = static_cast<std::int8_t>(1 + i % 31);
        // Every third record has year 0 instead of a calendar year: i = 4 gives 2024, i = 6 gives
        // 0.
        e.year = static_cast<std::int16_t>(i % 3 == 0 ? 0 : 2020 + i % 12);
        e.category = static_cast<std::int16_t>(1 + i % 10);
        e.priority = static_cast<std::int16_t>(i % 6);
        records.push_back(e);
    }
    scenario::WriteEventFile(dir / "vog.d8a", std::move(records));
    return dir.string() + "/";
}

void BM_MonthBuildsFromTheEventFile(benchmark::State& state) {
    BuildYearTable();
    const std::string file = MakeEventFile() + "vog.d8a";
    // The fields run year, day, month: this is 10 June 2026, inside the month being built.
    const CalDate today{2026, 10, 6};
    int icons = 0;
    for (auto _ : state) {
        const calview::MonthGrid grid = calview::BuildMonth("6", "2026", today, file);
        // The file is named on each round, so its reading is timed along with the building;
        // writing it was done before the loop.
        icons = 0;
        for (const calview::Cell& cell : grid.cells) icons += cell.category != 0 ? 1 : 0;
        benchmark::DoNotOptimize(icons);
    }
    state.counters["days_with_icons"] = icons;
}
BENCHMARK(BM_MonthBuildsFromTheEventFile)->Unit(benchmark::kMillisecond);

// Ends the calendar from within its own message loop: by the time the posted message is
// dispatched, the calendar is the active window and takes the Cancel command.
LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kCloseCalendar) return DefWindowProc(hwnd, message, wParam, lParam);
    SendMessage(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
    return 0;
}

void BM_CalendarOpensAndCloses(benchmark::State& state) {
    platform::StartForTests();
    LoadControlLibrary();
    BuildYearTable();
    BuildDataPaths(MakeEventFile());
    Opt().weekend = {1, 0, 0, 0, 0, 0, 1};
    WNDCLASS wc;
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "CalviewBenchOwner";
    RegisterClass(&wc);
    HWND owner = CreateWindow("CalviewBenchOwner", "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                              nullptr, nullptr, nullptr, nullptr);
    calview::SetShownMonth("6", "2026");
    int result = 0;
    for (auto _ : state) {
        // Posted before the calendar opens, because the next call returns only once the calendar
        // is closed. The message waits in the queue until the calendar's loop fetches it; posted
        // afterwards, it would never be reached.
        PostMessage(owner, kCloseCalendar, 0, 0);
        result = calview::OpenMonthCalendar(owner);
    }
    // Checks the last round only; the starting 0 makes a run without a finished round fail too.
    if (result != 1) state.SkipWithError("the calendar did not open and close");
    DestroyWindow(owner);
    ResetProgramState();
    platform::ResetForTests();
}
BENCHMARK(BM_CalendarOpensAndCloses)->Unit(benchmark::kMillisecond);

}  // namespace
