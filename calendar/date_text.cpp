#include "calendar/date_text.h"

#include <array>
#include <cstdio>

#include "calendar/month_days.h"
#include "calendar/regional.h"
#include "calendar/today.h"

namespace calendar {
namespace {

constexpr std::array<std::string_view, kMonthsPerYear> kMonthNames = {
    "January ", "February ", "March ",     "April ",   "May ",      "June ",
    "July ",    "August ",   "September ", "October ", "November ", "December "};

constexpr std::size_t kTimeTextWidth = 8;
constexpr int kNoon = 12;

std::string TwoDigits(int value) {
    std::array<char, 16> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%02d", value);
    return buffer.data();
}

// The last two digits of the year's four-digit form.
std::string YearDigits(int year) {
    std::array<char, 16> buffer{};
    const int length = std::snprintf(buffer.data(), buffer.size(), "%04d", year);
    return std::string(buffer.data() + length - 2, 2);
}

}  // namespace

std::string_view MonthName(int month) {
    if (!IsMonth(month)) return {};
    return kMonthNames[static_cast<std::size_t>(month - 1)];
}

std::string LongDateText(CalDate date) {
    return std::string(MonthName(date.month)) + std::to_string(date.day) + ", " +
           std::to_string(date.year);
}

}  // namespace calendar

using namespace calendar;

std::string ShortDateText(CalDate date) {
    const RegionalSettings& settings = Regional();
    const std::string sep(1, settings.dateSeparator);
    const std::string day = TwoDigits(date.day);
    const std::string month = TwoDigits(date.month);
    const std::string year = YearDigits(date.year);
    switch (settings.Order()) {
        case DateOrder::DayMonthYear:
            return day + sep + month + sep + year;
        case DateOrder::YearMonthDay:
            return year + sep + month + sep + day;
        case DateOrder::MonthDayYear:
            break;
    }
    return month + sep + day + sep + year;
}

std::string TimeText(ClockTime time) {
    const RegionalSettings& settings = Regional();
    const int hour = time.hour;
    std::string text;
    if (settings.clock24) {
        text = TwoDigits(hour) + TwoDigits(time.minute);
    } else {
        const bool morning = hour < kNoon;
        int shown = morning ? hour : hour - kNoon;
        if (shown == 0) shown = kNoon;
        text = (shown < 10 ? " " : "") + std::to_string(shown) + settings.timeSeparator +
               TwoDigits(time.minute) + (morning ? " AM" : " PM");
    }
    text += "  ";
    if (text.size() > kTimeTextWidth) text.resize(kTimeTextWidth);
    return text;
}

CalDate MonthNameToday(std::string& text) {
    const CalDate today = Today();
    text = MonthName(today.month);
    return today;
}

std::string LongDateToday() {
    return LongDateText(Today());
}
