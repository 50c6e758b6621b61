// The computer log "vog.cot": an append-only file of log-on and log-off records. The state is the
// kind of its last whole record, read again before every decision.
#pragma once

#include <cstdint>

#include "calendar/date_types.h"
#include "platform/win.h"

namespace worklog {

// The kind of the last whole record; 0 when the file is missing, empty or unreadable. Kept as the
// in-memory state too.
std::int16_t ReadComputerLogState();
// Logs the computer on (kLogOn) or off (kLogOff) now. A log-on while logged on, or a log-off
// while logged off, is asked about first; anything but Yes changes nothing. The record is added
// only when the file exists.
void ComputerLogRequest(HWND owner, std::int16_t kind);
// The same stamped `at`; true when the record reached the file (a failure is told).
bool ComputerLogRequest(HWND owner, std::int16_t kind, const Moment& at);
// Save Computer Time flipped: logs on when it goes on after a log-off, off when it goes off
// while logged on; Auto Computer Log Off goes off with it.
void ToggleSaveComputerTime(HWND owner);
// After a question: the log replaced by one empty record, the state 0, both options off.
bool DeleteComputerLog(HWND owner);  // false when the question was not answered with OK

}  // namespace worklog
