// The report lines column for column: headings, column headers in each date order, event and
// Weekly+ lines, and today's tickler and Weekly+ lines.
#include "print/report_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using print::PageColumns;

EventRecord Event(int month, int day, int year, int early, const char* notice) {
    EventRecord e;
    e.inUse = 1;
    e.month = static_cast<std::int8_t>(month);
    e.day = static_cast<std::int8_t>(day);
    e.year = static_cast<std::int16_t>(year);
    e.early = static_cast<std::int8_t>(early);
    e.SetNotice(notice);
    return e;
}

TEST(ReportLines, HeadingsAreCentredAndEndAfterTheText) {
    // 40 - 10 / 2 = 35 spaces before "All Events"; a section heading is built alike.
    EXPECT_EQ(print::PageHeading("All Events"), std::string(35, ' ') + "All Events");
    EXPECT_EQ(print::PageHeading("Today's Events"), std::string(33, ' ') + "Today's Events");
    EXPECT_EQ(print::SectionHeading("Tickler Events For Wednesday"),
              std::string(26, ' ') + "Tickler Events For Wednesday");
}

TEST(ReportLines, EventColumnHeadersFollowTheDateOrderAndSeparator) {
    struct Case {
        DateOrder order{};
        char separator{};
        bool early{};
        const char* header{};
    };
    const Case cases[] = {
        {DateOrder::DayMonthYear, '.', true, "         Dy.Mh.Yr  Early   Event"},
        {DateOrder::DayMonthYear, '/', false, "         Dy/Mh/Yr          Event"},
        {DateOrder::YearMonthDay, '-', true, "         Yr-Mh-Dy  Early   Event"},
        {DateOrder::MonthDayYear, '/', true, "         Mh/Dy/Yr  Early   Event"},
        {DateOrder::MonthDayYear, '/', false, "         Mh/Dy/Yr          Event"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(print::EventColumnHeader(c.order, c.separator, c.early), c.header);
    }
    EXPECT_EQ(print::PageColumnHeader(PageColumns::Events, DateOrder::DayMonthYear, '.'),
              "         Dy.Mh.Yr  Early   Event");
    EXPECT_EQ(print::PageColumnHeader(PageColumns::None, DateOrder::DayMonthYear, '.'), " ");
}

TEST(ReportLines, EventLinesPutEachPartInItsColumn) {
    struct Case {
        EventRecord event;
        DateOrder order{};
        char separator{};
        bool early{};
        const char* line{};
    };
    const Case cases[] = {
        {Event(3, 7, 2024, 5, "Dentist"), DateOrder::MonthDayYear, '/', true,
         "         03/07/24    5     Dentist"},
        {Event(12, 25, 1999, 14, "Gifts"), DateOrder::DayMonthYear, '.', true,
         "         25.12.99    14    Gifts"},
        {Event(1, 2, 2005, 0, "Tax"), DateOrder::YearMonthDay, '-', false,
         "         05-01-02          Tax"},
        // Month 0, day 0 and year 0 ("any") print as "??".
        {Event(0, 15, 2024, 0, "Rent"), DateOrder::MonthDayYear, '/', true,
         "         ?\?/15/24    0     Rent"},
        {Event(6, 0, 0, 1, "Any"), DateOrder::DayMonthYear, '/', true,
         "         ?\?/06/?\?    1     Any"},
        {Event(13, 32, -1, 0, ""), DateOrder::MonthDayYear, '/', false,
         R"(         ??/??/??          )"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(print::EventLine(c.event, c.order, c.separator, c.early), c.line);
    }
    // The notice starts at column 27 whatever its length.
    const std::string full = print::EventLine(Event(1, 1, 2024, 0, std::string(42, 'n').c_str()),
                                              DateOrder::MonthDayYear, '/', true);
    EXPECT_EQ(full.size(), 27u + 42u);
}

TEST(ReportLines, WeeklyLinesAndTheirHeader) {
    print::WeeklyLineFields moving;
    moving.month = 4;
    moving.day = 9;
    moving.year = 2024;
    moving.notice = "Team meeting";
    moving.kind = 1;
    moving.movement = 3;
    moving.weekday = 2;
    moving.appearsEarly = true;
    const std::string line = print::WeeklyLine(moving, DateOrder::MonthDayYear, '/');
    EXPECT_EQ(line,
              "04/09/24  Team meeting                    Moving      3 Weeks    Tuesday    X");
    EXPECT_EQ(line.size(), 77u);
    EXPECT_EQ(line.substr(42, 6), "Moving");
    EXPECT_EQ(line.substr(54, 7), "3 Weeks");

    print::WeeklyLineFields stationary = moving;
    stationary.kind = 2;
    stationary.location = 5;
    stationary.weekday = 9;  // out of range: no weekday
    stationary.appearsEarly = false;
    stationary.notice = "A notice of exactly thirty ch.and more";
    const std::string last = print::WeeklyLine(stationary, DateOrder::DayMonthYear, '.');
    EXPECT_EQ(last.substr(0, 8), "09.04.24");
    EXPECT_EQ(last.substr(10, 32), "A notice of exactly thirty ch.  ");
    EXPECT_EQ(last.substr(42, 10), "Stationary");
    EXPECT_EQ(last.substr(54, 9), "Last Week");
    EXPECT_EQ(last.substr(63), std::string(14, ' '));

    stationary.location = 6;  // no such location
    EXPECT_EQ(print::WeeklyLine(stationary, DateOrder::DayMonthYear, '.').substr(54, 10),
              std::string(10, ' '));
    EXPECT_EQ(print::PageColumnHeader(PageColumns::Weekly, DateOrder::DayMonthYear, '.'),
              "Date      Notice                          Type        Jump/Move  Weekday  Early");
}

TEST(ReportLines, TodaysTicklerAndWeeklyLines) {
    EXPECT_EQ(print::TicklerLine("Water the plants"), "         Water the plants");
    EXPECT_EQ(print::TodayWeeklyLine(3, "Choir"), "         Wednesday  Choir");
    EXPECT_EQ(print::TodayWeeklyLine(0, "Mass"), "         Sunday     Mass");
    EXPECT_EQ(print::TodayWeeklyLine(7, "Odd"), "                    Odd");
}

}  // namespace
