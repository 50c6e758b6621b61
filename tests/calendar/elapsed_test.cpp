/*
 * Pins down second counts that treat a year as 365 days and a month as 30, so results are
 * approximate by design. ElapsedSeconds counts from 1 January 1970 in 32 bits and wraps, and
 * ElapsedBetween gives the second moment minus the first on the same scale. The last two tests
 * cover turning seconds into hours and minutes and adding such pairs in place.
 */
#include "calendar/elapsed.h"

#include <gtest/gtest.h>

namespace {

CalDate D(int year, int month, int day) {
    return {static_cast<std::int16_t>(year), static_cast<std::int8_t>(day),
            static_cast<std::int8_t>(month)};
}
ClockTime T(int hour, int minute) {
    return {static_cast<std::uint8_t>(minute), static_cast<std::uint8_t>(hour)};
}

TEST(ElapsedSeconds, ThirtyDayMonthsMakeTheLastAndTheFirstEqual) {
    // 23 * 31536000 + 30 * 86400 = 727920000; 1 February replaces the thirty days with one month
    // of 2592000 seconds, which is the same amount.
    EXPECT_EQ(ElapsedSeconds(D(1993, 1, 31), T(0, 0)), 727920000);
    EXPECT_EQ(ElapsedSeconds(D(1993, 2, 1), T(0, 0)), 727920000);
    EXPECT_EQ(ElapsedSeconds(D(1970, 1, 1), T(0, 0)), 0);
    EXPECT_EQ(ElapsedSeconds(D(1970, 1, 1), T(23, 59)), 86340);
}

TEST(ElapsedSeconds, WrapsToNegativeFrom2038) {
    EXPECT_GT(ElapsedSeconds(D(2037, 12, 30), T(23, 59)), 0);
    const std::int32_t in2040 = ElapsedSeconds(D(2040, 6, 1), T(0, 0));
    EXPECT_LT(in2040, 0);
    // (2040 - 1970) * 31536000 + 5 * 2592000 = 2220480000, less 2^32
    EXPECT_EQ(in2040, static_cast<std::int32_t>(2220480000LL - 4294967296LL));
    // Before 1902 the negative value wraps the other way.
    EXPECT_EQ(ElapsedSeconds(D(1901, 1, 1), T(0, 0)),
              static_cast<std::int32_t>(-2175984000LL + 4294967296LL));
}

TEST(ElapsedBetween, UsesTheApproximation) {
    // Both dates have the same day value, so only the clock counts: 3600 - 82800 = -79200, though
    // two real hours pass.
    EXPECT_EQ(ElapsedBetween(D(1993, 1, 31), T(23, 0), D(1993, 2, 1), T(1, 0)), -79200);
    EXPECT_EQ(ElapsedBetween(D(2026, 3, 2), T(8, 15), D(2026, 3, 2), T(17, 45)), 34200);
}

TEST(SplitHoursMinutes, Truncates) {
    // Starting at -1 shows that a zero result was really written.
    std::int32_t hours = -1;
    std::int16_t minutes = -1;
    SplitHoursMinutes(5400, hours, minutes);
    EXPECT_EQ(hours, 1);
    EXPECT_EQ(minutes, 30);
    SplitHoursMinutes(59, hours, minutes);
    EXPECT_EQ(hours, 0);
    EXPECT_EQ(minutes, 0);
    // Both parts round toward zero and keep the sign, so -5400 is -1 and -30, not -2 and 30.
    SplitHoursMinutes(-5400, hours, minutes);
    EXPECT_EQ(hours, -1);
    EXPECT_EQ(minutes, -30);
}

TEST(AddHoursMinutes, CarriesMinutesAboveFiftyNine) {
    struct Row {
        std::int32_t hours;
        std::int16_t minutes;
        std::int32_t expectHours;
        std::int16_t expectMinutes;
    };
    for (const Row row : {Row{1, 50, 2, 15}, Row{1, 30, 1, 55}, Row{1, 35, 2, 0}}) {
        std::int32_t hours = row.hours;
        std::int16_t minutes = row.minutes;
        AddHoursMinutes(0, 25, hours, minutes);
        EXPECT_EQ(hours, row.expectHours);
        EXPECT_EQ(minutes, row.expectMinutes);
    }
    std::int32_t hours = 3;
    std::int16_t minutes = 50;
    AddHoursMinutes(2, 130, hours, minutes);  // 180 minutes: three more hours
    EXPECT_EQ(hours, 8);
    EXPECT_EQ(minutes, 0);
}

}  // namespace
