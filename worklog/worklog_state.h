// The time logger's program-wide state: the computer log state, the client buffer the dialogs and
// file operations share, the current client whose work is logged on, the chosen client and the
// task text. One instance, with a reset.
#pragma once

#include "platform/win.h"

#include <cstdint>

#include "worklog/client_record.h"
#include "worklog/log_record.h"

namespace worklog {

// What a sleep or a lock logged off, to be logged on again when it ends.
struct SessionPause {
    bool computer = false;
    bool work = false;
    std::int32_t job = 0;  // the client whose work it was, and its task
    TaskText task;
};

struct WorklogState {
    std::int16_t computerState = kLogEmpty;  // the kind of the computer log's last record
    ClientRecord buffer;                     // the client the dialogs show and the files take
    ClientRecord current;                    // the client whose work is logged on
    std::int32_t currentIndex = 0;           // its job number
    std::int32_t chosenIndex = -1;           // set by the client chooser; -1 when none
    bool workLoggedOn = false;
    TaskText task;               // offered again at the next log-on or task switch
    HWND openLogList = nullptr;  // a log list dialog while it is open
    bool openLogIsWork = false;  // that list shows the work log (else the computer log)
    ClientRecord openLogClient;  // whose work log it shows, also once logged off
    SessionPause sleepPause;     // what the computer's sleep logged off
    SessionPause lockPause;      // what the session's lock logged off
};

WorklogState& State();
void ResetWorklogState();

}  // namespace worklog
