// The Weekly+ dialogs: the entry dialog for adding, editing and deleting one event, the list to
// pick one from, and today's list. Each opener returns 0 at once while its guard slot is taken.
#pragma once

#include "platform/win.h"

// DLG_WEEKLY on CurrentWeekly in the dialog mode (4 add, 1 edit, 2 delete): 1 when confirmed,
// with CurrentWeekly built from the dialog and placed on its first occurrence from today.
int WeeklyEntryDialog(HWND owner);
// DLG_LISTWEEKLY in mode 1 or 2: every event in use; choosing one opens the entry dialog, and a
// confirmed edit or delete is written at once. The list stays open until Cancel.
int WeeklyListDialog(HWND owner);
// DLG_MULTIMONTHLY, today's Weekly+ events (mode 14): 1 when it showed at least one event; 0,
// without appearing, when none is due. Passed dates are caught up on the way.
int TodaysWeeklyDialog(HWND owner);
