// The editor's rules: the field layout by date order, how typed numbers are read, every check of
// a new entry in its order, and what the editor shows for a stored event.
#include "events/entry_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using events::CheckEntry;
using events::EntryInput;
namespace msg = events::entry_message;

// Fields in month-day-year order, as the editor lays them out for that order.
EntryInput Mdy(std::string month, std::string day, std::string year, std::string early,
               std::string notice) {
    // The strings are taken by value and moved on. Nothing in the result records the order, so it
    // must be passed to CheckEntry together with DateOrder::MonthDayYear.
    return EntryInput{
        {std::move(month), std::move(day), std::move(year)}, std::move(early), std::move(notice)};
}

struct Rejected {
    const char* what;
    EntryInput input;
    const char* message;
};

class EntryChecks : public testing::TestWithParam<Rejected> {};

// The cases fix the order notice, month, day, year, whole date, early. For example 4/31 with year
// -1 gives the year message, and only with 1994 does the missing 31 April show, still ahead of the
// early value of 15. 30 February is refused even with an empty year, since no year has it.
TEST_P(EntryChecks, TheFirstFailingCheckGivesItsMessage) {
    const auto& c = GetParam();
    const events::EntryCheck check = CheckEntry(c.input, DateOrder::MonthDayYear);
    // Stops here if the entry was accepted, so the message is compared only for a refused one.
    ASSERT_FALSE(check.Ok()) << c.what;
    EXPECT_STREQ(check.message, c.message) << c.what;
}

// Each case breaks its own check and every later one, so the order of the checks shows.
INSTANTIATE_TEST_SUITE_P(
    InOrder, EntryChecks,
    testing::Values(Rejected{"no notice", Mdy("13", "32", "-1", "15", ""), msg::kNoNotice},
                    Rejected{"month 13", Mdy("13", "32", "-1", "15", "x"), msg::kMonth},
                    Rejected{"month -1", Mdy("-1", "1", "0", "0", "x"), msg::kMonth},
                    Rejected{"day 32", Mdy("1", "32", "-1", "15", "x"), msg::kDay},
                    Rejected{"year -1", Mdy("4", "31", "-1", "15", "x"), msg::kYear},
                    Rejected{"31 April", Mdy("4", "31", "1994", "15", "x"), msg::kDate},
                    Rejected{"29 February of a common year", Mdy("2", "29", "2027", "0", "x"),
                             msg::kDate},
                    Rejected{"29 February of 1900", Mdy("2", "29", "1900", "0", "x"), msg::kDate},
                    Rejected{"30 February", Mdy("2", "30", "", "0", "x"), msg::kDate},
                    Rejected{"early 15", Mdy("1", "1", "1994", "15", "x"), msg::kEarly},
                    Rejected{"early 99", Mdy("", "", "", "99", "x"), msg::kEarly},
                    Rejected{"early -1", Mdy("", "", "", "-1", "x"), msg::kEarly}));

struct Accepted {
    const char* what;
    EntryInput input;
    // The values expected in the record, after a short year has been expanded and empty texts have
    // become 0.
    int month, day, year, early;
};

class EntryAccepts : public testing::TestWithParam<Accepted> {};

TEST_P(EntryAccepts, BuildsTheRecordFromTheFields) {
    const auto& c = GetParam();
    const events::EntryCheck check = CheckEntry(c.input, DateOrder::MonthDayYear);
    // The check's message goes into the failure text, so a wrongly refused case tells which rule
    // stopped it.
    ASSERT_TRUE(check.Ok()) << c.what << ": " << check.message;
    EXPECT_EQ(check.record.month, c.month) << c.what;
    EXPECT_EQ(check.record.day, c.day) << c.what;
    EXPECT_EQ(check.record.year, c.year) << c.what;
    EXPECT_EQ(check.record.early, c.early) << c.what;
    // In use, record number, category and priority are left to the caller.
    EXPECT_EQ(check.record.inUse, 0);
    EXPECT_EQ(check.record.recordNumber, 0);
    EXPECT_EQ(check.record.category, 0);
    EXPECT_EQ(check.record.priority, 0);
}

