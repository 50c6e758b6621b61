/*
 * Tests the table that gives the weekday of 1 January and the leap flag for a range of years, and
 * the month functions built on it. The fixture builds the table before each test and resets it
 * afterwards. Weekdays run from 0 for Sunday to 6 for Saturday, and lookups outside the range are
 * clamped.
 */
#include "calendar/year_table.h"

#include <gtest/gtest.h>

#include "calendar/day_number.h"

namespace {

class YearTable : public testing::Test {
  protected:
    void SetUp() override {
        calendar::ResetYearTable();
        BuildYearTable();
    }
    void TearDown() override { calendar::ResetYearTable(); }
};

TEST_F(YearTable, TellingRows) {
    struct Row {
        int year;
        int index;
    };
    for (const Row row :
         {Row{1850, 2}, Row{1852, 11}, Row{1993, 5}, Row{2000, 13}, Row{2024, 8}, Row{2080, 8}}) {
        EXPECT_EQ(calendar::YearTableIndex(row.year), row.index) << row.year;
    }
}

TEST_F(YearTable, EveryYearAgreesWithTheDayNumberAndTheLeapRule) {
    for (int year = calendar::kFirstTableYear; year <= calendar::kLastTableYear; ++year) {
        const auto y = static_cast<std::int16_t>(year);
        const int weekday = (DayNumber({y, 1, 1}) + 2) % 7;  // 1 January 1970 was a Thursday
        const YearInfo info = YearInfoOf(y);
        EXPECT_EQ(info.weekday, weekday) << year;
        EXPECT_EQ(info.leap, IsGregorianLeapYear(year) ? 1 : 0) << year;
    }
}

TEST_F(YearTable, YearsOutsideTheTableTakeTheNearestEnd) {
    EXPECT_EQ(YearInfoOf(1849), (YearInfo{2, 0}));
    EXPECT_EQ(YearInfoOf(2100), (YearInfo{1, 1}));  // 2080's row, though 2100 is common
    EXPECT_EQ(YearInfoOf(-32768), YearInfoOf(1850));
}

TEST_F(YearTable, FirstWeekdayClampsMonthAndYear) {
    YearInfo info;
    // January 2024 begins on weekday 1, and 31 days later is (1 + 31) % 7 = 4. For March it is (1
    // + 60) % 7 = 5.
    EXPECT_EQ(FirstWeekday(2, 2024, info), 4);  // Thursday
    EXPECT_EQ(info, (YearInfo{1, 1}));
    EXPECT_EQ(FirstWeekday(3, 2024, info), 5);   // leap day pushes March on by one
    EXPECT_EQ(FirstWeekday(0, 1993, info), 5);   // as January 1993, a Friday
    EXPECT_EQ(FirstWeekday(13, 1993, info), 3);  // as December 1993, a Wednesday
    EXPECT_EQ(FirstWeekday(1, 1700, info), FirstWeekday(1, 1850, info));
}

TEST_F(YearTable, MonthLengthFollowsTheLeapFlag) {
    EXPECT_EQ(MonthLength(2, YearInfo{0, 1}), 29);
    EXPECT_EQ(MonthLength(2, YearInfo{0, 0}), 28);
    EXPECT_EQ(MonthLength(4, YearInfo{0, 1}), 30);
    EXPECT_EQ(MonthLength(12, YearInfo{0, 0}), 31);
    // Months outside 1 to 12 get five days here, where MonthLengthCommon gives none.
    EXPECT_EQ(MonthLength(13, YearInfo{0, 0}), 5);
    EXPECT_EQ(MonthLength(0, YearInfo{0, 1}), 5);
    EXPECT_EQ(MonthLength(-100, YearInfo{0, 1}), 5);
}

}  // namespace
