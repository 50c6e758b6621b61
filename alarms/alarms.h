// Alarms and the chime: the alarm table, its file and firing, and the quarter-hour chime. The calls
// the shell makes.
#pragma once

#include "calendar/date_types.h"
#include "platform/win.h"

// Every slot of the alarm table blank.
void ClearAlarmTable();
// Loads the Disk alarms of "vog.ala" (created with 20 blank records when missing). 0 when a
// record could not be read whole or the file could not be used: the records read are loaded
// all the same, and the caller tells the user.
int LoadAlarmTable();
// Fires the alarms due at `now`, the tick's one reading of the clock, and the snoozed alarms due.
void FireDueAlarms(HWND mainWindow, const Moment& now);
// The main window's message that carries the answers to an alarm's desktop notification (wParam
// its tag, lParam the answer), and their handling.
inline constexpr UINT kAlarmNotificationMessage = WM_USER + 2;
void AlarmNotificationAnswered(HWND mainWindow, WPARAM tag, LPARAM answer);
int AlarmsInUse();
// Sounds the chime when `now` is a chosen quarter and the chime is armed; arms it otherwise.
void ChimeDecision(HWND mainWindow, const Moment& now);
