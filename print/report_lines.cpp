/*
 * Builds the reports' headings and record lines as plain strings in fixed columns; storing and
 * printing them is left to the callers. An event or Weekly+ line starts as a run of spaces that
 * the fields are written over, so a field without text leaves its gap and the later columns stay
 * in place. The column constants and the literal headers describe one layout and have to change
 * together. Nothing is kept between calls: date order and separator come in as arguments.
 */
#include "print/report_lines.h"

#include <algorithm>
#include <array>

#include "common/shared_texts.h"

namespace print {

namespace {

constexpr int kPageHeadingWidth = 81;
constexpr int kSectionHeadingWidth = 80;

// Event lines: the date's three parts, the early column and the notice.
constexpr std::size_t kEventLineWidth = 27;
constexpr std::size_t kEventDateColumn = 9;
// The number stands under the middle of the word Early, which the header starts at column 19; the
// notice follows at 27, under Event.
constexpr std::size_t kEventEarlyColumn = 21;

// Weekly+ lines.
constexpr std::size_t kWeeklyLineWidth = 80;
constexpr std::size_t kWeeklyLineEnd = 77;  // the line ends after column 76
constexpr std::size_t kWeeklyDateColumn = 0;
constexpr std::size_t kWeeklyNoticeColumn = 10;
constexpr std::size_t kWeeklyNoticeWidth = 30;
constexpr std::size_t kWeeklyTypeColumn = 42;
constexpr std::size_t kWeeklyJumpColumn = 54;
constexpr std::size_t kWeeklyWeekdayColumn = 65;
constexpr std::size_t kWeeklyEarlyColumn = 76;

// Nine spaces, so these lines start in the column where an event line has its date.
constexpr std::string_view kIndent = "         ";  // today's ticklers and Weekly+ events
constexpr std::size_t kTodayWeekdayWidth = 11;

using shared_texts::kWeekdayNames;
constexpr std::array<std::string_view, 5> kLocations = {"First Week", "2nd Week", "3rd Week",
                                                        "4th Week", "Last Week"};
constexpr std::array<std::string_view, 4> kMovements = {"1 Week", "2 Weeks", "3 Weeks", "4 Weeks"};

constexpr int kMaxMonth = 12;
constexpr int kMaxDay = 31;
constexpr std::string_view kUnknownPart = "??";

struct HeaderTexts {
    DateOrder order;
    std::string_view withEarly;
    std::string_view withoutEarly;
};
// Each date order needs its row here, because EventColumnHeader writes the separators by index
// into the text it found.
constexpr std::array<HeaderTexts, 3> kEventHeaders = {{
    {DateOrder::DayMonthYear, "         Dy/Mh/Yr  Early   Event",
     "         Dy/Mh/Yr          Event"},
    {DateOrder::YearMonthDay, "         Yr/Mh/Dy  Early   Event",
     "         Yr/Mh/Dy          Event"},
    {DateOrder::MonthDayYear, "         Mh/Dy/Yr  Early   Event",
     "         Mh/Dy/Yr          Event"},
}};
// The two slashes of the header's date, at the date column 9 plus 2 and plus 5, just where PutDate
// puts the separators of the lines below.
constexpr std::size_t kHeaderSeparators[] = {11, 14};

constexpr std::string_view kWeeklyHeader =
    "Date      Notice                          Type        Jump/Move  Weekday  Early";

std::string TwoDigits(int value) {  // value in [0, 99]
    return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

std::string MonthText(int month) {
    return month >= 1 && month <= kMaxMonth ? TwoDigits(month) : std::string(kUnknownPart);
}
// Checks the range only and not the month's length, so day 31 is printed for any month.
std::string DayText(int day) {
    return day >= 1 && day <= kMaxDay ? TwoDigits(day) : std::string(kUnknownPart);
}
// The third and fourth characters of the year's four-digit text.
std::string YearText(int year) {
    if (year <= 0) return std::string(kUnknownPart);
    std::string text = std::to_string(year);
    // Padding makes sure that there are four characters to cut from: 7 becomes 0007 and prints as
    // 07, while 2024 prints as 24.
    if (text.size() < 4) text.insert(0, 4 - text.size(), '0');
    return text.substr(2, 2);
}

// Writes `text` over `line` from `column`, growing the line when it runs past its end.
void Put(std::string& line, std::size_t column, std::string_view text) {
    if (line.size() < column + text.size()) line.resize(column + text.size(), ' ');
    line.replace(column, text.size(), text);
}

// The date's parts at column, column + 3 and column + 6 in the date order, separators between.
void PutDate(std::string& line, std::size_t column, int month, int day, int year, DateOrder order,
             char separator) {
    std::array<std::string, 3> parts;
    switch (order) {
        case DateOrder::DayMonthYear:
            parts = {DayText(day), MonthText(month), YearText(year)};
            break;
        case DateOrder::YearMonthDay:
            parts = {YearText(year), MonthText(month), DayText(day)};
            break;
        case DateOrder::MonthDayYear:
            parts = {MonthText(month), DayText(day), YearText(year)};
            break;
    }
    // Two-character parts three columns apart leave one column between them for the separator.
    // From column 9, 7 March 2024 in day order puts 07 at 9, 03 at 12 and 24 at 15, with
    // separators at 11 and 14.
    for (std::size_t i = 0; i < parts.size(); ++i) Put(line, column + 3 * i, parts[i]);
    Put(line, column + 2, std::string_view(&separator, 1));
    Put(line, column + 5, std::string_view(&separator, 1));
}

// Numbers outside 1 to N give an empty text, which Put writes as nothing, so the column stays
// blank.
template <std::size_t N>
std::string_view Pick(const std::array<std::string_view, N>& names, int oneBased) {
    return oneBased >= 1 && oneBased <= static_cast<int>(N)
               ? names[static_cast<std::size_t>(oneBased - 1)]
               : std::string_view{};
}

}  // namespace

std::string CenteredLine(std::string_view text, int width) {
    // Both halves are rounded down, so widths 80 and 81 give the same start: a 14-character text
    // begins at 40 - 7 = 33 for either. A text too long to centre starts at column 0 and is not
    // cut.
    const int start = std::max(0, width / 2 - static_cast<int>(text.size()) / 2);
    return std::string(static_cast<std::size_t>(start), ' ') + std::string(text);
}

std::string PageHeading(std::string_view title) {
    return CenteredLine(title, kPageHeadingWidth);
}

std::string SectionHeading(std::string_view text) {
    return CenteredLine(text, kSectionHeadingWidth);
}

std::string EventColumnHeader(DateOrder order, char separator, bool withEarly) {
    std::string header;
    for (const HeaderTexts& texts : kEventHeaders) {
        if (texts.order == order) header = withEarly ? texts.withEarly : texts.withoutEarly;
    }
    for (std::size_t column : kHeaderSeparators) header[column] = separator;
    return header;
}

std::string EventLine(const EventRecord& event, DateOrder order, char separator, bool withEarly) {
    std::string line(kEventLineWidth, ' ');
    PutDate(line, kEventDateColumn, event.month, event.day, event.year, order, separator);
    if (withEarly) {
        const std::string early = std::to_string(event.early);
        line.replace(kEventEarlyColumn, early.size(), early);
    }
    // Appended and not put at a column, so a notice of any length is kept whole.
    line += event.Notice();
    return line;
}

std::string WeeklyLine(const WeeklyLineFields& record, DateOrder order, char separator) {
    std::string line(kWeeklyLineWidth, ' ');
    PutDate(line, kWeeklyDateColumn, record.month, record.day, record.year, order, separator);
    // Cut to columns 10 to 39, which keeps a long notice clear of the type at 42.
    Put(line, kWeeklyNoticeColumn, record.notice.substr(0, kWeeklyNoticeWidth));
    const bool stationary = record.kind == kStationaryKind;
    Put(line, kWeeklyTypeColumn, stationary ? "Stationary" : "Moving");
    Put(line, kWeeklyJumpColumn,
        stationary ? Pick(kLocations, record.location) : Pick(kMovements, record.movement));
    Put(line, kWeeklyWeekdayColumn, WeekdayName(record.weekday));
    if (record.appearsEarly) Put(line, kWeeklyEarlyColumn, "X");
    // Ends each line at the same length, whether or not the X was written in column 76.
    line.resize(kWeeklyLineEnd);
    return line;
}

std::string TicklerLine(std::string_view text) {
    return std::string(kIndent) + std::string(text);
}

std::string TodayWeeklyLine(int weekday, std::string_view notice) {
    std::string name(WeekdayName(weekday));
    // Pads the name so that the notice starts at column 9 + 11 = 20 for every weekday, also when
    // the name is empty.
    name.resize(kTodayWeekdayWidth, ' ');
    return std::string(kIndent) + name + std::string(notice);
}

std::string PageColumnHeader(PageColumns columns, DateOrder order, char separator) {
    switch (columns) {
        case PageColumns::Events:
            return EventColumnHeader(order, separator, true);
        case PageColumns::Weekly:
            return std::string(kWeeklyHeader);
        case PageColumns::None:
            break;
    }
    return std::string(kBlankLine);
}

// Counts from 0 for Sunday, unlike the one-based numbers Pick takes; the default weekday 7 of
// WeeklyLineFields therefore prints as blank.
std::string_view WeekdayName(int weekday) {
    return weekday >= 0 && weekday < static_cast<int>(kWeekdayNames.size())
               ? kWeekdayNames[static_cast<std::size_t>(weekday)]
               : std::string_view{};
}

}  // namespace print
