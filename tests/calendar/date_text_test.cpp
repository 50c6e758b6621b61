/*
 * Checks the text forms of dates and times under different regional settings. Each test that
 * depends on the settings installs them through Use, and the fixture restores the defaults
 * afterwards, because they are shared by the whole process.
 */
#include "calendar/date_text.h"

#include <gtest/gtest.h>

#include "calendar/regional.h"

namespace {

class DateText : public testing::Test {
  protected:
    void TearDown() override { calendar::ResetRegionalSettings(); }
    static void Use(int orderCode, char dateSeparator, bool clock24 = false,
                    char timeSeparator = ':') {
        RegionalSettings s;
        s.dateOrderCode = orderCode;
        s.dateSeparator = dateSeparator;
        s.clock24 = clock24;
        s.timeSeparator = timeSeparator;
        calendar::SetRegionalSettings(s);
    }
};

TEST_F(DateText, ShortDateInEachOrder) {
    // CalDate lists year, day, month, so 7 comes before 8 here.
    const CalDate date{1993, 7, 8};  // 7 August 1993
    struct Row {
        int code;
        char separator;
        const char* text;
    };
    // Code 3 puts the day first and code 6 the year; 1, 2, 4 and 5 all give month, day, year.
    for (const Row row :
         {Row{3, '.', "07.08.93"}, Row{6, '-', "93-08-07"}, Row{1, '/', "08/07/93"},
          Row{2, '/', "08/07/93"}, Row{4, '/', "08/07/93"}, Row{5, '/', "08/07/93"}}) {
        Use(row.code, row.separator);
        EXPECT_EQ(ShortDateText(date), row.text) << row.code;
    }
    Use(3, '/');
    EXPECT_EQ(ShortDateText({2005, 1, 12}), "01/12/05");
    // The year is cut to its last two digits, so 1900 becomes "00".
    EXPECT_EQ(ShortDateText({1900, 31, 12}), "31/12/00");
}

TEST_F(DateText, TwelveHourClock) {
    Use(1, '/', false, '.');
    struct Row {
        int hour, minute;
        const char* text;
    };
    // Hours 0 and 12 both show as 12, and 13 becomes 1. One-digit hours are padded with a space,
    // which keeps each text eight characters long.
    for (const Row row :
         {Row{0, 0, "12.00 AM"}, Row{9, 5, " 9.05 AM"}, Row{11, 59, "11.59 AM"},
          Row{12, 30, "12.30 PM"}, Row{13, 5, " 1.05 PM"}, Row{23, 59, "11.59 PM"}}) {
        const ClockTime t{static_cast<std::uint8_t>(row.minute),
                          static_cast<std::uint8_t>(row.hour)};
        EXPECT_EQ(TimeText(t), row.text) << row.hour << ":" << row.minute;
    }
}

TEST_F(DateText, TwentyFourHourClockHasNoSeparator) {
    Use(1, '/', true, ':');
    // ClockTime lists the minute first, so {5, 9} is 09:05. Two spaces stand where the 12-hour
    // text has AM or PM.
    EXPECT_EQ(TimeText({5, 9}), "0905  ");
    EXPECT_EQ(TimeText({30, 21}), "2130  ");
    EXPECT_EQ(TimeText({0, 0}), "0000  ");
}

TEST_F(DateText, MonthNamesAndLongDate) {
    // The name carries its own trailing space, which separates it from the day in the long date.
    // Numbers outside 1 to 12, such as 0 and 40, give an empty text.
    EXPECT_EQ(calendar::MonthName(1), "January ");
    EXPECT_EQ(calendar::MonthName(12), "December ");
    EXPECT_EQ(calendar::MonthName(0), "");
    EXPECT_EQ(calendar::MonthName(40), "");
    EXPECT_EQ(calendar::LongDateText({2026, 21, 12}), "December 21, 2026");
    EXPECT_EQ(calendar::LongDateText({1993, 1, 5}), "May 1, 1993");
}

}  // namespace
