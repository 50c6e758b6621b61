// The time logger's dialogs, each opened under its guard slot.
#pragma once

#include "platform/win.h"

namespace worklog {

// DLG_LOGLIST: the computer log, listed with its total.
int ShowComputerLog(HWND owner);
// Reads the log of an open log list again, after its log has changed under it.
void RefreshOpenLogList();
// DLG_JOBLOGLIST: the current client's work log, listed with its total and bill.
int ShowWorkLog(HWND owner);
// DLG_JOBTYPE: the client buffer's type; 1 on OK, 0 on Cancel.
int ClientTypeDialog(HWND owner);
// DLG_LISTJOB: the client chooser; 1 on OK with the chosen client index set, 0 on Cancel.
int ClientChooser(HWND owner);
// DLG_COMPANYJOB: shows or edits the client buffer as the dialog mode says; 1 on OK.
int ClientDialog(HWND owner);
// DLG_TASK: the current task text; 1 on OK.
int AskTask(HWND owner);
// DLG_PRICE: the standard rate text; 1 on OK.
int AskStandardRate(HWND owner);

}  // namespace worklog

BOOL COMPUTERLOGLISTPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL JOBLOGLISTPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CLIENTTYPEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL LISTCLIENTSPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL GETCLIENTPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL TASKPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PRICEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL ASSOCIATIONPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL COMMANDSPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
