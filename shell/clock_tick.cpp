// The 15-second tick of the main window: due alarms, the invalidation of what changed on the
// face, and the chime. The clock is read once, and that one moment goes to all three. It never
// paints; WM_PAINT does.
#include "alarms/alarms.h"
#include "calendar/today.h"
#include "shell/face.h"
#include "shell/main_window.h"
#include "shell/shell_state.h"

void ClockTick(HWND hwnd) {
    ShellState& s = Shell();
    const Moment now = Now();
    FireDueAlarms(hwnd, now);
    if (now.date != s.lastDate) {
        InvalidateDateAreas(hwnd);
        s.lastDate = now.date;
    }
    if (now.time != s.lastTime) {
        InvalidateTimeBox(hwnd);
        s.lastTime = now.time;
    }
    ChimeDecision(hwnd, now);
}
