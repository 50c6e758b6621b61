// The 15-second tick of the main window: due alarms, the invalidation of what changed on the
// face, and the chime. It never paints; WM_PAINT does.
#include "calendar/today.h"
#include "shell/face.h"
#include "shell/main_window.h"
#include "shell/pending_subsystems.h"
#include "shell/shell_state.h"

void ClockTick(HWND hwnd) {
    ShellState& s = Shell();
    const ClockTime now = NowTime();
    const CalDate today = Today();
    FireDueAlarms(hwnd, now.hour, now.minute);
    if (today != s.lastDate) {
        InvalidateDateAreas(hwnd);
        s.lastDate = today;
    }
    if (now != s.lastTime) {
        InvalidateTimeBox(hwnd);
        s.lastTime = now;
    }
    ChimeDecision(hwnd, now.minute);
}
