// The field rules of the system date dialog: reading a field, the two-digit years, and the order
// of the checks.
#include <gtest/gtest.h>

#include <string>

#include "shell/system_date_dialog.h"

namespace {

// Checks the rules that turn the dialog's field texts into numbers, widen short years and pick the
// error to report, using plain values without opening the dialog.
TEST(SystemDateRules, FieldsReadAsDecimalNumbersWithinTheirWidth) {
    struct Case {
        const char* text;
        std::size_t width;
        int value;
    };
    // Only the first width characters count, so "123" at width 2 gives 12. Reading stops at a
    // non-digit, and a leading space is not skipped, so " 5" gives 0.
    constexpr Case kCases[]{
        {"12", 2, 12}, {"7", 2, 7},  {"123", 2, 12}, {"2001", 4, 2001}, {"", 2, 0},
        {"ab", 2, 0},  {"4x", 2, 4}, {" 5", 2, 0},   {"-3", 2, -3},     {"99999", 4, 9999},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(sysdate::FieldNumber(c.text, c.width), c.value) << c.text;
}

TEST(SystemDateRules, YearsFrom91To99StandForTheNineties) {
    EXPECT_EQ(sysdate::FullYear(90), 90);
    EXPECT_EQ(sysdate::FullYear(91), 1991);
    EXPECT_EQ(sysdate::FullYear(99), 1999);
    EXPECT_EQ(sysdate::FullYear(100), 100);
    EXPECT_EQ(sysdate::FullYear(2001), 2001);
}

TEST(SystemDateRules, TheDayIsCheckedFirstThenTheMonthThenTheYear) {
    struct Case {
        int day, month, year;
        const char* error;
    };
    // Day 0 with month 13 reports the day. The day is not matched to the month's length, so 31
    // February passes.
    const Case kCases[]{
        {0, 13, 80, "Illegal Day Was Entered"},
        {32, 1, 1994, "Illegal Day Was Entered"},
        {1, 0, 80, "Illegal Month Was Entered"},
        {31, 13, 1994, "Illegal Month Was Entered"},
        {1, 1, 1988, "Illegal Year Was Entered"},
        {31, 2, 1994, nullptr},
        {1, 12, 1989, nullptr},
        {15, 6, 9999, nullptr},
    };
    for (const Case& c : kCases) {
        const char* error = sysdate::DateFieldError(c.day, c.month, c.year);
        // A null result means the date is accepted; it becomes an empty string so that texts are
        // compared, not pointers.
        EXPECT_EQ(error ? std::string(error) : "", c.error ? std::string(c.error) : "")
            << c.day << "/" << c.month << "/" << c.year;
    }
}

}  // namespace
