// Today's recurring reminders over large files, each check through its dialog opened headless
// and closed again: vog.wee with 10,000 events in use a year behind (every one caught up and
// written back), the same with nothing to catch up, and only the reserved record (an empty
// start, the baseline); vog.tic with 10,000 ticklers.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "calendar/year_table.h"
#include "common/dialog_conventions.h"
#include "common/options.h"
#include "platform/platform.h"
#include "records/data_paths.h"
#include "recurring/recurring.h"
#include "recurring/tickler_record.h"
#include "recurring/weekly_dialogs.h"
#include "recurring/weekly_record.h"
#include "support/custom_controls.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRecords = 10000;
constexpr int kDueToday = 50;  // so that today's list has lines to show
constexpr UINT kCloseList = WM_USER + 50;
constexpr char kClock[] = "2026-12-22 09:00";  // a Tuesday

enum class Weekly { YearBehind, NothingToCatchUp, ReservedOnly };

fs::path Directory() {
    fs::path dir = fs::temp_directory_path() / "vog-bench-recurring";
    fs::create_directories(dir);
    return dir;
}

template <typename Bytes>
void Put(std::ofstream& out, const Bytes& bytes) {
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// The file as a start-up finds it; the events a year behind alternate Stationary and Moving.
fs::path WeeklyFixture(Weekly kind) {
    fs::path path = Directory() / ("wee-" + std::to_string(static_cast<int>(kind)));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    Put(out, recurring::EncodeWeekly(recurring::BlankWeekly()));
    if (kind == Weekly::ReservedOnly) return path;
    for (int i = 0; i < kRecords; ++i) {
        WeeklyRecord w;
        w.SetNotice("Weekly event number " + std::to_string(i));
        w.inUse = 1;
        w.weekday = static_cast<std::int16_t>(i % 7);
        const bool stationary = i % 2 == 0;
        w.kind = stationary ? recurring::kStationaryKind : recurring::kMovingKind;
        (stationary ? w.location : w.movement) = static_cast<std::int16_t>(1 + i % 4);
        const bool due = i < kDueToday;
        const int year = due ? 2026 : kind == Weekly::YearBehind ? 2025 : 2027;
        w.date = CalDate{static_cast<std::int16_t>(year),
                         static_cast<std::int8_t>(due ? 22 : 1 + i % 28),
                         static_cast<std::int8_t>(due ? 12 : 1 + i % 12)};
        Put(out, recurring::EncodeWeekly(w));
    }
    return path;
}

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kCloseList) return DefWindowProc(hwnd, message, wParam, lParam);
    SendMessage(GetActiveWindow(), WM_COMMAND, IDOK, 0);
    return 0;
}

// The program's state for one benchmark: a clock, the year table, the data paths and an owner.
class Session {
  public:
    Session() : owner(MakeOwner()) {}
    ~Session() {
        DestroyWindow(owner);
        ResetDialogConventions();
        ResetControlLibrary();
        platform::ResetForTests();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    Session(Session&&) = delete;
    Session& operator=(Session&&) = delete;

    HWND owner = nullptr;

  private:
    static HWND MakeOwner() {
        setenv("VOG_CLOCK", kClock, 1);
        platform::StartForTests();
        LoadControlLibrary();
        BuildYearTable();
        BuildDataPaths(Directory().string() + "/");
        Opt().notice = 0;
        WNDCLASS wc;
        wc.lpfnWndProc = OwnerProc;
        wc.lpszClassName = "RecurringBenchOwner";
        RegisterClass(&wc);
        return CreateWindow("RecurringBenchOwner", "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                            nullptr, nullptr, nullptr, nullptr);
    }
};

void TodaysWeekly(benchmark::State& state, Weekly kind) {
    const fs::path fixture = WeeklyFixture(kind);
    const Session session;
    const std::string& file = DataFilePaths().weeklyFile;
    int shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(fixture, file, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        PostMessage(session.owner, kCloseList, 0, 0);
        SetDialogMode(kModeTodaysWeekly);
        shown = TodaysWeeklyDialog(session.owner);
        // With nothing to show the list never opens, and the close request waits for the next.
        if (shown == 0) {
            MSG message;
            while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&message);
        }
    }
    if (shown != (kind == Weekly::ReservedOnly ? 0 : 1)) state.SkipWithError("unexpected list");
}

void BM_TodaysWeeklyYearBehind(benchmark::State& state) {
    TodaysWeekly(state, Weekly::YearBehind);
}
void BM_TodaysWeeklyNothingToCatchUp(benchmark::State& state) {
    TodaysWeekly(state, Weekly::NothingToCatchUp);
}
void BM_TodaysWeeklyReservedOnly(benchmark::State& state) {
    TodaysWeekly(state, Weekly::ReservedOnly);
}
BENCHMARK(BM_TodaysWeeklyYearBehind)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TodaysWeeklyNothingToCatchUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TodaysWeeklyReservedOnly)->Unit(benchmark::kMillisecond);

// 10,000 ticklers spread over the week: today's seventh of them listed.
void BM_TodaysTicklers(benchmark::State& state) {
    const Session session;
    {
        std::ofstream out(DataFilePaths().ticklerFile, std::ios::binary | std::ios::trunc);
        for (int i = 0; i < kRecords; ++i) {
            TicklerRecord t;
            t.SetText("Tickler number " + std::to_string(i));
            t.weekday = static_cast<std::int16_t>(i % 7);
            Put(out, recurring::EncodeTickler(t));
        }
    }
    int found = 0;
    for (auto _ : state) {
        PostMessage(session.owner, kCloseList, 0, 0);
        SetDialogMode(kModeTodaysTicklers);
        found = CheckTicklersToday(session.owner);
    }
    if (found != 1) state.SkipWithError("today's ticklers were not listed");
}
BENCHMARK(BM_TodaysTicklers)->Unit(benchmark::kMillisecond);

}  // namespace