// 91, 94 and 96 gain 1900, while 90 and 100, just outside the two-digit range that is expanded,
// are stored as typed. Text without leading digits reads as 0, which means any, and "3x" reads as
// 3. 29 February passes without a year because some years have it, whatever the early value.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryAccepts,
    testing::Values(
        Accepted{"year 94 is 1994", Mdy("7", "4", "94", "2", "x"), 7, 4, 1994, 2},
        Accepted{"year 91 is 1991", Mdy("7", "4", "91", "", "x"), 7, 4, 1991, 0},
        Accepted{"year 90 stays", Mdy("7", "4", "90", "", "x"), 7, 4, 90, 0},
        Accepted{"year 5 stays", Mdy("7", "4", "5", "", "x"), 7, 4, 5, 0},
        Accepted{"year 100 stays", Mdy("7", "4", "100", "", "x"), 7, 4, 100, 0},
        Accepted{"empty year is any", Mdy("7", "4", "", "", "x"), 7, 4, 0, 0},
        Accepted{"the 15th of every month", Mdy("0", "15", "0", "14", "x"), 0, 15, 0, 14},
        Accepted{"a month with any day", Mdy("2", "", "", "", "x"), 2, 0, 0, 0},
        Accepted{"non-numeric is 0", Mdy("ab", "3x", "", "", "x"), 0, 3, 0, 0},
        Accepted{"28 February", Mdy("2", "28", "2024", "0", "x"), 2, 28, 2024, 0},
        Accepted{"29 February of a leap year", Mdy("2", "29", "2024", "0", "x"), 2, 29, 2024, 0},
        Accepted{"29 February of 96", Mdy("2", "29", "96", "", "x"), 2, 29, 1996, 0},
        Accepted{"29 February of every year", Mdy("2", "29", "", "14", "x"), 2, 29, 0, 14}));

// Only an empty notice is refused: spaces count as text, and 50 characters are shortened to 42
// without a message.
TEST(EntryCheck, ANoticeOfSpacesIsAcceptedAndALongOneIsCutTo42) {
    EXPECT_TRUE(CheckEntry(Mdy("", "", "", "", "   "), DateOrder::MonthDayYear).Ok());
    const std::string long_notice(50, 'n');
    const auto check = CheckEntry(Mdy("", "", "", "", long_notice), DateOrder::MonthDayYear);
    ASSERT_TRUE(check.Ok());
    EXPECT_EQ(check.record.Notice(), std::string(42, 'n'));
}

// The three date texts carry no labels, so their meaning comes from the order alone. "25", "12",
// "94" is 25 December 1994 when the day comes first, and the short year is expanded in the last
// place just as in the month-first cases.
TEST(EntryCheck, EachFieldIsReadAsTheDateOrderPlacesIt) {
    const EntryInput dmy{{"25", "12", "94"}, "3", "Christmas"};
    const auto a = CheckEntry(dmy, DateOrder::DayMonthYear);
    ASSERT_TRUE(a.Ok());
    EXPECT_EQ(a.record.day, 25);
    EXPECT_EQ(a.record.month, 12);
    EXPECT_EQ(a.record.year, 1994);

    const EntryInput ymd{{"2026", "12", "25"}, "", "Christmas"};
    const auto b = CheckEntry(ymd, DateOrder::YearMonthDay);
    ASSERT_TRUE(b.Ok());
    EXPECT_EQ(b.record.year, 2026);
    EXPECT_EQ(b.record.month, 12);
    EXPECT_EQ(b.record.day, 25);

    // The same texts in month-day-year order: month 25 is refused.
    EXPECT_STREQ(CheckEntry(dmy, DateOrder::MonthDayYear).message, msg::kMonth);
}

TEST(EntryLayout, LabelsAndLimitsFollowTheDateOrder) {
    struct Row {
        DateOrder order;
        std::vector<std::string> labels;
        std::vector<int> limits;
    };
    // A limit belongs to the part and not to the position: the 4 characters of the year move to
    // the front in year-month-day order.
    const Row rows[] = {
        {DateOrder::DayMonthYear, {"Day", "Month", "Year"}, {2, 2, 4}},
        {DateOrder::YearMonthDay, {"Year", "Month", "Day"}, {4, 2, 2}},
        {DateOrder::MonthDayYear, {"Month", "Day", "Year"}, {2, 2, 4}},
    };
    for (const Row& row : rows) {
        std::vector<std::string> labels;
        std::vector<int> limits;
        // Labels and limits are gathered in the order in which the parts are laid out, so one
        // comparison checks both the layout and the values of each part.
        for (events::DatePart part : events::DateFieldParts(row.order)) {
            labels.emplace_back(events::DatePartLabel(part));
            limits.push_back(events::DatePartLimit(part));
        }
        EXPECT_EQ(labels, row.labels);
        EXPECT_EQ(limits, row.limits);
    }
}

