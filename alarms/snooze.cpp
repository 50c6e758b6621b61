#include "alarms/snooze.h"

#include <algorithm>
#include <charconv>

#include "alarms/alarm_table.h"
#include "alarms/alarm_time.h"
#include "calendar/day_number.h"
#include "calendar/today.h"
#include "common/options.h"

namespace alarms {
namespace {

constexpr MinuteCount kMinutesPerDay = kLastMinuteOfDay + 1;

std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// The tag a firing keeps when it is snoozed: a snoozed alarm's own, else a new one.
UINT SnoozeTagOf(const Firing& firing) {
    if (firing.tag >= kFirstSnoozeTag) return firing.tag;
    UINT& next = Alarms().nextSnoozeTag;
    const UINT tag = next;
    next = next == ~UINT{0} ? kFirstSnoozeTag : next + 1;
    return tag;
}

}  // namespace

int SnoozeMinutesFrom(std::string_view text) {
    text = Trimmed(text);
    int minutes = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), minutes);
    if (error != std::errc{} || end != text.data() + text.size() || minutes < kShortestSnooze ||
        minutes > kLongestSnooze) {
        return kDefaultSnoozeMinutes;
    }
    return minutes;
}

int ReadSnoozeMinutes() {
    return SnoozeMinutesFrom(ReadOptionText(kSnoozeMinutesKey));
}

MinuteCount MinuteCountOf(const Moment& moment) {
    return MinuteCount{DayNumber(moment.date)} * kMinutesPerDay +
           MinuteCount{moment.time.hour} * kMinutesPerHour + moment.time.minute;
}

void Snooze(const Firing& firing) {
    const MinuteCount due = MinuteCountOf(Now()) + ReadSnoozeMinutes();
    Alarms().snoozed.push_back({{firing.alarm, SnoozeTagOf(firing)}, due});
}

bool TakeDueSnooze(MinuteCount now, Firing& firing) {
    auto& snoozed = Alarms().snoozed;
    const auto first = std::ranges::min_element(snoozed, {}, &SnoozedAlarm::due);
    if (first == snoozed.end() || first->due > now) return false;
    firing = first->firing;
    snoozed.erase(first);
    return true;
}

bool AnySnoozed() {
    return !Alarms().snoozed.empty();
}

}  // namespace alarms
