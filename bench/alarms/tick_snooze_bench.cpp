// The main window's tick with one snoozed alarm waiting (not yet due), against the same tick with
// none: what the snoozed list adds to every tick.
#include <benchmark/benchmark.h>

#include "alarms/alarm_table.h"
#include "alarms/alarm_time.h"
#include "calendar/today.h"
#include "calendar/year_table.h"
#include "common/program_state.h"
#include "platform/platform.h"
#include "platform/system/clock.h"
#include "shell/face.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

namespace {

HWND MakeFaceWindow(bool snoozed) {
    platform::StartForTests();
    platform::clock::Init(std::string_view("2026-12-22 09:00"));
    ResetShell();
    ResetProgram();
    alarms::ResetAlarmState();
    BuildYearTable();
    AlarmRecord& a = alarms::Slot(0);
    a.inUse = 1;
    a.time = 600;  // 10:00: not due at 9:00
    a.SetNotice("Not yet");
    if (snoozed) {
        AlarmRecord copy = a;
        copy.fired = 1;
        // Due a day from now: waiting on every tick of the run.
        alarms::Alarms().snoozed.push_back(
            {{copy, alarms::kFirstSnoozeTag},
             alarms::MinuteCountOf(Now()) + alarms::kLastMinuteOfDay + 1});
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

void BM_TickNothingSnoozed(benchmark::State& state) {
    HWND hwnd = MakeFaceWindow(false);
    for (auto _ : state) ClockTick(hwnd);
    platform::ResetForTests();
}
BENCHMARK(BM_TickNothingSnoozed);

void BM_TickOneSnoozedAlarmWaiting(benchmark::State& state) {
    HWND hwnd = MakeFaceWindow(true);
    for (auto _ : state) ClockTick(hwnd);
    if (alarms::Alarms().snoozed.size() != 1) state.SkipWithError("the snoozed alarm fired");
    platform::ResetForTests();
}
BENCHMARK(BM_TickOneSnoozedAlarmWaiting);

}  // namespace
