// The year-information table for 1850 to 2080: weekday of 1 January and leap flag per year.
#pragma once

#include <cstdint>

#include "calendar/date_types.h"

namespace calendar {

constexpr int kFirstTableYear = 1850;
constexpr int kLastTableYear = 2080;
constexpr int kTableYears = kLastTableYear - kFirstTableYear + 1;  // 231
constexpr int kYearInfoKinds = 2 * kDaysPerWeek;                   // 14

// Empties the table again (tests, a fresh start).
void ResetYearTable();
bool YearTableBuilt();
// The index of a year's entry among the 14 kinds: weekday for a common year, 7 + weekday for a
// leap year. The year is clamped to the table's range.
std::uint8_t YearTableIndex(int year);

}  // namespace calendar

// Fills the table once at start-up; YearInfoOf, FirstWeekday and MonthLength need it.
void BuildYearTable();
// Years before 1850 count as 1850, years after 2080 as 2080.
YearInfo YearInfoOf(std::int16_t year);
// Weekday of the 1st of the month (month clamped to 1..12, year to 1850..2080); the year's
// information goes to `info`.
int FirstWeekday(int month, int year, YearInfo& info);
// 28..31 with February 29 when the leap flag is set; a month outside 1..12 gives 5.
int MonthLength(int month, YearInfo info);
