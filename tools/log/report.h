// The plain-text report: hours and bills per period (day, ISO week or month), client or task,
// the stretches still open, and each log's total line as its list shows it.
#pragma once

#include <optional>
#include <string>

#include "calendar/date_types.h"
#include "tools/log/log_data.h"

namespace vlog {

enum class GroupBy { Day, Week, Month, Client, Task };

struct ReportOptions {
    GroupBy by = GroupBy::Client;
    std::optional<CalDate> from;  // stretches logged on from this day ...
    std::optional<CalDate> to;    // ... up to and including this one
};

struct IsoWeek {
    int year = 0;
    int week = 0;  // [1, 53]
};
// The ISO 8601 week of a day (weeks start on Monday; week 1 holds the year's first Thursday).
IsoWeek IsoWeekOf(CalDate date);

// "2024-03-14"
std::string IsoDate(CalDate date);
// "2:30" with the regional time separator, as the lists' totals write it.
std::string HoursText(worklog::HoursMinutes hours);
// A date "YYYY-MM-DD" that the calendar has.
std::optional<CalDate> ParseIsoDate(std::string_view text);

// Leaves out the stretches logged on outside the options' days (for the exports).
void KeepDays(LogData& data, const ReportOptions& options);

// The report of work logs, or with `computer` of the computer log. Text is UTF-8.
std::string Report(const LogData& data, const ReportOptions& options, bool computer);

}  // namespace vlog
