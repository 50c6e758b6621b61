// The alarms and the chime of each tick. The fired flag is set before anything else, so the ticks
// that the alarm dialog's own message loop delivers never fire the same alarm again.
#include <string>

#include "alarms/alarm_dialogs.h"
#include "alarms/alarm_time.h"
#include "alarms/firing_rule.h"
#include "calendar/regional.h"
#include "common/options.h"
#include "common/program_state.h"

namespace alarms {
namespace {

void Fire(HWND mainWindow, int slot) {
    AlarmRecord& alarm = Slot(slot);
    alarm.fired = 1;
    ShowSlotInOpenList(slot);
    const HWND previous = GetActiveWindow();
    BringWindowToTop(mainWindow);
    MessageBeep(0);
    // The desktop may refuse to raise a window without the focus, and the window may be an
    // icon: the notification tells of the alarm whatever the window manager does.
    const RegionalSettings& regional = Regional();
    const std::string time = AlarmTimeText(alarm.time, regional.clock24, regional.timeSeparator);
    ShowDesktopNotification(AlarmNotificationTag(slot), time.c_str(),
                            std::string(alarm.Notice()).c_str());
    ShowAlarmDialog(mainWindow, slot);
    SetActiveWindow(previous);
}

}  // namespace

void FireDue(HWND mainWindow, int hour, int minute) {
    const int now = hour * kMinutesPerHour + minute;
    for (int slot = 0; slot < kAlarmSlots; ++slot) {
        if (IsDue(Slot(slot), now)) Fire(mainWindow, slot);
    }
}

void Chime(HWND mainWindow, int minute) {
    WORD& armed = Program().chimeArmed;
    const ChimeOutcome outcome = DecideChime(armed != 0, minute, Opt().tone);
    armed = outcome.armed ? 1 : 0;
    if (!outcome.beep) return;
    MessageBeep(0);
    if (Opt().bringToTop) BringWindowToTop(mainWindow);
}

}  // namespace alarms
