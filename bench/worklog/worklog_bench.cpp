// The work log list over 100,000 records (about eight years of stretches) and the client chooser
// over 10,000 clients, each dialog opened on its file, filled, and closed again headless.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/system/programs.h"
#include "records/data_paths.h"
#include "support/custom_controls.h"
#include "tests/worklog/worklog_fixture.h"
#include "worklog/log_list_build.h"
#include "worklog/worklog_dialogs.h"
#include "worklog/worklog_state.h"

namespace {

using namespace worklog;
using namespace worklog::fixture;

// Two records make a stretch, so this is 50,000 stretches.
constexpr int kWorkLogRecords = 100000;
constexpr int kClients = 10000;
// Posted to the owner window, not to the dialog; OwnerProc turns it into a Cancel.
constexpr UINT kCloseDialog = WM_USER + 50;

fs::path BenchDirectory() {
    fs::path dir = fs::temp_directory_path() / "vog-bench-worklog";
    fs::create_directories(dir);
    return dir;
}

// Two stretches a working day, from 2018 on.
void MakeWorkLog(const fs::path& file) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kWorkLogRecords * kWorkLogRecordSize);
    for (int i = 0; i < kWorkLogRecords / 2; ++i) {
        // Twenty-five days make a month and 300 a year, which keeps month and year in step. For i
        // = 601, day is 300, giving 1 January 2019 at 13:00. The last stretch falls in 2101.
        const int day = i / 2;
        const int year = 2018 + day / 300;
        const int month = 1 + day / 25 % 12;
        const int dayOfMonth = 1 + day % 25;
        // Even stretches run from 8:00 to 11:45 and odd ones from 13:00 to 16:45, so they neither
        // overlap nor cross midnight, and the records come out in order of time.
        const int hour = i % 2 == 0 ? 8 : 13;
        for (const auto& record : {Work(Stamp(year, month, dayOfMonth, hour, 0, kLogOn), "Design"),
                                   Work(Stamp(year, month, dayOfMonth, hour + 3, 45, kLogOff))}) {
            const WorkLogBytes b = EncodeWorkLog(record);
            bytes.insert(bytes.end(), b.begin(), b.end());
        }
    }
    // The file of an earlier run goes first, so that the log holds just the records built here.
    fs::remove(file);
    Append(file, bytes);
}

void MakeClientFile(const fs::path& file) {
    std::vector<ClientRecord> clients;
    for (int i = 1; i <= kClients; ++i) {
        ClientRecord c = Client(("Client number " + std::to_string(i)).c_str(), "A project");
        // The blank record still takes its slot, so the file keeps 10,000 slots, of which 9,000
        // have a name.
        if (i % 10 == 0) c = ClientRecord{};  // a deleted slot
        clients.push_back(c);
    }
    WriteClientFile(file, std::move(clients));
}

// The dialog's own message loop dispatches the posted request to this procedure. By then the
// dialog is the active window, so the Cancel goes to it without its handle being known here.
LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kCloseDialog) return DefWindowProc(hwnd, message, wParam, lParam);
    SendMessage(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
    return 0;
}

