/*
 * Builds the text lines that show ticklers and Weekly+ events. The short lines are a padded
 * weekday followed by the record's text; WeeklyListLine instead starts from a blank line of fixed
 * width and lets Put overwrite each column in place. The columns line up only in a fixed-pitch
 * font.
 */
#include "recurring/reminder_lines.h"

#include <algorithm>
#include <array>

#include "common/shared_texts.h"

namespace recurring {
namespace {

using shared_texts::kWeekdayNames;

// Replaces as many characters as it writes, so the line keeps its length and later columns stay
// put. Longer text is cut at `width`; `column` must lie within the line.
void Put(std::string& line, std::size_t column, std::string_view text, std::size_t width) {
    const std::size_t length = std::min(text.size(), width);
    line.replace(column, length, text.substr(0, length));
}

// At least two digits, as "%02d" writes them.
std::string TwoDigits(int value) {
    std::string text = std::to_string(value < 0 ? -value : value);
    if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
    return value < 0 ? "-" + text : text;
}

}  // namespace

std::string_view WeekdayName(int weekday) {
    // A weekday out of range gives an empty name, which the callers here turn into blanks.
    if (weekday < kSunday || weekday > kSaturday) return {};
    return kWeekdayNames[static_cast<std::size_t>(weekday)];
}

std::string PaddedWeekday(int weekday) {
    std::string padded(WeekdayName(weekday));
    padded.resize(kPaddedWeekdayWidth, ' ');
    return padded;
}

std::string TicklerLine(const TicklerRecord& record) {
    return PaddedWeekday(record.weekday).append(record.Text());
}

std::string WeeklyTodayLine(const WeeklyRecord& record) {
    return PaddedWeekday(record.weekday).append(record.Notice());
}

std::string_view WeeklyKindText(const WeeklyRecord& record) {
    return record.Stationary() ? "Stationary" : "Moving";
}

// 7 March 2024 with '/' gives "07/03/2024", "2024/03/07" or "03/07/2024", depending on the order;
// the year is not padded.
std::string WeeklyDateText(CalDate date, DateOrder order, char separator) {
    const std::string year = std::to_string(static_cast<int>(date.year));
    const std::string month = TwoDigits(static_cast<int>(date.month));
    const std::string day = TwoDigits(static_cast<int>(date.day));
    switch (order) {
        case DateOrder::DayMonthYear:
            return day + separator + month + separator + year;
        case DateOrder::YearMonthDay:
            return year + separator + month + separator + day;
        case DateOrder::MonthDayYear:
            break;
    }
    return month + separator + day + separator + year;
}

std::string WeeklyListLine(const WeeklyRecord& record, DateOrder order, char separator) {
    namespace col = weekly_column;
    std::string line(kWeeklyLineWidth, ' ');
    Put(line, col::kWeekday, WeekdayName(record.weekday), col::kNotice - col::kWeekday);
    Put(line, col::kNotice, record.Notice(), kWeeklyNoticeLength);
    // One place less than the distance to the date column, so a blank always separates the two.
    Put(line, col::kType, WeeklyKindText(record), col::kDate - col::kType - 1);
    Put(line, col::kDate, WeeklyDateText(record.date, order, separator), col::kDateWidth);
    if (record.appearsEarly) line[col::kEarly] = 'X';
    return line;
}

}  // namespace recurring
