/*
 * Turns dates and clock times into display text. The long form has a fixed English layout built on
 * the month name table, while the short date and the time ask the regional settings for order,
 * separators and clock type on each call. The two functions for today read the current date and
 * pass it to the same helpers. Nothing is kept between calls.
 */
#include "calendar/date_text.h"

#include <array>
#include <cstdio>

#include "calendar/month_days.h"
#include "calendar/regional.h"
#include "calendar/today.h"

namespace calendar {
namespace {

// The trailing space is part of each name, and LongDateText relies on it to part the month from
// the day.
constexpr std::array<std::string_view, kMonthsPerYear> kMonthNames = {
    "January ", "February ", "March ",     "April ",   "May ",      "June ",
    "July ",    "August ",   "September ", "October ", "November ", "December "};

constexpr std::size_t kTimeTextWidth = 8;
constexpr int kNoon = 12;

// The last two digits of the year's four-digit form.
std::string YearDigits(int year) {
    // At least four characters are written, so stepping back two stays inside the text: 1993 gives
    // "93" and 7 gives "07".
    std::array<char, 16> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), "%04d", year);
    return {buffer.data() + length - 2, 2};
}

}  // namespace

std::string_view MonthName(int month) {
    if (!IsMonth(month)) return {};
    return kMonthNames[static_cast<std::size_t>(month - 1)];
}

std::string LongDateText(CalDate date) {
    const std::string_view month = MonthName(date.month);
    std::array<char, 64> buffer{};
    // The view's length is passed as the precision, so no terminating null is needed. A month
    // outside 1 to 12 leaves just day and year.
    std::snprintf(buffer.data(), buffer.size(), "%.*s%d, %d", static_cast<int>(month.size()),
                  month.data(), int{date.day}, int{date.year});
    return buffer.data();
}

}  // namespace calendar

using namespace calendar;

std::string ShortDateText(CalDate date) {
    const RegionalSettings& settings = Regional();
    const char sep = settings.dateSeparator;
    const std::string year = YearDigits(date.year);
    int first = date.month;
    int second = date.day;
    std::array<char, 32> buffer{};
    // With "/" as separator, 21 December 2026 becomes 21/12/26, 26/12/21 or 12/21/26. Year-first
    // returns by itself; the other two share the final format.
    switch (settings.Order()) {
        case DateOrder::DayMonthYear:
            first = date.day;
            second = date.month;
            break;
        case DateOrder::YearMonthDay:
            std::snprintf(buffer.data(), buffer.size(), "%s%c%02d%c%02d", year.c_str(), sep,
                          int{date.month}, sep, int{date.day});
            return buffer.data();
        case DateOrder::MonthDayYear:
            break;
    }
    std::snprintf(buffer.data(), buffer.size(), "%02d%c%02d%c%s", first, sep, second, sep,
                  year.c_str());
    return buffer.data();
}

std::string TimeText(ClockTime time) {
    const RegionalSettings& settings = Regional();
    const int hour = time.hour;
    std::array<char, 32> buffer{};
    if (settings.clock24) {
        std::snprintf(buffer.data(), buffer.size(), "%02d%02d  ", hour, int{time.minute});
    } else {
        const bool morning = hour < kNoon;
        // Hour 0 shows as 12 AM, 12 as 12 PM and 15 as 3 PM.
        int shown = morning ? hour : hour - kNoon;
        if (shown == 0) shown = kNoon;
        std::snprintf(buffer.data(), buffer.size(), "%s%d%c%02d %s  ", shown < 10 ? " " : "", shown,
                      settings.timeSeparator, int{time.minute}, morning ? "AM" : "PM");
    }
    std::string text = buffer.data();
    // The 12-hour text is ten characters long, and the cut drops its two trailing spaces. The
    // 24-hour text has six and stays whole.
    if (text.size() > kTimeTextWidth) text.resize(kTimeTextWidth);
    return text;
}

CalDate MonthNameToday(std::string& text) {
    // The clock is read once, so name and returned date agree even around midnight.
    const CalDate today = Today();
    text = MonthName(today.month);
    return today;
}

std::string LongDateToday() {
    return LongDateText(Today());
}
