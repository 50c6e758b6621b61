// The event list's header and lines, laid out by the date order.
#include "events/list_line.h"

#include <algorithm>

#include "calendar/month_days.h"
#include "events/entry_rules.h"

namespace events {

namespace {

struct Columns {
    std::size_t day;
    std::size_t month;
    std::size_t year;
};
constexpr std::size_t kEarlyColumn = 17;
constexpr int kLongestMonth = 31;

// Where a line's numbers go in each date order; the header's letters stand at the same columns.
constexpr Columns LineColumns(DateOrder order) {
    // Day and month have two columns, the year four, with a blank after each. Day first gives 6-7,
    // 9-10 and 12-15; year first gives 6-9, 11-12 and 14-15. Both leave column 16 blank before the
    // early notice at 17.
    switch (order) {
        case DateOrder::DayMonthYear:
            return {6, 9, 12};
        case DateOrder::YearMonthDay:
            return {14, 11, 6};
        case DateOrder::MonthDayYear:
        default:
            return {9, 6, 12};
    }
}

// Writes `text` from `column` on, widening the line with spaces when it is too short.
void PutAt(std::string& line, std::size_t column, std::string_view text) {
    if (line.size() < column + text.size()) line.resize(column + text.size(), ' ');
    std::copy(text.begin(), text.end(), line.begin() + static_cast<std::ptrdiff_t>(column));
}

}  // namespace

std::string EventListHeader(DateOrder order) {
    std::string header;
    const Columns at = LineColumns(order);
    PutAt(header, 0, "Rec");
    PutAt(header, at.day, "D");
    PutAt(header, at.month, "M");
    PutAt(header, at.year, "Y");
    PutAt(header, kEarlyColumn, "E");
    PutAt(header, kListNoticeColumn, "Notice");
    return header;
}

std::string EventListLine(const EventRecord& record, std::int32_t position, DateOrder order) {
    std::string line(kListNoticeColumn, ' ');
    const Columns at = LineColumns(order);
    // The position must stand at the very start, because RecordNumberOfLine reads it back from
    // there when a line is chosen.
    PutAt(line, 0, std::to_string(position));
    // A month, day or year outside its range leaves its columns blank, which is how "any" appears
    // in the list.
    if (calendar::IsMonth(record.month)) PutAt(line, at.month, std::to_string(record.month));
    if (record.day >= 1 && record.day <= kLongestMonth)
        PutAt(line, at.day, std::to_string(record.day));
    if (record.year >= 1) PutAt(line, at.year, std::to_string(record.year));
    PutAt(line, kEarlyColumn, std::to_string(record.early));
    // The notice has to start at column 21; even the longest early value, -128, ends at column 20.
    line.resize(kListNoticeColumn, ' ');
    line += record.Notice();
    return line;
}

std::int32_t RecordNumberOfLine(std::string_view line) {
    std::int64_t value = 0;
    std::size_t i = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        value = value * 10 + (line[i] - '0');
        // Checking after each digit keeps the 64-bit value from overflowing however long the
        // number is. "2147483648" gives -1, while "12" followed by blanks gives 12.
        if (value > INT32_MAX) return -1;
    }
    return i == 0 ? -1 : static_cast<std::int32_t>(value);
}

bool SearchKeeps(const EventRecord& record, int kind, std::string_view value) {
    // The stored numbers are compared exactly, so an event for any month, stored as 0, is not kept
    // by a search for month 5. A kind not handled below, such as kSearchCancelled, keeps nothing.
    const int wanted = ReadDecimal(value);
    switch (kind) {
        case kSearchAll:
            return true;
        case kSearchByMonth:
            return record.month == wanted;
        case kSearchByDay:
            return record.day == wanted;
        case kSearchByYear:
            return record.year == wanted;
        default:
            return false;
    }
}

}  // namespace events
