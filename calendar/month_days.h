// Month lengths and day counts of the common year; pure functions.
#pragma once

#include <array>

#include "calendar/date_types.h"

namespace calendar {

// Days before each month of a common year, month 1 at index 0.
constexpr std::array<int, kMonthsPerYear> kDaysBeforeMonth = {0,   31,  59,  90,  120, 151,
                                                              181, 212, 243, 273, 304, 334};
constexpr std::array<int, kMonthsPerYear> kCommonMonthLength = {31, 28, 31, 30, 31, 30,
                                                                31, 31, 30, 31, 30, 31};
constexpr int kFebruary = 2;
constexpr int kMarch = 3;

constexpr bool IsMonth(int month) {
    return month >= 1 && month <= kMonthsPerYear;
}

}  // namespace calendar

// 28, 30 or 31; February is always 28. A month outside 1..12 has no days (0).
int MonthLengthCommon(int month);
// The common-year days before the month plus day, less one when flag is non-zero. A month outside
// 1..12 counts no days before it.
int DayOfYear(int day, int month, int flag);
// True when month or day is 0 (any); otherwise whether day fits the common-year month.
bool DayFitsMonth(int month, int day);
// The calendar day before, February always taken as 28 days; a year below 1 becomes 0.
void PreviousDay(CalDate& date);
// The day before in the real calendar: 29 February in a leap year; a year below 1 becomes 0.
void PreviousCalendarDay(CalDate& date);
