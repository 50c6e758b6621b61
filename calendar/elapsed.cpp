/*
 * Weights each field of a date and time in seconds and adds the products into one sortable number,
 * whose differences serve as durations. The other two functions turn such a duration into hours
 * and minutes and sum these pairs.
 */
#include "calendar/elapsed.h"

using namespace calendar;

namespace {

// Wrapping 32-bit arithmetic: unsigned products and sums, read back as signed.
std::uint32_t Wrap(std::int64_t value) {
    return static_cast<std::uint32_t>(value);
}

}  // namespace

std::int32_t ElapsedSeconds(CalDate date, ClockTime time) {
    // Approximate months make ties: 31 January and 1 February both count 30 days.
    const std::uint32_t sum =
        Wrap(date.year - kEpochYear) * Wrap(kSecondsPerYear) +
        Wrap(date.month - 1) * Wrap(kSecondsPerMonth) + Wrap(date.day - 1) * Wrap(kSecondsPerDay) +
        Wrap(time.hour) * Wrap(kSecondsPerHour) + Wrap(time.minute) * Wrap(kSecondsPerMinute);
    return static_cast<std::int32_t>(sum);
}

std::int32_t ElapsedBetween(CalDate startDate, ClockTime startTime, CalDate endDate,
                            ClockTime endTime) {
    // Unsigned subtraction gives the right difference even when only the end has wrapped.
    return static_cast<std::int32_t>(Wrap(ElapsedSeconds(endDate, endTime)) -
                                     Wrap(ElapsedSeconds(startDate, startTime)));
}

void SplitHoursMinutes(std::int32_t seconds, std::int32_t& hours, std::int16_t& minutes) {
    hours = seconds / kSecondsPerHour;
    minutes = static_cast<std::int16_t>((seconds - hours * kSecondsPerHour) / kSecondsPerMinute);
}

void AddHoursMinutes(std::int32_t addHours, std::int16_t addMinutes, std::int32_t& totalHours,
                     std::int16_t& totalMinutes) {
    constexpr int kMinutesPerHour = 60;
    totalHours += addHours;
    int minutes = totalMinutes + addMinutes;
    // 50 plus 30 minutes makes 80: one hour is carried and 20 minutes stay.
    if (minutes > kMinutesPerHour - 1) {
        totalHours += minutes / kMinutesPerHour;
        minutes %= kMinutesPerHour;
    }
    totalMinutes = static_cast<std::int16_t>(minutes);
}
