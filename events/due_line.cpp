#include "events/due_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <span>
#include <string_view>

namespace events {
namespace {

constexpr std::string_view kNoticeLabel = "Notice";
constexpr int kLastMonth = 12;
constexpr int kLastDay = 31;

// Zero-based offsets into the blank run.
struct Columns {
    std::size_t day;
    std::size_t month;
    std::size_t year;
};

// Where a line's numbers start, by date order; the header's letters stand at the same columns.
constexpr Columns kLineColumns[] = {
    {6, 3, 9},   // month-day-year
    {3, 6, 9},   // day-month-year
    {11, 8, 3},  // year-month-day
};

constexpr std::size_t IndexOf(DateOrder order) {
    switch (order) {
        case DateOrder::DayMonthYear:
            return 1;
        case DateOrder::YearMonthDay:
            return 2;
        case DateOrder::MonthDayYear:
            break;
    }
    // Month-day-year also serves any value outside the enumeration, so the index stays within the
    // table.
    return 0;
}

// A day that fails this leaves its column blank, so a printed day takes two characters at most and
// cannot run into its neighbour.
bool DayGiven(int day) {
    return day >= 1 && day <= kLastDay;
}
bool MonthGiven(int month) {
    return month >= 1 && month <= kLastMonth;
}
bool YearGiven(int year) {
    return year >= 1;
}

// Room for the widest number written from the last date column.
constexpr std::size_t kNumberRoom = std::numeric_limits<int>::digits10 + 2;

// Writes `value` left-aligned from `column` over the blanks of `line`, which has room for any
// number from any date column.
void PutNumber(std::span<char> line, std::size_t column, int value) {
    std::to_chars(line.data() + column, line.data() + line.size(), value);
}

// The dialog's date: the three parts in the date order, each label kept and its number shown
// only when given.
struct DatePart {
    std::string_view label;
    int value;
    bool shown;
};

}  // namespace

std::string DueListHeader(DateOrder order) {
    std::string header(kDueLineNoticeColumn, ' ');
    const Columns& c = kLineColumns[IndexOf(order)];
    header[c.day] = 'D';
    header[c.month] = 'M';
    header[c.year] = 'Y';
    header += kNoticeLabel;
    return header;
}

std::size_t WriteDueLine(const EventRecord& event, DateOrder order,
                         std::span<char, kDueLineLongest + 1> out) {
    std::array<char, kDueLineNoticeColumn + kNumberRoom> dates{};
    dates.fill(' ');
    const Columns& c = kLineColumns[IndexOf(order)];
    if (DayGiven(event.day)) PutNumber(dates, c.day, event.day);
    if (MonthGiven(event.month)) PutNumber(dates, c.month, event.month);
    if (YearGiven(event.year)) PutNumber(dates, c.year, event.year);
    // Only the date columns are kept: a year of five digits stays inside them.
    std::copy_n(dates.begin(), kDueLineNoticeColumn, out.begin());
    const std::string_view notice = event.Notice();
    std::copy(notice.begin(), notice.end(), out.begin() + kDueLineNoticeColumn);
    const std::size_t length = kDueLineNoticeColumn + notice.size();
    out[length] = '\0';
    return length;
}

std::string DueLine(const EventRecord& event, DateOrder order) {
    std::array<char, kDueLineLongest + 1> line{};
    return {line.data(), WriteDueLine(event, order, line)};
}

// Looser than the list line on day and month, where any positive number is shown, but stricter on
// the year: 1988 leaves the bare label "Year ".
std::string ShowDateText(const EventRecord& event, DateOrder order) {
    const DatePart day{"Day ", event.day, event.day > 0};
    const DatePart month{"Month ", event.month, event.month > 0};
    const DatePart year{"Year ", event.year, event.year >= kFirstShownYear};
    std::array<DatePart, 3> parts{month, day, year};
    if (order == DateOrder::DayMonthYear) parts = {day, month, year};
    if (order == DateOrder::YearMonthDay) parts = {year, month, day};
    constexpr std::string_view kGap = "      ";
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) text += kGap;
        text += parts[i].label;
        if (parts[i].shown) text += std::to_string(parts[i].value);
    }
    return text;
}

// Record 0 is shown as "0"; only a negative number gives an empty text.
std::string ShowRecordText(const EventRecord& event) {
    return event.recordNumber < 0 ? std::string() : std::to_string(event.recordNumber);
}

std::string ShowEarlyText(const EventRecord& event) {
    return std::to_string(event.early < 0 ? 0 : event.early);
}

}  // namespace events
