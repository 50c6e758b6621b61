// The time logger's program-wide state: the computer log state, the client buffer the dialogs and
// file operations share, the current client whose work is logged on, the chosen client and the
// task text. One instance, with a reset.
#pragma once

#include "platform/win.h"

#include <cstdint>

#include "worklog/client_record.h"
#include "worklog/log_record.h"

namespace worklog {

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
};

WorklogState& State();
void ResetWorklogState();

}  // namespace worklog
