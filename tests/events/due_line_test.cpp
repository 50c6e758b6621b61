// The texts of the events list and the event dialog in each date order.
#include "events/due_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using events::DueLine;
using events::DueListHeader;
using events::ShowDateText;

// Takes the day before the month. The casts narrow day and month to 8 bits and the year to 16, so
// a case must stay within those ranges to reach the formatter unchanged; 40, -200 and 32767 all
// do.
EventRecord Event(int day, int month, int year, const char* notice = "Bill") {
    EventRecord e;
    e.inUse = 1;
    e.day = static_cast<std::int8_t>(day);
    e.month = static_cast<std::int8_t>(month);
    e.year = static_cast<std::int16_t>(year);
    e.SetNotice(notice);
    return e;
}

// Each header label stands at the column where its number starts in a line of the same order:
// a line of day 25, month 11 and year 2031 puts "25", "11" and "2031" under D, M and Y.
TEST(DueListHeader, EachLetterStandsOverItsColumnInEveryOrder) {
    for (const DateOrder order :
         {DateOrder::DayMonthYear, DateOrder::YearMonthDay, DateOrder::MonthDayYear}) {
        const std::string header = DueListHeader(order);
        const std::string line = DueLine(Event(25, 11, 2031, "Notice text"), order);
        // Three different numbers, so a part written into another part's column gives a mismatch
        // instead of passing by chance.
        for (const auto& [letter, digits] :
             {std::pair{'D', "25"}, std::pair{'M', "11"}, std::pair{'Y', "2031"}}) {
            // The search is case-sensitive and takes the first hit, which works because "Notice"
            // holds no capital D, M or Y.
            const auto at = header.find(letter);
            // Stops here when a label is missing, since substr with npos as its start would throw.
            ASSERT_NE(at, std::string::npos) << header;
            EXPECT_EQ(line.substr(at, std::string(digits).size()), digits)
                << letter << " in \"" << header << "\" over \"" << line << "\"";
        }
        EXPECT_EQ(header.find("Notice"), line.find("Notice text")) << header;
    }
    // Pins the spacing itself, which the loop leaves open: D at column 3, M at 6, Y at 9 and the
    // notice at 14.
    EXPECT_EQ(DueListHeader(DateOrder::DayMonthYear), "   D  M  Y    Notice");
}

struct LineCase {
    DateOrder order;
    int day, month, year;
    const char* expected;
};

class DueLineCases : public ::testing::TestWithParam<LineCase> {};

// A part that is 0 leaves its columns blank, and the parts after it keep their places: day 5,
// month 7, year 0 gives "5" at column 3, "7" at 6, blanks from 9 on and the notice at 14. In
// year-month-day order the columns are 3, 8 and 11, so a five-digit year fills 3 to 7 and touches
// the month at 8.
TEST_P(DueLineCases, WritesOnlyTheGivenNumbersAtTheirColumns) {
    const LineCase& c = GetParam();
    const std::string line = DueLine(Event(c.day, c.month, c.year), c.order);
    EXPECT_EQ(line, c.expected);
    EXPECT_EQ(line.substr(events::kDueLineNoticeColumn), "Bill");
}

INSTANTIATE_TEST_SUITE_P(
    EveryOrder, DueLineCases,
    ::testing::Values(
        //           0123456789012345
        LineCase{DateOrder::DayMonthYear, 24, 12, 2026, "   24 12 2026 Bill"},
        LineCase{DateOrder::DayMonthYear, 5, 7, 0, "   5  7       Bill"},
        LineCase{DateOrder::DayMonthYear, 0, 0, 1994, "         1994 Bill"},
        LineCase{DateOrder::YearMonthDay, 24, 12, 2026, "   2026 12 24 Bill"},
        LineCase{DateOrder::YearMonthDay, 3, 0, 0, "           3  Bill"},
        LineCase{DateOrder::YearMonthDay, 0, 1, 1850, "   1850 1     Bill"},
        LineCase{DateOrder::MonthDayYear, 24, 12, 2026, "   12 24 2026 Bill"},
        LineCase{DateOrder::MonthDayYear, 15, 0, 0, "      15      Bill"},
        LineCase{DateOrder::MonthDayYear, 0, 0, 0, "              Bill"},
        // Values outside their range (a damaged record) are left out, not written.
        LineCase{DateOrder::MonthDayYear, 40, 13, -1, "              Bill"},
        LineCase{DateOrder::MonthDayYear, -3, -1, -200, "              Bill"},
        // The widest year still ends before the notice (where it meets the month).
        LineCase{DateOrder::DayMonthYear, 31, 12, 32767, "   31 12 32767Bill"},
        LineCase{DateOrder::YearMonthDay, 31, 12, 32767, "   3276712 31 Bill"}));

// The line is 14 columns of date followed by all 42 characters, the most a notice holds, so the
// list line itself cuts nothing off.
TEST(DueLine, KeepsTheWholeNotice) {
    const std::string notice(42, 'x');
    EXPECT_EQ(DueLine(Event(1, 2, 2027, notice.c_str()), DateOrder::MonthDayYear),
              "   2  1  2027 " + notice);
}

// A part that is 0 loses its number but keeps its label, the space after the label and the gap of
// six spaces. With month 3 alone, "Day" is therefore followed by seven spaces, and the text ends
// in "Year" and a space.
TEST(ShowDateText, LabelsEveryPartAndShowsOnlyGivenNumbers) {
    EXPECT_EQ(ShowDateText(Event(24, 12, 2026), DateOrder::DayMonthYear),
              "Day 24      Month 12      Year 2026");
    EXPECT_EQ(ShowDateText(Event(24, 12, 2026), DateOrder::YearMonthDay),
              "Year 2026      Month 12      Day 24");
    EXPECT_EQ(ShowDateText(Event(24, 12, 2026), DateOrder::MonthDayYear),
              "Month 12      Day 24      Year 2026");
    EXPECT_EQ(ShowDateText(Event(0, 3, 0), DateOrder::MonthDayYear),
              "Month 3      Day       Year ");
}

// The limit belongs to this text alone: 1988 is blank and 1989 is written, while DueLine writes
// even 1850.
TEST(ShowDateText, ShowsYearsFrom1989Only) {
    EXPECT_EQ(ShowDateText(Event(1, 1, 1988), DateOrder::DayMonthYear),
              "Day 1      Month 1      Year ");
    EXPECT_EQ(ShowDateText(Event(1, 1, 1989), DateOrder::DayMonthYear),
              "Day 1      Month 1      Year 1989");
}

// The two fields treat negative values differently: record number -1 gives an empty text, but
// early -5 is raised to "0".
TEST(ShowFields, RecordEmptyWhenNegativeAndEarlyNeverBelowZero) {
    EventRecord e = Event(1, 1, 2000);
    e.recordNumber = 17;
    e.early = 14;
    EXPECT_EQ(events::ShowRecordText(e), "17");
    EXPECT_EQ(events::ShowEarlyText(e), "14");
    e.recordNumber = -1;
    e.early = -5;
    EXPECT_EQ(events::ShowRecordText(e), "");
    EXPECT_EQ(events::ShowEarlyText(e), "0");
}

}  // namespace
