// The texts of the recurring reminders as lists and reports show them: weekday names, the tickler
// line, today's Weekly+ line and the 65-column Weekly+ list line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "calendar/regional.h"
#include "recurring/tickler_record.h"
#include "recurring/weekly_record.h"

namespace recurring {

constexpr std::size_t kPaddedWeekdayWidth = 11;
constexpr std::size_t kWeeklyLineWidth = 65;

// Columns of the Weekly+ list line, counted from 0.
namespace weekly_column {
constexpr std::size_t kWeekday = 0;
constexpr std::size_t kNotice = 10;
constexpr std::size_t kType = 41;
constexpr std::size_t kDate = 52;
constexpr std::size_t kDateWidth = 12;  // a four-digit year needs 10; a longer one gets 12
constexpr std::size_t kEarly = 64;
}  // namespace weekly_column
static_assert(weekly_column::kNotice + kWeeklyNoticeLength < weekly_column::kType);
static_assert(weekly_column::kDate + weekly_column::kDateWidth == weekly_column::kEarly);
static_assert(weekly_column::kEarly + 1 == kWeeklyLineWidth);

// "Sunday" ... "Saturday"; empty for any other value.
std::string_view WeekdayName(int weekday);
// The name padded with blanks to 11 characters; 11 blanks for any other value.
std::string PaddedWeekday(int weekday);

// The padded weekday followed directly by the tickler's text.
std::string TicklerLine(const TicklerRecord& record);
// The padded weekday followed directly by the notice, as today's list shows it.
std::string WeeklyTodayLine(const WeeklyRecord& record);
// "Stationary" for kind 2, "Moving" for anything else.
std::string_view WeeklyKindText(const WeeklyRecord& record);
// The date in the regional order with the regional separator: a four-digit year, two-digit day
// and month.
std::string WeeklyDateText(CalDate date, DateOrder order, char separator);
// Weekday, notice, kind, date and an "X" for appears early at their columns, 65 characters.
std::string WeeklyListLine(const WeeklyRecord& record, DateOrder order, char separator);

}  // namespace recurring
