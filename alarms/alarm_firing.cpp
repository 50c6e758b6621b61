// The alarms and the chime of each tick. The fired flag is set before anything else, so the ticks
// that the alarm dialog's own message loop delivers never fire the same alarm again; a snoozed
// alarm leaves its list before it fires, for the same reason.
#include <string>

#include "alarms/alarm_dialogs.h"
#include "alarms/alarm_time.h"
#include "alarms/firing_rule.h"
#include "common/options.h"
#include "common/program_state.h"

namespace alarms {
namespace {

// The main window to the top with a beep, the desktop notification, and the dialog; put off
// when the dialog is closed with Snooze.
void Announce(HWND mainWindow, const Firing& firing) {
    const HWND previous = GetActiveWindow();
    BringWindowToTop(mainWindow);
    MessageBeep(0);
    // The desktop may refuse to raise a window without the focus, and the window may be an
    // icon: the notification tells of the alarm whatever the window manager does.
    NotifyFiring(mainWindow, firing);
    if (ShowAlarmDialog(mainWindow, firing) == kAlarmSnoozed) Snooze(firing);
    SetActiveWindow(previous);
}

void Fire(HWND mainWindow, int slot) {
    AlarmRecord& alarm = Slot(slot);
    alarm.fired = 1;
    ShowSlotInOpenList(slot);
    Announce(mainWindow, Firing{alarm, AlarmNotificationTag(slot)});
}

}  // namespace

void FireDue(HWND mainWindow, const Moment& now) {
    const int minute = now.time.hour * kMinutesPerHour + now.time.minute;
    for (int slot = 0; slot < kAlarmSlots; ++slot) {
        if (IsDue(Slot(slot), minute)) Fire(mainWindow, slot);
    }
    if (!AnySnoozed()) return;
    const MinuteCount count = MinuteCountOf(now);
    Firing firing;
    while (!AlarmDialogSlotTaken() && TakeDueSnooze(count, firing)) Announce(mainWindow, firing);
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
