// When an alarm is due, and the chime's decision on each tick.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "alarms/alarm_record.h"

namespace alarms {

// An alarm may fire on a tick in its own minute or in the minute after it.
constexpr int kFiringWindowMinutes = 2;

// In use, not fired yet, and `now` (hours * 60 + minutes) within its two minutes.
constexpr bool IsDue(const AlarmRecord& alarm, int now) {
    return alarm.inUse == 1 && alarm.fired == 0 && alarm.time <= now &&
           now <= alarm.time + kFiringWindowMinutes - 1;
}

// The four chime points, in the order the settings keep them.
enum ChimePoint : std::size_t { kQuarterPast, kHalfPast, kQuarterTo, kFullHour, kChimePoints };
using ChimePoints = std::array<std::uint16_t, kChimePoints>;

struct ChimeOutcome {
    bool armed = false;
    bool beep = false;
};

// The first minute of each point's two chime minutes.
constexpr std::array<int, kChimePoints> kChimeMinute{15, 30, 45, 0};

// The chosen point whose two minutes hold `minute`, if any.
constexpr bool InChosenChimeMinutes(int minute, const ChimePoints& points) {
    for (std::size_t p = 0; p < kChimePoints; ++p) {
        if (points[p] && (minute == kChimeMinute[p] || minute == kChimeMinute[p] + 1)) return true;
    }
    return false;
}

// Minutes 3-14, 17-29, 32-44 and 47-59: neither a chime minute nor the minute after the hour's.
constexpr bool InArmingMinutes(int minute) {
    if (minute < 3 || minute > 59) return false;
    return std::ranges::none_of(kChimeMinute,
                                [&](int first) { return minute == first || minute == first + 1; });
}

// Armed: a chosen chime minute beeps and disarms; anything else leaves it armed. Disarmed: a
// minute of the arming ranges arms it, without a beep.
constexpr ChimeOutcome DecideChime(bool armed, int minute, const ChimePoints& points) {
    if (armed) {
        if (InChosenChimeMinutes(minute, points)) return {false, true};
        return {true, false};
    }
    return {InArmingMinutes(minute), false};
}

}  // namespace alarms
