// The event list's header and lines in each date order, the record number read back from a line,
// and what a search keeps.
#include "events/list_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// Builds an in-use event. Month, day and early are narrowed to 8 bits and year to 16, so test
// values must fit; 13 and 40 do, although they are not valid dates.
EventRecord Event(const char* notice, int month, int day, int year, int early) {
    EventRecord e;
    e.SetNotice(notice);
    e.inUse = 1;
    e.month = static_cast<std::int8_t>(month);
    e.day = static_cast<std::int8_t>(day);
    e.year = static_cast<std::int16_t>(year);
    e.early = static_cast<std::int8_t>(early);
    return e;
}

// The year is 0, so its four columns from 12 stay blank while the early notice keeps its place at
// 17 and the text starts at 21.
TEST(ListLine, ChristmasInDayMonthYearOrder) {
    const std::string line =
        events::EventListLine(Event("Christmas", 12, 25, 0, 3), 12, DateOrder::DayMonthYear);
    EXPECT_EQ(line.substr(0, 2), "12");
    EXPECT_EQ(line.substr(2, 4), "    ");
    EXPECT_EQ(line.substr(6, 2), "25");
    EXPECT_EQ(line.substr(9, 2), "12");
    EXPECT_EQ(line.substr(12, 4), "    ");
    EXPECT_EQ(line.substr(17, 1), "3");
    EXPECT_EQ(line.substr(21), "Christmas");
}

// position is the number shown at the start of the line; it is passed separately and not taken
// from the event's recordNumber.
struct LineCase {
    DateOrder order;
    EventRecord event;
    std::int32_t position;
    const char* line;
};

class ListLines : public testing::TestWithParam<LineCase> {};

TEST_P(ListLines, ColumnsFollowTheDateOrder) {
    const auto& c = GetParam();
    EXPECT_EQ(events::EventListLine(c.event, c.position, c.order), c.line);
}

// The first three cases print one event in each order. Day and month take two columns and the year
// four, so only the date part moves: the day starts at 6, 14 or 9, while early stays at 17 and the
// notice at 21.
INSTANTIATE_TEST_SUITE_P(
    Orders, ListLines,
    testing::Values(
        //                                                              0123456789012345678901
        LineCase{DateOrder::DayMonthYear, Event("Tax", 4, 30, 2026, 14), 7,
                 "7     30 4  2026 14  Tax"},
        LineCase{DateOrder::YearMonthDay, Event("Tax", 4, 30, 2026, 14), 7,
                 "7     2026 4  30 14  Tax"},
        LineCase{DateOrder::MonthDayYear, Event("Tax", 4, 30, 2026, 14), 7,
                 "7     4  30 2026 14  Tax"},
        // Any day, month and year leave their columns blank; the early notice is always written.
        LineCase{DateOrder::MonthDayYear, Event("Daily", 0, 0, 0, 0), 9999,
                 "9999             0   Daily"},
        LineCase{DateOrder::YearMonthDay, Event("", 0, 5, -1, 0), 3, "3             5  0   "},
        // Out-of-range values from disk are left out.
        LineCase{DateOrder::DayMonthYear, Event("Odd", 13, 40, 0, 2), 1,
                 "1                2   Odd"}));

// Each header label stands at the column where its field starts in a line of the same order.
TEST(ListHeader, EachLabelStandsOverItsColumnInEveryOrder) {
    for (const DateOrder order :
         {DateOrder::DayMonthYear, DateOrder::YearMonthDay, DateOrder::MonthDayYear}) {
        const std::string header = events::EventListHeader(order);
        // Each field has a different value and fills its column, so a label over the wrong field
        // cannot match by chance.
        const std::string line =
            events::EventListLine(Event("Notice text", 11, 25, 2031, 14), 987, order);
        for (const auto& [label, field] :
             {std::pair{"Rec", "987"}, std::pair{"D", "25"}, std::pair{"M", "11"},
              std::pair{"Y", "2031"}, std::pair{"E", "14"}, std::pair{"Notice", "Notice text"}}) {
            // Searching with a leading space finds the label as the start of a word, and + 1 steps
            // over that space. A label that is not found gives npos + 1, which wraps to 0, where
            // the line holds 987 and the comparison fails.
            const auto at = header.find(std::string(" ") + label) + 1;
            // Rec opens the header with no space before it, so its column is set directly.
            const std::size_t column = std::string(label) == "Rec" ? 0 : at;
            EXPECT_EQ(line.substr(column, std::string(field).size()), field)
                << label << " in \"" << header << "\" over \"" << line << "\"";
        }
    }
    EXPECT_EQ(events::EventListHeader(DateOrder::DayMonthYear), "Rec   D  M  Y    E   Notice");
}

TEST(ListLine, TheRecordNumberIsReadBackAlsoAbove9999) {
    const auto line = [](std::int32_t n) {
        return events::EventListLine(Event("x", 1, 1, 0, 0), n, DateOrder::DayMonthYear);
    };
    EXPECT_EQ(events::RecordNumberOfLine(line(1)), 1);
    EXPECT_EQ(events::RecordNumberOfLine(line(9999)), 9999);
    // Five digits still leave a blank before the date at column 6, so the number can be told apart
    // from the day.
    EXPECT_EQ(events::RecordNumberOfLine(line(10000)), 10000);
    EXPECT_EQ(events::RecordNumberOfLine(""), -1);
    // The number must start in column 0; leading blanks give -1, just as an empty line does.
    EXPECT_EQ(events::RecordNumberOfLine("   1"), -1);
}

TEST(SearchKeeps, ByDayMonthAndYear) {
    const EventRecord fifth = Event("fifth of May", 5, 5, 2026, 0);
    // Zero month and year mean any, so this event falls on the 5th of every month.
    const EventRecord everyFifth = Event("every 5th", 0, 5, 0, 0);
    const EventRecord mayAnyDay = Event("May", 5, 0, 0, 0);
    using events::SearchKeeps;
    EXPECT_TRUE(SearchKeeps(fifth, events::kSearchByDay, "5"));
    // Only the chosen field is compared: the stored day is 5, and the zero month and year play no
    // part.
    EXPECT_TRUE(SearchKeeps(everyFifth, events::kSearchByDay, "5"));
    // A stored 0 is not a wildcard here: an event for any day in May is not found by searching for
    // day 5.
    EXPECT_FALSE(SearchKeeps(mayAnyDay, events::kSearchByDay, "5"));
    EXPECT_TRUE(SearchKeeps(mayAnyDay, events::kSearchByMonth, "5"));
    EXPECT_FALSE(SearchKeeps(fifth, events::kSearchByMonth, "13"));
    EXPECT_TRUE(SearchKeeps(fifth, events::kSearchByYear, "2026"));
    EXPECT_FALSE(SearchKeeps(everyFifth, events::kSearchByYear, "2026"));
    // A stored 0 (any) matches only a typed 0.
    EXPECT_TRUE(SearchKeeps(everyFifth, events::kSearchByYear, "0"));
    EXPECT_FALSE(SearchKeeps(everyFifth, events::kSearchByMonth, "1"));
    // This kind keeps the event even with empty search text.
    EXPECT_TRUE(SearchKeeps(everyFifth, events::kSearchAll, ""));
    // A cancelled search keeps nothing, even though 5 matches this event's day and month.
    EXPECT_FALSE(SearchKeeps(fifth, events::kSearchCancelled, "5"));
}

}  // namespace
