// The day number: a Julian-day style count, exact across the Gregorian switch of 1582.
#pragma once

#include <cstdint>

#include "calendar/date_types.h"

// The Julian date at 0 h less one half, e.g. 1 January 2000 -> 2451544. Year -1 counts as year 0.
std::int32_t DayNumber(CalDate date);
