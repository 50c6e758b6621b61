// The handlers of the Job menu's time-logging commands, one per command number.
#pragma once

#include "platform/win.h"

namespace worklog {

void SaveComputerTimeCommand(HWND hwnd);    // 42
// Ignored, like the log-off below, while the computer log option is off.
void ComputerLogOnCommand(HWND hwnd);       // 43
void ComputerLogOffCommand(HWND hwnd);      // 44
void ComputerListLogCommand(HWND hwnd);     // 45
void WorkLogOnCommand(HWND hwnd);           // 46
void WorkLogOffCommand(HWND hwnd);          // 47
// Does nothing unless work is logged on.
void WorkListLogCommand(HWND hwnd);         // 48
void ClientCreateCommand(HWND hwnd);        // 49
void ClientEditCommand(HWND hwnd);          // 50
void ClientDeleteCommand(HWND hwnd);        // 51
void AutoWorkLogOffCommand(HWND hwnd);      // 52
void AutoComputerLogOffCommand(HWND hwnd);  // 53
// The numbers have gaps from here on (53, 56, 66, 80), so a handler's number cannot be counted
// from its position.
void ComputerDeleteLogCommand(HWND hwnd);   // 56
void StandardRateCommand(HWND hwnd);        // 66
void SwitchTaskCommand(HWND hwnd);          // 80
void AssociatedFileCommand(HWND hwnd);      // 81

}  // namespace worklog
