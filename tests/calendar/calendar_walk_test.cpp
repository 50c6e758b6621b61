// Walks every day from 1850 to 2080 and checks the operations against each other.
#include <gtest/gtest.h>

#include "calendar/day_number.h"
#include "calendar/elapsed.h"
#include "calendar/month_days.h"
#include "calendar/year_table.h"

namespace {

TEST(CalendarWalk, EveryDayOverCenturies) {
    calendar::ResetYearTable();
    BuildYearTable();
    CalDate previous{1849, 31, 12};
    std::int32_t previousNumber = DayNumber(previous);
    int weekday = (previousNumber + 2) % 7;
    std::int64_t days = 0;
    for (int year = calendar::kFirstTableYear; year <= calendar::kLastTableYear; ++year) {
        const YearInfo info = YearInfoOf(static_cast<std::int16_t>(year));
        const std::int32_t yearStart = DayNumber({static_cast<std::int16_t>(year - 1), 31, 12});
        for (int month = 1; month <= 12; ++month) {
            YearInfo fromWeekday;
            EXPECT_EQ(FirstWeekday(month, year, fromWeekday), (weekday + 1) % 7)
                << year << "-" << month;
            std::int32_t monthKey = 0;
            for (int day = 1; day <= MonthLength(month, info); ++day) {
                const CalDate date{static_cast<std::int16_t>(year), static_cast<std::int8_t>(day),
                                   static_cast<std::int8_t>(month)};
                // Day numbers count up by one from day to day.
                const std::int32_t number = DayNumber(date);
                ASSERT_EQ(number, previousNumber + 1) << year << "-" << month << "-" << day;
                weekday = (weekday + 1) % 7;
                ASSERT_EQ((number + 2) % 7, weekday);
                // Elapsed seconds step by one day within a month, in wrapping arithmetic; in the
                // years 1902 to 2037 they also ascend as signed numbers.
                const std::int32_t key = ElapsedSeconds(date, ClockTime{});
                if (day > 1) {
                    ASSERT_EQ(
                        static_cast<std::uint32_t>(key) - static_cast<std::uint32_t>(monthKey),
                        86400u);
                    if (year >= 1902 && year <= 2037) {
                        ASSERT_GT(key, monthKey);
                    }
                }
                monthKey = key;
                // Stepping back lands on yesterday, except that 29 February is skipped.
                CalDate back = date;
                PreviousDay(back);
                if (!(month == 3 && day == 1 && info.leap == 1)) {
                    ASSERT_EQ(back, previous) << year << "-" << month << "-" << day;
                } else {
                    ASSERT_EQ(back, (CalDate{date.year, 28, 2}));
                }
                // The real calendar's step back always lands on yesterday.
                CalDate yesterday = date;
                PreviousCalendarDay(yesterday);
                ASSERT_EQ(yesterday, previous) << year << "-" << month << "-" << day;
                // The common-year day count plus the leap day is the day's place in its year.
                ASSERT_EQ(DayOfYear(day, month, 0) + (month > 2 && info.leap == 1 ? 1 : 0),
                          number - yearStart);
                ASSERT_EQ(DayFitsMonth(month, day), day <= MonthLengthCommon(month));
                previous = date;
                previousNumber = number;
                ++days;
            }
        }
    }
    EXPECT_EQ(days, DayNumber({2081, 1, 1}) - DayNumber({1850, 1, 1}));
    calendar::ResetYearTable();
}

TEST(CalendarWalk, DayNumberRoundTripsAcrossTheGregorianSwitch) {
    // From 1500 to 1700 the count is continuous: 4 October 1582 is followed by 15 October.
    std::int32_t previous = DayNumber({1499, 31, 12});
    for (int year = 1500; year <= 1700; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const bool leap = year <= 1582 ? year % 4 == 0 : IsGregorianLeapYear(year);
            const int length = month == 2 ? (leap ? 29 : 28) : MonthLengthCommon(month);
            for (int day = 1; day <= length; ++day) {
                if (year == 1582 && month == 10 && day > 4 && day < 15) continue;
                const std::int32_t number =
                    DayNumber({static_cast<std::int16_t>(year), static_cast<std::int8_t>(day),
                               static_cast<std::int8_t>(month)});
                ASSERT_EQ(number, previous + 1) << year << "-" << month << "-" << day;
                previous = number;
            }
        }
    }
}

}  // namespace
