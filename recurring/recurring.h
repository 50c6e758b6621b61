// Recurring reminders: day-of-week ticklers and Weekly+ events. The calls the shell makes, and
// what today's checks found, for the offer to print today's reminders.
#pragma once

#include "platform/win.h"

// Today's tickler check (the caller sets dialog mode 9): 1 when a tickler falls on today's
// weekday and the list was shown; else 0, after "No Tickler Events Located" when the notice
// option is on.
int CheckTicklersToday(HWND owner);
// Today's Weekly+ check (the caller sets dialog mode 14): 1 when events due today were listed.
// Passed dates are moved on to their next occurrence on the way.
int CheckWeeklyToday(HWND owner);

// What the last of each check found.
struct RecurringFound {
    bool ticklers = false;
    bool weekly = false;
};
RecurringFound RecurringFoundToday();

namespace recurring {
// Back to the start: no current tickler or Weekly+ record, nothing found (tests, a fresh run).
void ResetRecurring();
}  // namespace recurring
