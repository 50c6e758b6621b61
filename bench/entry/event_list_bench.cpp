// The event list of the Edit Event command over 10,000 events, headless: the whole file read, the
// ordered list built in the pool, one line per event in the list box, and the list closed again.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/dialog_conventions.h"
#include "common/options.h"
#include "events/event_dialogs.h"
#include "events/event_file.h"
#include "events/order_list.h"
#include "platform/platform.h"
#include "records/data_paths.h"
#include "shell/program_reset.h"
#include "support/custom_controls.h"
#include "support/winmem/mem_heap.h"
#include "tests/scenario/event_files.h"

namespace {

constexpr int kEvents = 10000;
constexpr int kListBox = 302;
constexpr UINT kCloseList = WM_USER + 50;

// The lines the list held when it was closed.
LRESULT& ListedLines() {
    static LRESULT lines = 0;
    return lines;
}

// Closes the list from inside its own message loop, once it is up.
LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kCloseList) return DefWindowProc(hwnd, message, wParam, lParam);
    HWND list = GetActiveWindow();
    ListedLines() = SendDlgItemMessage(list, kListBox, LB_GETCOUNT, 0, 0);
    SendMessage(list, WM_COMMAND, IDCANCEL, 0);
    return 0;
}

std::string MakeEventFile() {
    const auto dir = std::filesystem::temp_directory_path() / "vog-bench-entry";
    std::filesystem::create_directories(dir);
    std::vector<EventRecord> records;
    for (int i = 1; i <= kEvents; ++i) {
        EventRecord e;
        e.SetNotice("Event number " + std::to_string(i) + " with a longer notice text");
        e.inUse = 1;
        e.month = static_cast<std::int8_t>(i % 13);
        e.day = static_cast<std::int8_t>(i % 29);
        e.year = static_cast<std::int16_t>(i % 3 == 0 ? 0 : 1990 + i % 48);
        e.early = static_cast<std::int8_t>(i % 15);
        e.category = static_cast<std::int16_t>(1 + i % 10);
        e.priority = static_cast<std::int16_t>(1 + i % 5);
        records.push_back(e);
    }
    scenario::WriteEventFile(dir / "vog.d8a", std::move(records));
    return dir.string() + "/";
}

void BM_EditEventListOpens(benchmark::State& state) {
    platform::StartForTests();
    LoadControlLibrary();
    BuildDataPaths(MakeEventFile());
    Opt().sortByDate = static_cast<WORD>(state.range(0));
    WNDCLASS wc;
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "EntryBenchOwner";
    RegisterClass(&wc);
    HWND owner = CreateWindow("EntryBenchOwner", "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                              nullptr, nullptr, nullptr, nullptr);
    SetSearchKind(1);
    for (auto _ : state) {
        PostMessage(owner, kCloseList, 0, 0);
        EventListDialog(owner, kModeEdit);
    }
    if (ListedLines() != kEvents) state.SkipWithError("the list did not hold every event");
    state.counters["lines"] = static_cast<double>(ListedLines());
    DestroyWindow(owner);
    ResetProgramState();
    platform::ResetForTests();
}
BENCHMARK(BM_EditEventListOpens)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
