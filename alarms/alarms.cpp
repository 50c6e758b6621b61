// The calls the shell makes, over the alarm table, its file, the firing and the chime.
#include "alarms/alarms.h"

#include "alarms/alarm_dialogs.h"
#include "alarms/alarm_file.h"
#include "alarms/alarm_table.h"

void ClearAlarmTable() {
    alarms::ClearTable();
}

int LoadAlarmTable() {
    return alarms::LoadAlarmFile() ? 1 : 0;
}

void FireDueAlarms(HWND mainWindow, const Moment& now) {
    alarms::FireDue(mainWindow, now);
}

int AlarmsInUse() {
    return alarms::CountInUse();
}

void ChimeDecision(HWND mainWindow, const Moment& now) {
    alarms::Chime(mainWindow, now.time.minute);
}
