// Stand-ins until time logging is built: nothing is logged on and no client exists.
#include "worklog/worklog.h"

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
bool ClientHasAssociatedProgram() {
    return false;
}
void WorkLogOffForShutdown(HWND) {}
void StartAssociatedProgram(HWND) {}
void AssociatedProgramEnded(HWND, WPARAM, LPARAM) {}
void ClearAssociatedProgramRunning() {}
