// The main window's tick: reading the clock, the alarm scan and invalidating what changed.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "calendar/year_table.h"
#include "platform/platform.h"
#include "platform/system/clock.h"
#include "shell/face.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

namespace {

HWND MakeFaceWindow() {
    platform::StartForTests();
    platform::clock::Init(std::string_view("2026-12-22 09:00"));
    ResetShell();
    BuildYearTable();
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "face";
    RegisterClass(&wc);
    HWND hwnd = CreateWindow("face", "Date Vog", WS_OVERLAPPEDWINDOW, 50, 50, 350, 220, nullptr,
                             nullptr, nullptr, nullptr);
    MeasureFaceFonts(hwnd);
    UpdateLayout();
    ClockTick(hwnd);
    ValidateRect(hwnd, nullptr);
    return hwnd;
}

// Most ticks: the same minute as the last one, nothing to invalidate.
void BM_TickNothingChanged(benchmark::State& state) {
    HWND hwnd = MakeFaceWindow();
    for (auto _ : state) ClockTick(hwnd);
    platform::ResetForTests();
}
BENCHMARK(BM_TickNothingChanged);

// A new minute each tick: the time box is invalidated.
void BM_TickNewMinute(benchmark::State& state) {
    HWND hwnd = MakeFaceWindow();
    for (auto _ : state) {
        platform::clock::Advance(static_cast<std::int64_t>(60) * 1000);
        ClockTick(hwnd);
        state.PauseTiming();
        ValidateRect(hwnd, nullptr);
        state.ResumeTiming();
    }
    platform::ResetForTests();
}
BENCHMARK(BM_TickNewMinute);

}  // namespace
