// The calls the shell makes into the time logger at start-up, on the face and at shutdown.
#include "worklog/client_file.h"
#include "worklog/computer_log.h"
#include "worklog/log_record.h"
#include "worklog/work_log.h"
#include "worklog/worklog.h"
#include "worklog/worklog_state.h"

using namespace worklog;

int ComputerLogState() {
    return ReadComputerLogState();
}

void ComputerLogOn() {
    ComputerLogRequest(nullptr, kLogOn);
}

void ComputerLogOff() {
    ComputerLogRequest(nullptr, kLogOff);
}

bool ResumeLastClient(HWND owner) {
    return ResumeWork(owner);
}

bool ClientLoggedOn() {
    return State().workLoggedOn;
}

long LoggedOnClientNumber() {
    // 0 can stand for no client because ResumeWork and CreateClients both treat job number 0 as
    // none.
    return State().workLoggedOn ? State().current.jobNumber : 0;
}

// Points into the shared state, so the text changes when `current` is replaced or cleared by a
// log-off; copy it to keep it.
const char* LoggedOnClientName() {
    return State().current.name.chars.data();
}

bool ClientHasAssociatedProgram() {
    return State().workLoggedOn && State().current.hasProgram != 0;
}

void CheckClientFile(HWND owner) {
    worklog::CheckClientFile(owner);
}

// LastClientNumber is left as it is, so ResumeWork can offer the same client at the next start.
void WorkLogOffForShutdown(HWND) {
    ExitLogOff();
}
