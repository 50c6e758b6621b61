// Stand-ins until alarms and the chime are built: no alarm is set and the chime stays silent.
#include "alarms/alarms.h"

void ClearAlarmTable() {}
void LoadAlarmTable() {}
void FireDueAlarms(HWND, const Moment&) {}
int AlarmsInUse() {
    return 0;
}
void ChimeDecision(HWND, const Moment&) {}
