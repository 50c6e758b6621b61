// What today's report and the Weekly+ report take from the recurring reminders: today's
// ticklers, today's Weekly+ events and the Weekly+ file, as print lines.
#pragma once

#include <cstdint>
#include <string_view>

#include "print/report_builder.h"

namespace print {

// Tickler records in the tickler file (its length / 33).
std::int32_t TicklerCount();
// Weekly+ records, from record 1, in use and due today.
std::int32_t WeeklyDueTodayCount();
// Adds an entry for each tickler of `weekday`. False when a line could not be stored (collecting
// stops).
bool AddTodaysTicklers(ReportBuilder& report, int weekday);
// When a Weekly+ event is due today: the section under `heading`, then an entry for each.
bool AddTodaysWeekly(ReportBuilder& report, std::string_view heading);

// The Weekly+ report's sizing: the records of the Weekly+ file, less its reserved first one.
std::int32_t WeeklyRecordCount();
// Collects the Weekly+ report's lines in the order of the ordered index list. False when the
// list or a line could not be stored.
bool CollectWeeklyLines(ReportBuilder& report);

}  // namespace print
