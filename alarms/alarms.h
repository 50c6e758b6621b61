// Alarms and the chime: the alarm table, its file and firing, and the quarter-hour chime. The calls
// the shell makes.
#pragma once

#include "calendar/date_types.h"
#include "platform/win.h"

void ClearAlarmTable();
void LoadAlarmTable();
// Fires the alarms due at `now`, the tick's one reading of the clock.
void FireDueAlarms(HWND mainWindow, const Moment& now);
int AlarmsInUse();
// Sounds the chime when `now` is a chosen quarter and the chime is armed; arms it otherwise.
void ChimeDecision(HWND mainWindow, const Moment& now);
