/*
 * Converts between date and time fields and a signed count of milliseconds from 1970-01-01 00:00,
 * in integer arithmetic with no shared state. ToMs builds on DaysFromCivil and adds the time of
 * day; FromMs undoes both and works out the weekday. Parse checks the layout, then the ranges
 * through IsValid, and only then makes the round trip through ToMs and FromMs to fill in the
 * weekday. The virtual clock in clock.cpp runs on these conversions.
 */
#include "platform/system/civil_time.h"

#include <array>
#include <cstddef>

namespace platform::clock::civil {
namespace {

constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;
constexpr int kMonthsPerYear = 12;
constexpr int kHoursPerDay = 24;
constexpr int kMinutesPerHour = 60;
constexpr int kSecondsPerMinute = 60;
constexpr std::int64_t kMsPerMinute = 60'000;
constexpr std::int64_t kMsPerHour = 3'600'000;
constexpr int kWeekdayOfDayZero = 4;  // 1970-01-01 was a Thursday
constexpr int kDaysPerWeek = 7;

constexpr std::array<int, kMonthsPerYear> kMonthDays = {31, 28, 31, 30, 31, 30,
                                                        31, 31, 30, 31, 30, 31};

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` must be 1 to 12, since it indexes the table; IsValid tests it before calling here.
int DaysInMonth(int year, int month) {
    return month == 2 && IsLeap(year) ? 29 : kMonthDays[static_cast<std::size_t>(month - 1)];
}

// Reads exactly `width` digits at `pos`.
std::optional<int> Digits(std::string_view text, std::size_t pos, std::size_t width) {
    if (text.size() < pos + width) return std::nullopt;
    int value = 0;
    for (std::size_t i = pos; i < pos + width; ++i) {
        // Signs and spaces are refused along with letters, so "+5" is no two-digit number.
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool At(std::string_view text, std::size_t pos, char c) {
    return pos < text.size() && text[pos] == c;
}

}  // namespace

// The weekday is not checked, and a leap second (second 60) is refused.
bool IsValid(const LocalTime& t) {
    return t.year >= kFirstYear && t.year <= kLastYear && t.month >= 1 &&
           t.month <= kMonthsPerYear && t.day >= 1 && t.day <= DaysInMonth(t.year, t.month) &&
           t.hour >= 0 && t.hour < kHoursPerDay && t.minute >= 0 && t.minute < kMinutesPerHour &&
           t.second >= 0 && t.second < kSecondsPerMinute && t.millisecond >= 0 &&
           t.millisecond < kMsPerSecond;
}

// Howard Hinnant's days_from_civil: eras of 400 years, March-based years.
std::int64_t DaysFromCivil(int year, int month, int day) {
    // January and February count with the year before, which puts the leap day at the end of the
    // counted year.
    const int y = month <= 2 ? year - 1 : year;
    // Division truncates toward zero, so a negative year is shifted first to round down: -1
    // belongs to era -1, not 0.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;  // [0, 399]
    const int dayOfYear =
        (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;  // [0, 365]
    const int dayOfEra =
        yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;  // [0, 146096]
    // 400 years hold 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For the
    // latter: era 4, day 135080, and 584388 + 135080 - 719468 = 0.
    return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

std::int64_t ToMs(const LocalTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * kMsPerDay + t.hour * kMsPerHour +
           t.minute * kMsPerMinute + t.second * kMsPerSecond + t.millisecond;
}

LocalTime FromMs(std::int64_t ms) {
    std::int64_t days = ms / kMsPerDay;
    std::int64_t rest = ms % kMsPerDay;
    // Times before 1970 borrow a day so that `rest` is never negative: -1 ms becomes day -1 with
    // 86399999 ms, or 1969-12-31 23:59:59.999.
    if (rest < 0) rest += kMsPerDay, --days;
    // civil_from_days, the inverse of DaysFromCivil.
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;  // [0, 146096]
    // Takes out the leap days before dividing by 365. On the era's last day, 146096 - 100 + 4 - 1
    // = 145999, which gives year 399 rather than 400.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;  // [0, 399]
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula of DaysFromCivil: day 30 gives 0 (March 31), day 31 gives 1 (April
    // 1).
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;  // [0, 11], March first
    LocalTime t;
    t.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yearOfEra + era * 400 + (t.month <= 2 ? 1 : 0));
    t.hour = static_cast<int>(rest / kMsPerHour);
    t.minute = static_cast<int>(rest % kMsPerHour / kMsPerMinute);
    t.second = static_cast<int>(rest % kMsPerMinute / kMsPerSecond);
    t.millisecond = static_cast<int>(rest % kMsPerSecond);
    std::int64_t weekday = (days + kWeekdayOfDayZero) % kDaysPerWeek;
    // The remainder can be negative before 1970: day -5 gives -1, which becomes 6, a Saturday.
    if (weekday < 0) weekday += kDaysPerWeek;
    t.weekday = static_cast<int>(weekday);
    return t;
}

std::optional<LocalTime> Parse(std::string_view text) {
    // YYYY-MM-DD HH:MM, then optionally :SS
    constexpr std::size_t kShortLength = 16;
    constexpr std::size_t kLongLength = 19;
    // With the length fixed first, trailing text is refused and the positions below hold.
    if (text.size() != kShortLength && text.size() != kLongLength) return std::nullopt;
    if (!At(text, 4, '-') || !At(text, 7, '-') || !At(text, 10, ' ') || !At(text, 13, ':')) {
        return std::nullopt;
    }
    if (text.size() == kLongLength && !At(text, 16, ':')) return std::nullopt;
    const auto year = Digits(text, 0, 4);
    const auto month = Digits(text, 5, 2);
    const auto day = Digits(text, 8, 2);
    const auto hour = Digits(text, 11, 2);
    const auto minute = Digits(text, 14, 2);
    const auto second = text.size() == kLongLength ? Digits(text, 17, 2) : std::optional<int>(0);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    // The values follow the field order of LocalTime; the last two are the millisecond and a
    // weekday filled in below.
    LocalTime t{*year, *month, *day, *hour, *minute, *second, 0, 0};
    // Catches dates with the right digits that do not exist, such as 2023-02-29, before ToMs,
    // which needs a valid time.
    if (!IsValid(t)) return std::nullopt;
    t.weekday = FromMs(ToMs(t)).weekday;
    return t;
}

}  // namespace platform::clock::civil
