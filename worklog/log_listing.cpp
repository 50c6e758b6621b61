#include "worklog/log_listing.h"

#include <algorithm>
#include <array>
#include <limits>

#include "calendar/amount_text.h"
#include "calendar/date_text.h"
#include "calendar/day_number.h"
#include "calendar/elapsed.h"
#include "calendar/regional.h"

namespace worklog {

namespace {

using calendar::kSecondsPerDay;
using calendar::kSecondsPerHour;
using calendar::kSecondsPerMinute;

constexpr std::array kPaddingThresholds{10000, 1000, 100, 10};
constexpr int kTwoDigits = 10;
constexpr float kMinutesPerHour = 60.0F;

// The true time from one stamp to the next, from the day numbers. The approximate elapsed-seconds
// value counts every month as 30 days, which makes a stretch across the end of a 31-day month
// negative and one across a year end days too long; a bill must not depend on that.
std::int64_t SecondsBetween(const LogStamp& from, const LogStamp& to) {
    const auto clock = [](ClockTime t) {
        return std::int64_t{t.hour} * kSecondsPerHour + std::int64_t{t.minute} * kSecondsPerMinute;
    };
    // From 31 January 23:30 to 1 February 00:15 is 1 day: 86400 + 900 - 84600 = 2700 seconds, or
    // 0:45. Widening to 64 bits first keeps far-apart dates from overflowing.
    const std::int64_t days = std::int64_t{DayNumber(to.date)} - DayNumber(from.date);
    return days * kSecondsPerDay + clock(to.time) - clock(from.time);
}

// A stretch that ends before it began (the clock was set back) counts as none.
HoursMinutes StretchTime(const LogStamp& from, const LogStamp& to) {
    constexpr std::int64_t kLongest = std::numeric_limits<std::int32_t>::max();
    // The upper bound keeps the narrowing cast below in range when the dates lie very far apart.
    const std::int64_t seconds = std::clamp<std::int64_t>(SecondsBetween(from, to), 0, kLongest);
    HoursMinutes elapsed;
    SplitHoursMinutes(static_cast<std::int32_t>(seconds), elapsed.hours, elapsed.minutes);
    return elapsed;
}

std::string TwoDigitMinutes(std::int16_t minutes) {
    return (minutes < kTwoDigits ? "0" : "") + std::to_string(minutes);
}

std::string TotalText(HoursMinutes total) {
    return std::to_string(total.hours) + Regional().timeSeparator + TwoDigitMinutes(total.minutes);
}

}  // namespace

std::string ElapsedText(HoursMinutes elapsed) {
    std::string text;
    // One blank for each threshold the hours stay below: 25 is under 10000, 1000 and 100, so three
    // blanks and two digits fill the five places. Larger numbers of hours widen the text and are
    // not cut.
    for (const int threshold : kPaddingThresholds) {
        if (elapsed.hours < threshold) text += ' ';
    }
    return text + std::to_string(elapsed.hours) + ":" + TwoDigitMinutes(elapsed.minutes);
}

std::optional<LogListing::Line> LogListing::Step(const LogStamp& stamp, std::string_view task) {
    if (stamp.kind == kLogEmpty) return std::nullopt;
    Line line{stamp, {}, std::nullopt};
    if (stamp.kind == kLogOn) {
        line.task.Set(task);
        if (!open) open = Opening{stamp, line.task};
    }
    if (stamp.kind == kLogOff && open) {
        line.elapsed = StretchTime(open->stamp, stamp);
        AddHoursMinutes(line.elapsed->hours, line.elapsed->minutes, total.hours, total.minutes);
        open.reset();
    }
    return line;
}

std::string LogListing::Text(const Line& line) const {
    // The empty optional differs from any date, so the first line fills the cache; further lines
    // of the same day reuse the text.
    if (lastDate != line.stamp.date) {
        lastDate = line.stamp.date;
        lastDateText = ShortDateText(line.stamp.date);
    }
    std::string text = lastDateText;
    text += "  ";
    // The minute of the day is the cache index: 14:05 gives 14 * 60 + 5 = 845. The range check
    // below must come before the lookup, since the table has 1440 entries.
    const std::size_t minute = std::size_t{line.stamp.time.hour} * 60 + line.stamp.time.minute;
    if (minute < kMinutesPerDay) {
        if (timeTexts.empty()) timeTexts.resize(kMinutesPerDay);
        std::string& time = timeTexts[minute];
        if (time.empty()) time = TimeText(line.stamp.time);
        text += time;
    } else {
        text += TimeText(line.stamp.time);  // a time no clock shows, from a damaged record
    }
    text += line.stamp.kind == kLogOff ? "    Log off  " : "    Log on   ";
    if (kind == Kind::Work) {
        // The cut to 15 characters also protects the unsigned subtraction below. A 6-character
        // task is followed by 15 - 6 + 2 = 11 blanks, so the times line up.
        const std::string_view task = line.task.View().substr(0, kCommentColumn);
        text += task;
        text.append(kCommentColumn - task.size() + 2, ' ');
    }
    if (line.elapsed) text += ElapsedText(*line.elapsed);
    return text;
}

std::optional<std::string> LogListing::Add(const LogStamp& stamp, std::string_view task) {
    const std::optional<Line> line = Step(stamp, task);
    if (!line) return std::nullopt;
    return Text(*line);
}

std::string ComputerTotalLine(HoursMinutes total) {
    return "Total Computer Time - " + TotalText(total);
}

float BilledAmount(HoursMinutes total, std::string_view rateText) {
    const auto rate = static_cast<float>(ParseAmount(rateText));
    // For 2:30 at a rate of 20 this gives 150 minutes, times 20 / 60 per minute, about 50.
    // Regrouping the steps could change the rounding in single precision.
    const float minutes =
        static_cast<float>(total.hours) * kMinutesPerHour + static_cast<float>(total.minutes);
    const float perMinute = rate / kMinutesPerHour;
    return minutes * perMinute;
}

std::string WorkTotalLine(HoursMinutes total, std::string_view rateText) {
    // The rate is printed as its text stands, while the bill uses the number parsed from it.
    return "Total - " + TotalText(total) + " hours at " + Regional().currencySymbol +
           std::string(rateText) + " is" + AmountText(BilledAmount(total, rateText));
}

}  // namespace worklog
