// What the time logger asks of the main window after a change: the Job menu's checks and greys
// refreshed, the face's computer or work line redrawn (CM_COMPUTER_LINE_UPDATE and
// CM_WORK_LINE_UPDATE), and the associated program started (its private message).
#pragma once

#include "platform/win.h"
#include "resources/worklog_names.h"

namespace worklog {

inline constexpr UINT kStartAssociatedProgram = WM_USER;

// The Job menu's items on the attached bar, when it is the Job menu.
void RefreshJobMenu(HWND hwnd);
inline void RequestComputerLineUpdate(HWND hwnd) {
    SendMessage(hwnd, WM_COMMAND, CM_COMPUTER_LINE_UPDATE, 0);
}
inline void RequestWorkLineUpdate(HWND hwnd) {
    SendMessage(hwnd, WM_COMMAND, CM_WORK_LINE_UPDATE, 0);
}

}  // namespace worklog
