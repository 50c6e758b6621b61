// The day number: a Julian-day style count, exact across the Gregorian switch of 1582.
#pragma once

#include <cstdint>

#include "calendar/date_types.h"

// The Julian date at 0 h less one half, e.g. 1 January 2000 -> 2451544. Year -1 counts as year 0.
// From 15 October 1582 it is the Gregorian count of calendar/civil_days.h plus kDayNumberOf1970,
// before it the Julian count, back to 1 March 1 B.C.; earlier dates count one day more in three
// years of four (the year term is cut toward zero, not rounded down).
std::int32_t DayNumber(CalDate date);
