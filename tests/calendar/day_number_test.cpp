/*
 * Checks DayNumber against fixed counts on both sides of the October 1582 switch, then checks that
 * years -1 and 0 give one count and that subtracting two numbers gives the days between them.
 */
#include "calendar/day_number.h"

#include <gtest/gtest.h>

namespace {

// Takes year, month, day in reading order and swaps the last two, because CalDate is initialised
// as year, day, month.
CalDate D(int year, int month, int day) {
    return {static_cast<std::int16_t>(year), static_cast<std::int8_t>(day),
            static_cast<std::int8_t>(month)};
}

struct DayNumberCase {
    CalDate date;
    std::int32_t expected;
};

class DayNumberWorkedValues : public testing::TestWithParam<DayNumberCase> {};

TEST_P(DayNumberWorkedValues, MatchesTheWorkedValues) {
    EXPECT_EQ(DayNumber(GetParam().date), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    KnownDates, DayNumberWorkedValues,
    testing::Values(DayNumberCase{D(2000, 1, 1), 2451544}, DayNumberCase{D(1970, 1, 1), 2440587},
                    DayNumberCase{D(1582, 10, 15), 2299160}, DayNumberCase{D(1582, 10, 4), 2299159},
                    DayNumberCase{D(2024, 2, 29), 2460369}, DayNumberCase{D(2024, 3, 1), 2460370},
                    // Julian calendar before the switch: 1 Jan 1 A.D.
                    DayNumberCase{D(1, 1, 1), 1721423}));

TEST(DayNumber, YearMinusOneAndYearZeroAreTheSameYear) {
    EXPECT_EQ(DayNumber(D(-1, 6, 15)), DayNumber(D(0, 6, 15)));
    EXPECT_EQ(DayNumber(D(-1, 1, 1)), DayNumber(D(0, 1, 1)));
}

TEST(DayNumber, DifferenceCountsTheDaysBetween) {
    EXPECT_EQ(DayNumber(D(2026, 12, 25)) - DayNumber(D(2026, 12, 21)), 4);
    // 2000 is a leap year and 1900 is not, so the same span gives 366 and 365.
    EXPECT_EQ(DayNumber(D(2001, 1, 1)) - DayNumber(D(2000, 1, 1)), 366);
    EXPECT_EQ(DayNumber(D(1901, 1, 1)) - DayNumber(D(1900, 1, 1)), 365);
}

}  // namespace