// The sign has to survive reading, or CheckEntry could not refuse "-1". Reading stops at the first
// character that is no digit, and a number too large for an int becomes the largest int,
// 2147483647, instead of wrapping round to a value that might pass the checks.
TEST(ReadDecimal, LeadingDigitsWithASignElseZero) {
    EXPECT_EQ(events::ReadDecimal(""), 0);
    EXPECT_EQ(events::ReadDecimal("abc"), 0);
    EXPECT_EQ(events::ReadDecimal("12"), 12);
    EXPECT_EQ(events::ReadDecimal(" 7"), 7);
    EXPECT_EQ(events::ReadDecimal("-5"), -5);
    EXPECT_EQ(events::ReadDecimal("12x"), 12);
    EXPECT_EQ(events::ReadDecimal("99999999999999"), 2147483647);
}

// Stored values are adjusted for display: an early value of -2 shows as 0 and 20 as 14, both
// within what CheckEntry accepts. A day or record number of 0 shows as an empty text. The years
// 1988 and 1989 stand on either side of the limit below which the year is left blank.
TEST(EntryTexts, WhatTheEditorShowsForAStoredEvent) {
    EventRecord e;
    e.month = 3;
    e.day = 0;
    e.year = 1988;
    e.early = -2;
    e.recordNumber = 0;
    auto t = events::EntryTextsOf(e, DateOrder::DayMonthYear);
    EXPECT_EQ(t.dateFields, (std::array<std::string, 3>{"", "3", ""}));
    EXPECT_EQ(t.early, "0");
    EXPECT_EQ(t.entryNumber, "");

    // The same record goes on with its month still 3, so the month now appears in the middle field
    // of year-month-day order as it did in day-month-year order.
    e.year = 1989;
    e.day = 9;
    e.early = 20;
    e.recordNumber = 12;
    t = events::EntryTextsOf(e, DateOrder::YearMonthDay);
    EXPECT_EQ(t.dateFields, (std::array<std::string, 3>{"1989", "3", "9"}));
    EXPECT_EQ(t.early, "14");
    EXPECT_EQ(t.entryNumber, "12");
}

// CategoryRow gives a usable row for any number tried here: 0, 11 and -3 lie outside the table's 1
// to 10 and get the row with value 8, radio button 401 and the NOTEPAD icon. CategoryName does not
// fall back in this way; for 0 it gives an empty name.
TEST(Categories, TableRowsAndTheGeneralFallback) {
    EXPECT_EQ(events::CategoryRow(0).value, 8);
    EXPECT_EQ(events::CategoryRow(11).radio, 401);
    EXPECT_STREQ(events::CategoryRow(-3).icon, "NOTEPAD");
    EXPECT_EQ(events::CategoryName(0), "");
    EXPECT_EQ(events::CategoryName(1), "Bill/Expenses");
    EXPECT_EQ(events::CategoryRow(1).defaultPriority, 4);
    EXPECT_EQ(events::CategoryRow(6).radio, 402);
    // Every radio button and every value appears once.
    std::vector<int> radios;
    std::vector<int> values;
    for (const auto& row : events::kCategories) {
        radios.push_back(row.radio);
        values.push_back(row.value);
    }
    // Sorting makes the check independent of the order of the table's rows. Comparing with the
    // full lists then catches a duplicate, a gap and an extra row alike, so a new category means
    // extending both lists.
    std::sort(radios.begin(), radios.end());
    std::sort(values.begin(), values.end());
    EXPECT_EQ(radios, (std::vector<int>{401, 402, 403, 404, 405, 406, 407, 408, 409, 410}));
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

}  // namespace
