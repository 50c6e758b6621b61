// Day counts of civil dates in integers, both ways: the proleptic Gregorian calendar and the
// Julian calendar, as days from 1 January 1970 (Gregorian). Years are numbered astronomically
// (year 0 is 1 B.C.). Pure constexpr functions: the due check and the tests use them, and
// DayNumber of a date is its count here plus kDayNumberOf1970 (the Julian count before 15 October
// 1582, the Gregorian one from that day on).
#pragma once

#include <cstdint>

#include "calendar/date_types.h"
#include "calendar/month_days.h"

namespace calendar {

struct CivilDate {
    int year = 0;
    int month = 0;  // [1, 12]
    int day = 0;    // [1, 31]

    friend constexpr bool operator==(const CivilDate&, const CivilDate&) = default;
};

constexpr std::int32_t kDayNumberOf1970 = 2440587;  // the day number of 1 January 1970

namespace detail {

constexpr int kDaysPerGregorianEra = 146097;  // 400 years
constexpr int kDaysPerJulianEra = 1461;       // 4 years
// Days from 1 March of year 0 to 1 January 1970, in each calendar.
constexpr int kGregorianMarchZeroTo1970 = 719468;
constexpr int kJulianMarchZeroTo1970 = 719470;

// Years start on 1 March, so that the leap day ends the year: the day of that year of a month
// counted from March (0) and a day.
constexpr int DayOfMarchYear(int month, int day) {
    const int fromMarch = month > 2 ? month - 3 : month + 9;  // [0, 11]
    return (153 * fromMarch + 2) / 5 + day - 1;               // [0, 365]
}

// The month and day of a day of the March-based year.
constexpr CivilDate FromMarchYear(int year, int dayOfYear) {
    const int fromMarch = (5 * dayOfYear + 2) / 153;  // [0, 11]
    const int day = dayOfYear - (153 * fromMarch + 2) / 5 + 1;
    const int month = fromMarch < 10 ? fromMarch + 3 : fromMarch - 9;
    return {year + (month <= 2 ? 1 : 0), month, day};
}

// Division rounding toward minus infinity.
constexpr int FloorDiv(int a, int b) {
    return (a >= 0 ? a : a - (b - 1)) / b;
}

}  // namespace detail

constexpr bool IsJulianLeapYear(int year) {
    return year % 4 == 0;
}

constexpr bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// 28 to 31 in the proleptic Gregorian calendar; 0 for a month outside 1..12.
constexpr int DaysInMonth(int year, int month) {
    if (!IsMonth(month)) return 0;
    const int common = kCommonMonthLength[static_cast<std::size_t>(month - 1)];
    return month == kFebruary && IsLeapYear(year) ? common + 1 : common;
}

constexpr int kLongestMonth = 31;

// The day on which day `day` of a month comes: a day the month lacks (31 April, 30 February, 29
// February of a common year) comes on the month's last day. Every other day, and any day of a
// month outside 1..12 or above 31, is itself.
constexpr int DayInMonth(int year, int month, int day) {
    const int length = DaysInMonth(year, month);
    return day > length && day <= kLongestMonth && length > 0 ? length : day;
}

// Days from 1 January 1970 to the Gregorian date; month 1..12, day 1..31 (a day past the month's
// end counts on into the next month).
constexpr std::int32_t DaysFromCivil(int year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const int era = detail::FloorDiv(year, 400);
    const int yearOfEra = year - era * 400;  // [0, 399]
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 +
                         detail::DayOfMarchYear(month, day);  // [0, 146096]
    return era * detail::kDaysPerGregorianEra + dayOfEra - detail::kGregorianMarchZeroTo1970;
}

// The Gregorian date `days` after 1 January 1970.
constexpr CivilDate CivilFromDays(std::int32_t days) {
    const int z = days + detail::kGregorianMarchZeroTo1970;
    const int era = detail::FloorDiv(z, detail::kDaysPerGregorianEra);
    const int dayOfEra = z - era * detail::kDaysPerGregorianEra;  // [0, 146096]
    const int yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;  // [0, 399]
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    return detail::FromMarchYear(yearOfEra + era * 400, dayOfYear);
}

// Days from 1 January 1970 (Gregorian) to the Julian-calendar date.
constexpr std::int32_t DaysFromJulian(int year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const int era = detail::FloorDiv(year, 4);
    const int yearOfEra = year - era * 4;                                       // [0, 3]
    const int dayOfEra = yearOfEra * 365 + detail::DayOfMarchYear(month, day);  // [0, 1460]
    return era * detail::kDaysPerJulianEra + dayOfEra - detail::kJulianMarchZeroTo1970;
}

// The Julian-calendar date `days` after 1 January 1970 (Gregorian).
constexpr CivilDate JulianFromDays(std::int32_t days) {
    const int z = days + detail::kJulianMarchZeroTo1970;
    const int era = detail::FloorDiv(z, detail::kDaysPerJulianEra);
    const int dayOfEra = z - era * detail::kDaysPerJulianEra;  // [0, 1460]
    const int yearOfEra = (dayOfEra - dayOfEra / 1460) / 365;  // [0, 3]
    const int dayOfYear = dayOfEra - 365 * yearOfEra;
    return detail::FromMarchYear(yearOfEra + era * 4, dayOfYear);
}

}  // namespace calendar
