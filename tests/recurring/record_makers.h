// Tickler and Weekly+ records for fixtures, made from plain values.
#pragma once

#include <cstdint>

#include "recurring/tickler_record.h"
#include "recurring/weekly_record.h"

namespace recurring_test {

// Builds tickler and Weekly+ records in memory from plain values, so that a fixture can write them
// to a file or compare against them.
inline TicklerRecord Tickler(const char* text, int weekday) {
    TicklerRecord t;
    t.SetText(text);
    t.weekday = static_cast<std::int16_t>(weekday);
    return t;
}

inline WeeklyRecord Weekly(const char* notice, int year, int month, int day, int weekday,
                           bool stationary, int locationOrWeeks, bool early = false) {
    WeeklyRecord w;
    w.SetNotice(notice);
    // The day comes before the month in CalDate: 2027, 1, 4 becomes {2027, 4, 1}.
    w.date = CalDate{static_cast<std::int16_t>(year), static_cast<std::int8_t>(day),
                     static_cast<std::int8_t>(month)};
    w.weekday = static_cast<std::int16_t>(weekday);
    // The kind also decides whether locationOrWeeks lands in location or in movement.
    w.kind = stationary ? recurring::kStationaryKind : recurring::kMovingKind;
    (stationary ? w.location : w.movement) = static_cast<std::int16_t>(locationOrWeeks);
    w.inUse = 1;
    w.appearsEarly = early ? 1 : 0;
    return w;
}

}  // namespace recurring_test