// Opens `open` on a headless owner once per iteration; the owner closes it as soon as it shows.
template <typename Open>
void RunDialog(benchmark::State& state, Open&& open) {
    platform::StartForTests();
    LoadControlLibrary();
    WNDCLASS wc;
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = "WorklogBenchOwner";
    RegisterClass(&wc);
    HWND owner = CreateWindow("WorklogBenchOwner", "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                              nullptr, nullptr, nullptr, nullptr);
    for (auto _ : state) {
        // The request is posted before the dialog opens, because the call returns only after the
        // dialog has closed. It waits in the queue until the dialog's loop takes it.
        PostMessage(owner, kCloseDialog, 0, 0);
        benchmark::DoNotOptimize(open(owner));
    }
    // Teardown runs against the order of setup: window, control library, platform.
    DestroyWindow(owner);
    ResetControlLibrary();
    platform::ResetForTests();
}

// The file is read once before the loop, so the time covers building the lines from bytes in
// memory, without file access or windows.
void BM_WorkLogLinesWithTheirTotal(benchmark::State& state) {
    const fs::path dir = BenchDirectory();
    MakeWorkLog(dir / "C1.clm");
    const std::vector<std::uint8_t> bytes = Bytes(dir / "C1.clm");
    std::size_t lines = 0;
    for (auto _ : state) {
        const LogLines log = WorkLogLines(bytes, "20.00");
        lines = log.lines.size();
        benchmark::DoNotOptimize(log.total);
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_WorkLogLinesWithTheirTotal)->Unit(benchmark::kMillisecond);

void BM_WorkLogListOpensAndCloses(benchmark::State& state) {
    const fs::path dir = BenchDirectory();
    MakeWorkLog(dir / "C1.clm");
    BuildDataPaths(dir.string());
    // The reset comes before the fields are filled, as it would otherwise undo them. The second
    // reset keeps this client from reaching the next benchmark.
    ResetWorklogState();
    State().current = Client("Acme Widgets", "Rockets");
    State().current.jobNumber = 1;
    State().currentIndex = 1;
    State().workLoggedOn = true;
    RunDialog(state, [](HWND owner) { return ShowWorkLog(owner); });
    ResetWorklogState();
}
BENCHMARK(BM_WorkLogListOpensAndCloses)->Unit(benchmark::kMillisecond);

void BM_ChooserFillsWithTenThousandClients(benchmark::State& state) {
    const fs::path dir = BenchDirectory();
    MakeClientFile(dir / "vog.cli");
    BuildDataPaths(dir.string());
    // No current client is set here, unlike in the list benchmark, so the chooser opens on the
    // reset state.
    ResetWorklogState();
    RunDialog(state, [](HWND owner) { return ClientChooser(owner); });
}
BENCHMARK(BM_ChooserFillsWithTenThousandClients)->Unit(benchmark::kMillisecond);

// Starting a program and its end reaching the window: StartProgram of /bin/true, then the
// message loop until the end is posted.
constexpr UINT kEnded = WM_USER + 51;

// Adds nothing to the default handling; the benchmark that checks for kEnded takes it from the
// queue itself.
LRESULT EndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Times the start alone: the loop does not wait for the children, so many may be running or ended
// but not yet taken when it finishes.
void BM_ProgramStarts(benchmark::State& state) {
    platform::StartForTests();
    WNDCLASS wc;
    wc.lpfnWndProc = EndProc;
    wc.lpszClassName = "WorklogBenchStarter";
    RegisterClass(&wc);
    HWND owner = CreateWindow("WorklogBenchStarter", "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                              nullptr, nullptr, nullptr, nullptr);
    NotifyProgramEnd(owner, kEnded);
    for (auto _ : state) {
        // A result below 32 counts as failure, as with WinExec.
        if (StartProgram("/bin/true", "", "") < 32) state.SkipWithError("no start");
    }
    // Let the children end and their ends be taken, so the next benchmark starts clean.
    while (platform::system::WaitForProgramEnd(std::chrono::milliseconds(200))) {
        // Ends are taken until a wait of 200 ms brings no more.
        platform::system::TakeEndedPrograms();
    }
    DestroyWindow(owner);
    platform::ResetForTests();
}
BENCHMARK(BM_ProgramStarts)->Unit(benchmark::kMicrosecond);

// Times the whole round trip, one child at a time, so each iteration begins with the previous end
// already taken from the queue.
void BM_ProgramStartsAndItsEndReachesTheWindow(benchmark::State& state) {
    platform::StartForTests();
    WNDCLASS wc;
    wc.lpfnWndProc = EndProc;
    wc.lpszClassName = "WorklogBenchEnd";
    RegisterClass(&wc);
    HWND owner = CreateWindow("WorklogBenchEnd", "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                              nullptr, nullptr, nullptr, nullptr);
    NotifyProgramEnd(owner, kEnded);
    for (auto _ : state) {
        if (StartProgram("/bin/true", "", "") < 32) state.SkipWithError("no start");
        platform::system::WaitForProgramEnd(std::chrono::seconds(5));
        MSG msg;
        // Just one message is taken, so another message ahead of kEnded counts as a failure too.
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) || msg.message != kEnded)
            state.SkipWithError("the end did not reach the window");
    }
    DestroyWindow(owner);
    platform::ResetForTests();
}
BENCHMARK(BM_ProgramStartsAndItsEndReachesTheWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
