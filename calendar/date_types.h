// The date and time values every date operation works on.
#pragma once

#include <cstdint>

// A civil date. In an event record a field of 0 means "any"; the arithmetic is given concrete
// values.
struct CalDate {
    std::int16_t year = 0;  // the full year, e.g. 1993
    std::int8_t day = 0;    // [1, 31]
    std::int8_t month = 0;  // [1, 12]

    friend bool operator==(const CalDate&, const CalDate&) = default;
};

// A time of day; seconds play no part in the date arithmetic.
struct ClockTime {
    std::uint8_t minute = 0;  // [0, 59]
    std::uint8_t hour = 0;    // [0, 23]

    friend bool operator==(const ClockTime&, const ClockTime&) = default;
};

// A moment read from the clock once: the date and the time of day together.
struct Moment {
    CalDate date;
    ClockTime time;
};

// Weekday numbers: 0 = Sunday ... 6 = Saturday; 7 stands for "no weekday".
constexpr int kSunday = 0;
constexpr int kSaturday = 6;
constexpr int kNoWeekday = 7;
constexpr int kDaysPerWeek = 7;
constexpr int kMonthsPerYear = 12;

// The weekday of 1 January and whether the year is a leap year.
struct YearInfo {
    std::int16_t weekday = 0;  // [0, 6]
    std::int16_t leap = 0;     // 1 = leap year, 0 = common year

    friend bool operator==(const YearInfo&, const YearInfo&) = default;
};

constexpr bool IsGregorianLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}
