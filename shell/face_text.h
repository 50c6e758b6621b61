// The texts of the main window's face that are worked out from the date: the month grid rows,
// the weekday name and the days left in the year. Pure functions.
#pragma once

#include <array>
#include <string>

#include "calendar/date_types.h"

inline constexpr int kGridRows = 6;
inline constexpr char kGridHeader[] = " S  M  T  W  T  F  S";

// Six rows of seven 3-character cells: `firstWeekday` blank cells, then day numbers from 1
// (" d " below 10, "dd " from 10 on, blanks past `monthLength`); cells past the sixth row are
// dropped.
std::array<std::string, kGridRows> MonthGridRows(int firstWeekday, int monthLength);
// The weekday of `day`, stepped one day at a time from the weekday of the 1st;
// "Weekday Error" when the result is no weekday.
std::string WeekdayNameOf(int firstWeekday, int day);
// Days from `date` to 1 January of the next year, today included (31 December gives 1).
int DaysLeftInYear(CalDate date, bool leapYear);
