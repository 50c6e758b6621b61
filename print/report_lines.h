// The printed reports' text lines, column for column: the page heading, section headings, the
// column headers in each date order, and the event, Weekly+, tickler and today's Weekly+ lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/regional.h"
#include "events/event_record.h"

namespace print {

// The printed reports (the rows of the report table).
enum class ReportKind : std::int16_t {
    AllEvents = 1,
    OldEvents = 2,
    TodaysEvents = 3,
    WeeklyEvents = 5,
};

// The column header a report's pages carry.
enum class PageColumns : std::uint8_t { None, Events, Weekly };

// A blank printed line is a single space.
inline constexpr std::string_view kBlankLine = " ";

// The text centred on a line of `width` columns (starting at width / 2 - length / 2), the line
// ending right after the text.
std::string CenteredLine(std::string_view text, int width);
// A report's title as the first line of its pages.
std::string PageHeading(std::string_view title);
std::string SectionHeading(std::string_view text);

// The event column header in the date order, with the regional separator in the date.
std::string EventColumnHeader(DateOrder order, char separator, bool withEarly);
std::string EventLine(const EventRecord& event, DateOrder order, char separator, bool withEarly);

// What a Weekly+ line shows of its record.
struct WeeklyLineFields {
    int month = 0;
    int day = 0;
    int year = 0;
    std::string_view notice;
    int kind = 0;  // 2 stationary, anything else moving
    int movement = 0;
    int location = 0;
    int weekday = 7;
    bool appearsEarly = false;
};
inline constexpr int kStationaryKind = 2;

std::string WeeklyLine(const WeeklyLineFields& record, DateOrder order, char separator);

// Today's report: a tickler's line and a Weekly+ event's line.
std::string TicklerLine(std::string_view text);
std::string TodayWeeklyLine(int weekday, std::string_view notice);

// The column header the print job puts on line 2 of every page of the report: the event header
// with the early column, the Weekly+ header, or a blank line.
std::string PageColumnHeader(PageColumns columns, DateOrder order, char separator);

// "Sunday" .. "Saturday"; empty for any other number.
std::string_view WeekdayName(int weekday);

}  // namespace print
