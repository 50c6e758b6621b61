/*
 * Converts local wall-clock stamps to UTC seconds and describes the zone's offset changes for
 * iCalendar. The LocalZone constructor does the slow part: it probes the C library week by week,
 * bisects each change to the second and fills two lists in step, one for converting and one for
 * output. UtcSeconds then works from the first list alone and asks the library nothing. Both sides
 * count wall seconds, a local time taken as if it were UTC, so an offset is a plain difference.
 */
#include "tools/log/local_time.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <unordered_map>

#include "calendar/day_number.h"
#include "calendar/elapsed.h"

namespace vlog {
namespace {

using calendar::kSecondsPerDay;
using calendar::kSecondsPerHour;
using calendar::kSecondsPerMinute;

constexpr int kTmYearBase = 1900;
constexpr int kMinutesPerHour = 60;

// Subtracting this makes day counts start at 1970-01-01, whatever day DayNumber counts from.
std::int32_t EpochDay() {
    static const std::int32_t epoch = DayNumber(CalDate{calendar::kEpochYear, 1, 1});
    return epoch;
}

// The civil date of a count of days since 1970-01-01 (proleptic Gregorian).
CalDate CivilDate(std::int64_t days) {
    constexpr std::int64_t kEraDays = 146097;
    constexpr std::int64_t kShift = 719468;  // 0000-03-01 to 1970-01-01
    days += kShift;
    // Integer division rounds toward zero, so a negative count is moved down first: -1 gives era
    // -1 and day 146096 of it, not era 0.
    const std::int64_t era = (days >= 0 ? days : days - kEraDays + 1) / kEraDays;
    const std::int64_t dayOfEra = days - era * kEraDays;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Years here begin in March, which puts a leap day last, and five months from March span 153
    // days. For a count of 0, dayOfYear is 306 and shifted is 10, which gives 1 January 1970.
    const std::int64_t shifted = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    const std::int64_t month = shifted < 10 ? shifted + 3 : shifted - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return CalDate{static_cast<std::int16_t>(year), static_cast<std::int8_t>(day),
                   static_cast<std::int8_t>(month)};
}

std::tm LocalTm(std::int64_t seconds) {
    const auto t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // localtime hands out a shared buffer that its next call may overwrite, so the result is
    // copied; a null result leaves every field zero.
    if (const std::tm* converted = std::localtime(&t)) local = *converted;
    return local;
}

// The local wall time of `tm` counted as if it were UTC.
std::int64_t TmWallSeconds(const std::tm& local) {
    const CalDate date{static_cast<std::int16_t>(local.tm_year + kTmYearBase),
                       static_cast<std::int8_t>(local.tm_mday),
                       static_cast<std::int8_t>(local.tm_mon + 1)};
    return std::int64_t{DayNumber(date) - EpochDay()} * kSecondsPerDay +
           std::int64_t{local.tm_hour} * kSecondsPerHour +
           std::int64_t{local.tm_min} * kSecondsPerMinute + local.tm_sec;
}

// Wall clock minus UTC, so a zone one hour ahead of UTC gives 3600.
int OffsetAt(std::int64_t seconds) {
    return static_cast<int>(TmWallSeconds(LocalTm(seconds)) - seconds);
}

std::string CompactText(std::int64_t wallSeconds) {
    // Days are rounded down, so that the rest stays within 0 to 86399: -1 is day -1 with 86399
    // seconds left, "19691231T235959".
    const std::int64_t days =
        wallSeconds >= 0 ? wallSeconds / kSecondsPerDay : (wallSeconds + 1) / kSecondsPerDay - 1;
    const std::int64_t rest = wallSeconds - days * kSecondsPerDay;
    const CalDate d = CivilDate(days);
    std::array<char, 64> text{};
    std::snprintf(text.data(), text.size(), "%04d%02d%02dT%02d%02d%02d", d.year, d.month, d.day,
                  static_cast<int>(rest / kSecondsPerHour),
                  static_cast<int>(rest % kSecondsPerHour / kSecondsPerMinute),
                  static_cast<int>(rest % kSecondsPerMinute));
    return text.data();
}

std::string ZoneAbbreviation(std::int64_t seconds) {
    const std::tm local = LocalTm(seconds);
    std::array<char, 32> name{};
    const std::size_t length = std::strftime(name.data(), name.size(), "%Z", &local);
    return {name.data(), length};
}

std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

std::int64_t LibraryUtcSeconds(const Stamp& local) {
    std::tm tm{};
    tm.tm_year = local.date.year - kTmYearBase;
    tm.tm_mon = local.date.month - 1;
    tm.tm_mday = local.date.day;
    tm.tm_hour = local.time.hour;
    tm.tm_min = local.time.minute;
    // A negative value leaves it to mktime to find out whether summer time is in force.
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

}  // namespace

std::int64_t WallSeconds(const Stamp& local) {
    return std::int64_t{DayNumber(local.date) - EpochDay()} * kSecondsPerDay +
           std::int64_t{local.time.hour} * kSecondsPerHour +
           std::int64_t{local.time.minute} * kSecondsPerMinute;
}

std::string UtcText(std::int64_t seconds) {
    return CompactText(seconds) + "Z";
}

std::string ZoneName() {
    // POSIX lets TZ begin with a colon, which is no part of the name.
    if (const char* tz = std::getenv("TZ"); tz && *tz) return *tz == ':' ? tz + 1 : tz;
    std::string name = FirstLine("/etc/timezone");
    if (!name.empty()) return name;
    std::error_code error;
    // The link usually ends in the zone's name: /usr/share/zoneinfo/Europe/Berlin gives
    // "Europe/Berlin". A failed read sets `error` instead of throwing.
    const std::string target = std::filesystem::read_symlink("/etc/localtime", error).string();
    constexpr std::string_view kZoneInfo = "zoneinfo/";
    if (const std::size_t at = target.find(kZoneInfo); !error && at != std::string::npos)
        return target.substr(at + kZoneInfo.size());
    return "Local";
}

LocalZone::LocalZone(int firstYear, int lastYear) {
    if (firstYear > lastYear) return;  // nothing to convert
    const auto yearStart = [](int year) {
        return LibraryUtcSeconds(
            Stamp{CalDate{static_cast<std::int16_t>(year), 1, 1}, ClockTime{}});
    };
    std::int64_t at = yearStart(firstYear);
    const std::int64_t end = yearStart(lastYear + 1);
    int offset = OffsetAt(at);
    // The first entry reaches back without limit, so UtcSeconds finds an offset for times before
    // the first year too.
    changes.push_back(Change{std::numeric_limits<std::int64_t>::min(), offset});
    observances.push_back(Observance{LocalTm(at).tm_isdst > 0, CompactText(at + offset), offset,
                                     offset, ZoneAbbreviation(at)});
    // A week at a time: each look at the zone costs the C library a look at its file, and no
    // zone changes its offset twice within a week.
    constexpr std::int64_t kStep = std::int64_t{kSecondsPerDay} * kDaysPerWeek;
    for (; at < end; at += kStep) {
        const std::int64_t next = at + kStep;
        const int nextOffset = OffsetAt(next);
        if (nextOffset == offset) continue;
        std::int64_t low = at;     // the old offset holds here ...
        std::int64_t high = next;  // ... and the new one here
        // Bisects with `low` kept on the old offset and `high` off it. A week of 604800 seconds
        // takes about 20 rounds, and `high` ends as the first second of the new offset.
        while (high - low > 1) {
            const std::int64_t middle = low + (high - low) / 2;
            (OffsetAt(middle) == offset ? low : high) = middle;
        }
        changes.push_back(Change{high, nextOffset});
        // The start is written in the offset being left, as iCalendar expects. A change at 01:00
        // UTC from 3600 to 7200 starts at 02:00, not 03:00.
        observances.push_back(Observance{LocalTm(high).tm_isdst > 0, CompactText(high + offset),
                                         offset, nextOffset, ZoneAbbreviation(high)});
        offset = nextOffset;
    }
}

std::int64_t LocalZone::UtcSeconds(const Stamp& local) const {
    const std::int64_t wall = WallSeconds(local);
    // No span of years was read, so the wall time is returned unchanged.
    if (changes.empty()) return wall;
    // The last change whose offset has begun on the wall clock by then.
    auto after =
        std::upper_bound(changes.begin() + 1, changes.end(), wall,
                         [](std::int64_t w, const Change& c) { return w < c.at + c.offset; });
    // The search began at the second entry, so there is an entry to step back to, and the first
    // one's minimum never has an offset added to it, which could overflow.
    auto in = std::prev(after);
    // A wall time passed twice (the clock was set back) is the first of the two.
    if (in != changes.begin() && wall < in->at + std::prev(in)->offset) --in;
    // With a change from 3600 to 7200 at 01:00 UTC, the skipped 02:30 lies before 03:00, keeps
    // 3600 and gives 01:30 UTC. With the change back at 01:00 UTC, 02:30 lies before 03:00 in the
    // old offset, so 7200 applies and gives 00:30 UTC.
    return wall - in->offset;
}

std::string OffsetText(int seconds) {
    // The sign is taken from the whole value, because the hours alone would lose it: -1800 is
    // "-0030". Zero gets a plus.
    const char sign = seconds < 0 ? '-' : '+';
    const int minutes = std::abs(seconds) / kSecondsPerMinute;
    const int rest = std::abs(seconds) % kSecondsPerMinute;
    std::array<char, 12> text{};
    std::snprintf(text.data(), text.size(), "%c%02d%02d", sign, minutes / kMinutesPerHour,
                  minutes % kMinutesPerHour);
    std::string out = text.data();
    if (rest != 0) {  // old local mean times keep their seconds
        std::snprintf(text.data(), text.size(), "%02d", rest);
        out += text.data();
    }
    return out;
}

}  // namespace vlog
