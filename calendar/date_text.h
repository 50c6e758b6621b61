// Dates and times as text, laid out by the regional settings.
#pragma once

#include <string>
#include <string_view>

#include "calendar/date_types.h"

namespace calendar {

// "January " ... "December " (each with its trailing space); empty for a month outside 1..12.
std::string_view MonthName(int month);
// The long date of any day: month name, day, ", " and the year.
std::string LongDateText(CalDate date);

}  // namespace calendar

// Day and month as two digits, the year's last two digits, in the regional order and separator.
std::string ShortDateText(CalDate date);
// "0905  " on the 24-hour clock; " 9:05 AM" on the 12-hour clock (at most 8 characters).
std::string TimeText(ClockTime time);
// Today's month name with its trailing space; returns today's date.
CalDate MonthNameToday(std::string& text);
// Today as month name, day, ", " and the year, e.g. "December 21, 2026".
std::string LongDateToday();
