#include "calendar/civil_days.h"

#include <gtest/gtest.h>

#include "calendar/day_number.h"

namespace {

using calendar::CivilDate;
using calendar::CivilFromDays;
using calendar::DaysFromCivil;
using calendar::DaysFromJulian;
using calendar::JulianFromDays;
using calendar::kDayNumberOf1970;

// Known counts of both calendars.
static_assert(DaysFromCivil(1970, 1, 1) == 0);
static_assert(DaysFromCivil(2000, 1, 1) + kDayNumberOf1970 == 2451544);
static_assert(DaysFromCivil(2024, 2, 29) + kDayNumberOf1970 == 2460369);
static_assert(DaysFromCivil(2024, 3, 1) + kDayNumberOf1970 == 2460370);
static_assert(DaysFromCivil(1582, 10, 15) + kDayNumberOf1970 == 2299160);
static_assert(DaysFromCivil(0, 3, 1) == -719468);
static_assert(DaysFromCivil(-1, 12, 31) == DaysFromCivil(0, 1, 1) - 1);
static_assert(DaysFromJulian(1582, 10, 4) + kDayNumberOf1970 == 2299159);
static_assert(DaysFromJulian(1970, 1, 1) == 13);  // the calendars 13 days apart since 1900
static_assert(DaysFromJulian(1, 1, 1) + kDayNumberOf1970 == 1721423);
// Julian day 0 begins at noon of 1 January 4713 B.C., so that day counts -1.
static_assert(DaysFromJulian(-4712, 1, 1) + kDayNumberOf1970 == -1);
static_assert(DaysFromJulian(200, 3, 1) == DaysFromCivil(200, 3, 1));  // the calendars agree
static_assert(CivilFromDays(0) == CivilDate{1970, 1, 1});
static_assert(CivilFromDays(-1) == CivilDate{1969, 12, 31});
static_assert(CivilFromDays(DaysFromCivil(2000, 2, 29)) == CivilDate{2000, 2, 29});
static_assert(JulianFromDays(0) == CivilDate{1969, 12, 19});
static_assert(JulianFromDays(DaysFromCivil(1582, 10, 15)) == CivilDate{1582, 10, 5});
static_assert(calendar::DaysInMonth(1900, 2) == 28 && calendar::DaysInMonth(2000, 2) == 29);
static_assert(calendar::DaysInMonth(2027, 4) == 30 && calendar::DaysInMonth(2027, 13) == 0);

// Every day of [first, last] turns into a date and back into its count, and each date follows
// the one before it: the next day of the month, or the 1st after the month's last day.
template <typename ToDate, typename ToDays, typename MonthLength>
constexpr bool RoundTrips(std::int32_t first, std::int32_t last, ToDate toDate, ToDays toDays,
                          MonthLength monthLength) {
    CivilDate previous = toDate(first - 1);
    for (std::int32_t days = first; days <= last; ++days) {
        const CivilDate date = toDate(days);
        if (toDays(date.year, date.month, date.day) != days) return false;
        if (date.day < 1 || date.day > monthLength(date.year, date.month)) return false;
        const bool sameMonth = date.year == previous.year && date.month == previous.month;
        const bool monthAfter =
            (date.year == previous.year && date.month == previous.month + 1) ||
            (date.year == previous.year + 1 && date.month == 1 && previous.month == kMonthsPerYear);
        const bool nextDay = sameMonth && date.day == previous.day + 1;
        const bool nextMonth = monthAfter && date.day == 1 &&
                               previous.day == monthLength(previous.year, previous.month);
        if (!nextDay && !nextMonth) return false;
        previous = date;
    }
    return true;
}

constexpr int JulianMonthLength(int year, int month) {
    return month == 2 && calendar::IsJulianLeapYear(year) ? 29 : calendar::DaysInMonth(1, month);
}

constexpr bool GregorianRoundTrips(int firstYear, int lastYear) {
    return RoundTrips(DaysFromCivil(firstYear, 1, 1), DaysFromCivil(lastYear, 12, 31),
                      CivilFromDays, DaysFromCivil, calendar::DaysInMonth);
}
constexpr bool JulianRoundTrips(int firstYear, int lastYear) {
    return RoundTrips(DaysFromJulian(firstYear, 1, 1), DaysFromJulian(lastYear, 12, 31),
                      JulianFromDays, DaysFromJulian, JulianMonthLength);
}

// At compile time around the century rules and year 0; the whole range below, at run time.
static_assert(GregorianRoundTrips(-5, 5));
static_assert(GregorianRoundTrips(1898, 1902));
static_assert(GregorianRoundTrips(1998, 2002));
static_assert(JulianRoundTrips(-5, 5));
static_assert(JulianRoundTrips(1580, 1584));

CalDate ProgramDate(CivilDate date) {
    // The program writes 1 B.C. as year -1 (and takes 0 for it too): one below the astronomical
    // year for every year before A.D. 1.
    const int year = date.year >= 1 ? date.year : date.year - 1;
    return {static_cast<std::int16_t>(year), static_cast<std::int8_t>(date.day),
            static_cast<std::int8_t>(date.month)};
}

// The years a four-digit year field holds, either side of year 0.
TEST(CivilDays, BothCalendarsRoundTripOverFourDigitYears) {
    EXPECT_TRUE(GregorianRoundTrips(-9999, 9999));
    EXPECT_TRUE(JulianRoundTrips(-9999, 9999));
}

TEST(CivilDays, DayNumberIsTheGregorianCountFromTheSwitchTo2400) {
    const std::int32_t last = DaysFromCivil(2400, 12, 31);
    for (std::int32_t days = DaysFromCivil(1582, 10, 15); days <= last; ++days) {
        const CalDate date = ProgramDate(CivilFromDays(days));
        ASSERT_EQ(DayNumber(date), days + kDayNumberOf1970)
            << date.year << "-" << int{date.month} << "-" << int{date.day};
    }
}

TEST(CivilDays, DayNumberIsTheJulianCountBeforeTheSwitchFromMarchOfOneBc) {
    const std::int32_t last = DaysFromJulian(1582, 10, 4);
    for (std::int32_t days = DaysFromJulian(0, 3, 1); days <= last; ++days) {
        const CalDate date = ProgramDate(JulianFromDays(days));
        ASSERT_EQ(DayNumber(date), days + kDayNumberOf1970)
            << date.year << "-" << int{date.month} << "-" << int{date.day};
    }
    // The ten days the switch left out are counted as Julian dates: 5 October is the 15th.
    EXPECT_EQ(DayNumber({1582, 5, 10}), DayNumber({1582, 15, 10}));
}

// Before 1 March of 1 B.C. the year term is cut toward zero rather than rounded down, so in three
// years of four the day number is one above the Julian count (a known departure, kept as it is).
TEST(CivilDays, BeforeMarchOfOneBcTheDayNumberIsOneAheadInThreeYearsOfFour) {
    for (int year = -8; year < 0; ++year) {
        const std::int32_t julian = DaysFromJulian(year, 6, 1) + kDayNumberOf1970;
        const int ahead = year % 4 == 0 ? 0 : 1;  // exact where 365.25 times the year is whole
        EXPECT_EQ(DayNumber(ProgramDate({year, 6, 1})), julian + ahead) << year;
    }
}

}  // namespace
