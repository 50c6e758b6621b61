// Stand-ins for the steps whose subsystems are not part of the program yet: ticklers, Weekly+
// events, printing, alarms, the chime, the computer log, the work log and associated programs.
// Each does nothing and finds nothing, so start-up, the tick and shutdown run their other steps.
#include "shell/pending_subsystems.h"

int CheckTicklersToday(HWND) {
    return 0;
}
int CheckWeeklyToday(HWND) {
    return 0;
}
void PrintTodaysEvents(HWND) {}
void ClearAlarmTable() {}
void LoadAlarmTable() {}
void FireDueAlarms(HWND, int, int) {}
int AlarmsInUse() {
    return 0;
}
void ChimeDecision(HWND, int) {}
int ComputerLogState() {
    return 0;
}
void ComputerLogOn() {}
void ComputerLogOff() {}
bool ResumeLastClient(HWND) {
    return false;
}
bool ClientLoggedOn() {
    return false;
}
long LoggedOnClientNumber() {
    return 0;
}
const char* LoggedOnClientName() {
    return "";
}
void WorkLogOffForShutdown(HWND) {}
void StartAssociatedProgram(HWND) {}
void AssociatedProgramEnded(HWND, WPARAM, LPARAM) {}
void ClearAssociatedProgramRunning() {}
