// The main window's tick with the alarm table full and nothing due, against the same tick with an
// empty table: what the 20-slot scan and the chime's decision add to every tick.
#include <benchmark/benchmark.h>

#include "alarms/alarm_table.h"
#include "calendar/year_table.h"
#include "common/options.h"
#include "common/program_state.h"
#include "platform/platform.h"
#include "platform/system/clock.h"
#include "shell/face.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

namespace {

HWND MakeFaceWindow(int alarmCount) {
    platform::StartForTests();
    platform::clock::Init(std::string_view("2026-12-22 09:00"));
    ResetShell();
    ResetProgram();
    alarms::ResetAlarmState();
    BuildYearTable();
    Opt().tone = {1, 1, 1, 1};
    Opt().bringToTop = 1;
    for (int i = 0; i < alarmCount; ++i) {
        AlarmRecord& a = alarms::Slot(i);
        a.inUse = 1;
        a.onDisk = 1;
        a.time = static_cast<std::int16_t>(600 + i);  // from 10:00: none due at 9:00
        a.SetNotice("Not yet");
    }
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

void BM_TickEmptyAlarmTable(benchmark::State& state) {
    HWND hwnd = MakeFaceWindow(0);
    for (auto _ : state) ClockTick(hwnd);
    platform::ResetForTests();
}
BENCHMARK(BM_TickEmptyAlarmTable);

void BM_TickTwentyAlarmsNoneDueChimeOn(benchmark::State& state) {
    HWND hwnd = MakeFaceWindow(alarms::kAlarmSlots);
    for (auto _ : state) ClockTick(hwnd);
    platform::ResetForTests();
}
BENCHMARK(BM_TickTwentyAlarmsNoneDueChimeOn);

}  // namespace
