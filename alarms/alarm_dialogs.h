// The alarm dialogs and the chime's options dialog, each run under its guard slot; and the
// firing and the chime of each tick.
#pragma once

#include "alarms/alarm_table.h"
#include "platform/win.h"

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
// DLG_VIEWALARM for the alarm of table slot `slot`; its desktop notification is closed with it.
// While another dialog holds the guard slot nothing opens, and the notification stays until
// the notification server's own timeout.
int ShowAlarmDialog(HWND owner, int slot);
// DLG_SETTONE: 1 when confirmed (the chime options then hold the choices).
int HourToneDialog(HWND owner);

// Tells the user what a change could not do to "vog.ala"; nothing when all went well.
void ReportFileOutcome(HWND owner, FileOutcome outcome);

// The alarms due at `hour`:`minute` fire one after another in slot order: each is marked fired,
// the main window comes to the top with a beep and a desktop notification, and its dialog
// shows, unless another dialog holds the alarm dialog's guard slot.
void FireDue(HWND mainWindow, int hour, int minute);
// The chime's decision on the minute the tick began with: beeps once at each chosen quarter.
void Chime(HWND mainWindow, int minute);

}  // namespace alarms

BOOL EDITTIMEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL LISTTIMEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SHOWALARMPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SETTONEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
