// What the time logger asks of the main window after a change: the Job menu's checks and greys
// refreshed, the face's computer or work line redrawn (commands 54 and 55), and the associated
// program started (its private message).
#pragma once

#include "platform/win.h"

namespace worklog {

inline constexpr UINT kStartAssociatedProgram = WM_USER;
inline constexpr WORD kComputerLineUpdate = 54;
inline constexpr WORD kWorkLineUpdate = 55;

// The Job menu's items on the attached bar, when it is the Job menu.
void RefreshJobMenu(HWND hwnd);
inline void RequestComputerLineUpdate(HWND hwnd) {
    SendMessage(hwnd, WM_COMMAND, kComputerLineUpdate, 0);
}
inline void RequestWorkLineUpdate(HWND hwnd) {
    SendMessage(hwnd, WM_COMMAND, kWorkLineUpdate, 0);
}

}  // namespace worklog
