// The work stretches as files other programs read: CSV (RFC 4180), iCalendar (RFC 5545) and the
// JSON of a Timewarrior export. Every text is UTF-8; open stretches are written marked as open.
#pragma once

#include <string>

#include "tools/log/log_data.h"

namespace vlog {

// A header row, then one row a stretch: start, end, minutes, hours, job, client, task, rate,
// amount, status ("closed" or "open").
std::string CsvExport(const LogData& data);
// One VEVENT a stretch in local time under a VTIMEZONE of the zone; the UID names the log-on's
// file and record, so it stays the same at every export.
std::string IcalExport(const LogData& data);
// The intervals by start, in UTC, tagged with the client's name and the task; an open one has
// no end.
std::string TimewarriorExport(const LogData& data);

}  // namespace vlog
