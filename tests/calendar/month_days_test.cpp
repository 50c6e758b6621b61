/*
 * Tests month arithmetic that works from common-year lengths throughout, so 29 February is never
 * produced or accepted here. Months outside 1 to 12 have length zero, and the day-of-year, fit and
 * previous-day results follow from that.
 */
#include "calendar/month_days.h"

#include <gtest/gtest.h>

namespace {

CalDate D(int year, int month, int day) {
    return {static_cast<std::int16_t>(year), static_cast<std::int8_t>(day),
            static_cast<std::int8_t>(month)};
}

TEST(MonthDays, CommonLengthIgnoresLeapYears) {
    EXPECT_EQ(MonthLengthCommon(2), 28);
    EXPECT_EQ(MonthLengthCommon(4), 30);
    EXPECT_EQ(MonthLengthCommon(12), 31);
}

TEST(MonthDays, MonthsOutsideTheYearHaveNoDays) {
    EXPECT_EQ(MonthLengthCommon(0), 0);
    EXPECT_EQ(MonthLengthCommon(13), 0);
    EXPECT_EQ(MonthLengthCommon(40), 0);
    EXPECT_EQ(MonthLengthCommon(-1), 0);
}

TEST(MonthDays, DayOfYear) {
    // 31 + 28 + 1 = 60; a third argument of 1 takes one day off.
    EXPECT_EQ(DayOfYear(1, 3, 0), 60);
    EXPECT_EQ(DayOfYear(1, 3, 1), 59);
    EXPECT_EQ(DayOfYear(31, 12, 0), 365);
    EXPECT_EQ(DayOfYear(1, 1, 0), 1);
    EXPECT_EQ(DayOfYear(5, 40, 0), 5);  // no table entry read for a wild month
}

TEST(MonthDays, DayFitsMonth) {
    struct Row {
        int month, day;
        bool fits;
    };
    // Zero acts as a wildcard: month 0 accepts day 31 and month 4 accepts day 0. Month 13 has no
    // days, so day 5 does not fit.
    for (const Row row : {Row{2, 29, false}, Row{4, 31, false}, Row{0, 31, true}, Row{4, 0, true},
                          Row{2, 28, true}, Row{12, 31, true}, Row{13, 5, false}}) {
        EXPECT_EQ(DayFitsMonth(row.month, row.day), row.fits) << row.month << "/" << row.day;
    }
}

TEST(MonthDays, PreviousDay) {
    struct Row {
        CalDate from, to;
    };
    // 1 March 2024 steps to the 28th despite the leap year. Stepping back from year 1 reaches year
    // 0, but 1 January of year 0 stays in year 0.
    for (const Row row : {Row{D(1993, 1, 1), D(1992, 12, 31)}, Row{D(2024, 3, 1), D(2024, 2, 28)},
                          Row{D(2023, 3, 1), D(2023, 2, 28)}, Row{D(2024, 5, 1), D(2024, 4, 30)},
                          Row{D(2024, 5, 17), D(2024, 5, 16)}, Row{D(1, 1, 1), D(0, 12, 31)},
                          Row{D(0, 1, 1), D(0, 12, 31)}}) {
        CalDate date = row.from;
        PreviousDay(date);
        // The int braces make the one-byte fields print as numbers instead of characters.
        EXPECT_EQ(date, row.to) << row.from.year << "-" << int{row.from.month} << "-"
                                << int{row.from.day};
    }
}

TEST(MonthDays, PreviousDayOfAWildMonthStaysInItsFields) {
    CalDate date = D(2026, 40, 1);
    PreviousDay(date);
    // Month 39 has length zero, so the day becomes 0.
    EXPECT_EQ(date, D(2026, 39, 0));
}

}  // namespace
