/*
 * Covers how a short-date picture becomes an order code and how the code becomes a layout. Codes 1
 * to 6 stand for MDY, MYD, DMY, DYM, YDM and YMD, and a picture that cannot be read falls back to
 * 1.
 */
#include "calendar/regional.h"

#include <gtest/gtest.h>

namespace {

using calendar::DateOrderCodeOf;

TEST(DateOrderCode, FromTheShortDatePicture) {
    struct Row {
        const char* picture;
        char separator;
        int code;
    };
    // Letter case does not matter: DD-mm-YY gives 3 like dd.MM.yyyy. The separator must match the
    // one passed in, and the three components must be a day, a month and a year, each once.
    for (const Row row : {
             Row{"M/d/yy", '/', 1}, Row{"MM/yyyy/dd", '/', 2}, Row{"dd.MM.yyyy", '.', 3},
             Row{"d/yy/M", '/', 4}, Row{"yy/dd/MM", '/', 5}, Row{"yyyy-MM-dd", '-', 6},
             Row{"", '/', 1}, Row{"dd.MM.yyyy", '/', 1},  // separator differs
             Row{"dd/MM", '/', 1},                        // no third component
             Row{"dd/dd/yy", '/', 1},                     // equal components
             Row{"xx/MM/dd", '/', 1}, Row{"dd/MM/", '/', 1}, Row{"DD-mm-YY", '-', 3},
             Row{"dd/MM/yyyy and more", '/', 3},  // only nine characters are looked at
         }) {
        EXPECT_EQ(DateOrderCodeOf(row.picture, row.separator), row.code) << row.picture;
    }
}

TEST(DateOrderCode, OnlyThreeAndSixChangeTheLayout) {
    EXPECT_EQ(calendar::DateOrderOfCode(3), DateOrder::DayMonthYear);
    EXPECT_EQ(calendar::DateOrderOfCode(6), DateOrder::YearMonthDay);
    // These four codes share the month-first layout, so a picture such as yy/dd/MM does not put
    // the year first.
    for (int code : {1, 2, 4, 5}) {
        EXPECT_EQ(calendar::DateOrderOfCode(code), DateOrder::MonthDayYear) << code;
    }
}

TEST(RegionalSettings, DefaultsAreTheUsOnes) {
    // The settings are shared by the whole process, so a reset comes first to keep other tests out
    // of the result.
    calendar::ResetRegionalSettings();
    const RegionalSettings& s = Regional();
    EXPECT_EQ(s.dateSeparator, '/');
    EXPECT_EQ(s.Order(), DateOrder::MonthDayYear);
    EXPECT_FALSE(s.clock24);
    EXPECT_EQ(s.timeSeparator, ':');
    EXPECT_EQ(s.currencyDigits, 2);
    EXPECT_EQ(s.currencySymbol, '$');
    EXPECT_EQ(s.decimalChar, '.');
}

}  // namespace
