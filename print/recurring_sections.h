// What today's report and the Weekly+ report take from the recurring reminders: today's
// ticklers, today's Weekly+ events and the Weekly+ file, as print lines.
#pragma once

#include <cstdint>

#include "platform/win.h"

namespace print {

// Tickler records in the tickler file (its length / 33).
std::int32_t TicklerCount();
// Weekly+ records, from record 1, in use and due today.
std::int32_t WeeklyDueTodayCount();
// Adds a line for each tickler of `weekday`; `added` counts them. False when a line could not be
// stored (collecting stops).
bool AddTodaysTicklers(HWND owner, int weekday, int& added);
// Adds a line for each Weekly+ event due today; `added` counts them.
bool AddTodaysWeekly(HWND owner, int& added);

// The Weekly+ report's sizing: the records of the Weekly+ file, less its reserved first one.
std::int32_t WeeklyRecordCount();
// Collects the Weekly+ report's lines in the order of the ordered index list. False when the
// list or a line could not be stored.
bool CollectWeeklyLines(HWND owner);

}  // namespace print
