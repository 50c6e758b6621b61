#include "worklog/job_commands.h"

#include "common/dialog_conventions.h"
#include "common/options.h"
#include "worklog/computer_log.h"
#include "worklog/log_record.h"
#include "worklog/work_log.h"
#include "worklog/worklog.h"
#include "worklog/worklog_dialogs.h"
#include "worklog/worklog_state.h"
#include "worklog/worklog_view.h"

namespace worklog {
namespace {

// After a change of the computer log or its options: menus, settings, the face's line.
void ComputerLogChanged(HWND hwnd) {
    RefreshJobMenu(hwnd);
    SaveOptions(hwnd);
    RequestComputerLineUpdate(hwnd);
    WatchSessionWhenUseful(hwnd);
}

void ComputerRequest(HWND hwnd, std::int16_t kind) {
    if (!Opt().computerLog) return;
    ComputerLogRequest(hwnd, kind);
    RefreshOpenLogList();
    RefreshJobMenu(hwnd);
    RequestComputerLineUpdate(hwnd);
}

}  // namespace

void SaveComputerTimeCommand(HWND hwnd) {
    ToggleSaveComputerTime(hwnd);
    ComputerLogChanged(hwnd);
}

void ComputerLogOnCommand(HWND hwnd) {
    ComputerRequest(hwnd, kLogOn);
}

void ComputerLogOffCommand(HWND hwnd) {
    ComputerRequest(hwnd, kLogOff);
}

void ComputerListLogCommand(HWND hwnd) {
    SetDialogMode(kModeComputerLogList);
    ShowComputerLog(hwnd);
}

void WorkLogOnCommand(HWND hwnd) {
    LogOnWork(hwnd);
}

void WorkLogOffCommand(HWND hwnd) {
    LogOffWork(hwnd);
    RefreshOpenLogList();
}

void WorkListLogCommand(HWND hwnd) {
    // Without a work log-on there is no list to open, and the dialog mode stays untouched.
    if (!State().workLoggedOn) return;
    SetDialogMode(kModeWorkLogList);
    ShowWorkLog(hwnd);
}

void ClientCreateCommand(HWND hwnd) {
    CreateClients(hwnd);
}

void ClientEditCommand(HWND hwnd) {
    EditClient(hwnd);
}

void ClientDeleteCommand(HWND hwnd) {
    DeleteClient(hwnd);
}

void AutoWorkLogOffCommand(HWND hwnd) {
    Options& o = Opt();
    o.autoClientLogoff = o.autoClientLogoff ? 0 : 1;
    RefreshJobMenu(hwnd);
    SaveOptions(hwnd);
    RequestWorkLineUpdate(hwnd);
    WatchSessionWhenUseful(hwnd);
}

void AutoComputerLogOffCommand(HWND hwnd) {
    Options& o = Opt();
    if (!o.computerLog) return;  // it can change only while the log is in use
    o.autoComputerLogoff = o.autoComputerLogoff ? 0 : 1;
    ComputerLogChanged(hwnd);
}

void ComputerDeleteLogCommand(HWND hwnd) {
    // A cancelled deletion has changed no option, so nothing is saved or refreshed.
    if (DeleteComputerLog(hwnd)) ComputerLogChanged(hwnd);
}

void StandardRateCommand(HWND hwnd) {
    // Only a result of 1 saves the rate; any other ends the command.
    if (AskStandardRate(hwnd) == 1) SaveStandardRate(hwnd);
}

void SwitchTaskCommand(HWND hwnd) {
    SwitchTask(hwnd);
}

}  // namespace worklog
