// Work logged against clients: the log request that appends a record to a client's work log, and
// the client and work commands of the Job menu.
#pragma once

#include <cstdint>

#include "calendar/date_types.h"
#include "platform/win.h"
#include "worklog/client_record.h"
#include "worklog/log_record.h"

namespace worklog {

// Appends a record of `kind` stamped now to the client's work log (created when missing); a
// log-on carries the current task. The logged-on flag follows the kind. False when the log could
// not be written.
bool WorkLogRequest(const ClientRecord& client, std::int16_t kind);
bool WorkLogRequest(const ClientRecord& client, std::int16_t kind, const Moment& at);

void LogOnWork(HWND hwnd);      // chooser, log-off of the client before, task, log-on
void LogOffWork(HWND hwnd);     // nothing while no work is logged on
void SwitchTask(HWND hwnd);     // a log-off and a log-on with the new task
void CreateClients(HWND hwnd);  // one client after another until a dialog is cancelled
void EditClient(HWND hwnd);     // the current client
void DeleteClient(HWND hwnd);   // a chosen client and its work log
// The log-off of a sleep or a lock, stamped `at`: as Log off, but LastClientNumber keeps the
// client, so that a start after a crash or a shutdown in between logs it on again as after an
// exit. True when the record reached the file (a failure is told).
bool PauseWork(HWND hwnd, const Moment& at);
// Logs client `job` on again with `task`, stamped `at`, without asking and without starting its
// program; nothing when work is logged on or the client is gone. True when logged on.
bool ResumePausedWork(HWND hwnd, std::int32_t job, const TaskText& task, const Moment& at);
// The log-off when the program ends, told when it fails.
void ExitLogOff();
// The start-up re-log-on of LastClientNumber; true when its associated program should start.
bool ResumeWork(HWND owner);

}  // namespace worklog
