// The alarm dialogs and the chime's options dialog, each run under its guard slot; and the
// firing and the chime of each tick.
#pragma once

#include "alarms/alarm_table.h"
#include "alarms/snooze.h"
#include "calendar/date_types.h"
#include "platform/win.h"
#include "resources/alarms_names.h"

namespace alarms {

// DLG_EDITTIME on the current alarm in the dialog mode's purpose: 1 when confirmed (the current
// alarm then holds what was entered), 0 when cancelled or while its guard slot is taken.
int AlarmEditorDialog(HWND owner);
// DLG_LISTTIME: the alarms in use, each opened in the editor when chosen; edits and deletions
// are stored as they are confirmed. Closes at once on an empty table.
int AlarmListDialog(HWND owner);
// Shows the line of `slot` anew in the alarm list, when the list is open and holds it.
void ShowSlotInOpenList(int slot);
// The tag of the desktop notification of the alarm in table slot `slot`: one per alarm.
constexpr UINT AlarmNotificationTag(int slot) {
    return static_cast<UINT>(slot);
}
// DLG_VIEWALARM's result when its Snooze was chosen (OK gives 1, closing it 0).
constexpr int kAlarmSnoozed = DLG_VIEWALARM_SNOOZE;
// DLG_VIEWALARM for `firing`; its desktop notification is closed with it. While another dialog
// holds the guard slot nothing opens (0), and the notification stays, to be answered on its own,
// until the notification server's timeout.
int ShowAlarmDialog(HWND owner, const Firing& firing);
bool AlarmDialogSlotTaken();

// The desktop notification of `firing`, with the actions Snooze and Dismiss; its answers come to
// `mainWindow` as kAlarmNotificationMessage.
void NotifyFiring(HWND mainWindow, const Firing& firing);
// The notification of `tag` can no longer be answered (its dialog closed, or it was closed).
void ForgetNotification(UINT tag);
// An answer to the notification of `tag` (an action's index, or NOTIFY_CLOSED). An action does
// what the dialog's button does, to the dialog when it is open (Snooze and Dismiss close it, the
// click on the notification brings it to the front), else to the firing itself (the click
// brings the main window to the front). A close leaves the dialog open.
void AnswerNotification(HWND mainWindow, UINT tag, LPARAM answer);
// DLG_SETTONE: 1 when confirmed (the chime options then hold the choices).
int HourToneDialog(HWND owner);

// Tells the user what a change could not do to "vog.ala"; nothing when all went well.
void ReportFileOutcome(HWND owner, FileOutcome outcome);

// The alarms due at `now` fire one after another in slot order: each is marked fired, the main
// window comes to the top with a beep and a desktop notification, and its dialog shows, unless
// another dialog holds the alarm dialog's guard slot. Then the snoozed alarms due fire the same
// way, earliest first, each only while the guard slot is free: one that finds it taken waits for
// the first tick on which it is free. A dialog closed with Snooze puts its alarm off.
void FireDue(HWND mainWindow, const Moment& now);
// The chime's decision on the minute the tick began with: beeps once at each chosen quarter.
void Chime(HWND mainWindow, int minute);

}  // namespace alarms

BOOL EDITTIMEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL LISTTIMEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SHOWALARMPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SETTONEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
