// The approximate elapsed-seconds value (365-day years, 30-day months from 1970): the sort key of
// event lists and the measure of logged durations.
#pragma once

#include <cstdint>

#include "calendar/date_types.h"

namespace calendar {

constexpr int kEpochYear = 1970;
constexpr std::int32_t kSecondsPerMinute = 60;
constexpr std::int32_t kSecondsPerHour = 3600;
constexpr std::int32_t kSecondsPerDay = 86400;
constexpr std::int32_t kSecondsPerMonth = 2592000;  // 30 days
constexpr std::int32_t kSecondsPerYear = 31536000;  // 365 days

}  // namespace calendar

// Computed in 32-bit arithmetic that wraps: from 2038 on the value turns negative.
std::int32_t ElapsedSeconds(CalDate date, ClockTime time);
// ElapsedSeconds of the end less that of the start, wrapping as it does. Kept as part of the
// documented interface, for its tests; the time logs measure from true day numbers instead.
std::int32_t ElapsedBetween(CalDate startDate, ClockTime startTime, CalDate endDate,
                            ClockTime endTime);
// hours = seconds / 3600, minutes = the rest / 60, both truncating.
void SplitHoursMinutes(std::int32_t seconds, std::int32_t& hours, std::int16_t& minutes);
// Adds onto the totals; minutes above 59 carry into the hours.
void AddHoursMinutes(std::int32_t addHours, std::int16_t addMinutes, std::int32_t& totalHours,
                     std::int16_t& totalMinutes);
