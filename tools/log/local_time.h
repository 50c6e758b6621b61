// Local wall-clock times of the logs against UTC, through the C library's time zone (TZ, else
// the system's), and the zone's rules as iCalendar observances.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calendar/date_types.h"

namespace vlog {

struct Stamp {
    CalDate date;
    ClockTime time;
};

// Seconds since 1970-01-01 00:00 UTC of a local time; a time the clock skipped or passed twice
// (at a change of summer time) is taken as the C library resolves it.
std::int64_t UtcSeconds(const Stamp& local);
// "20240314T080000Z"
std::string UtcText(std::int64_t seconds);

// The zone's name for TZID: TZ, else the system's zone, else "Local".
std::string ZoneName();

// One change of the zone's offset (or, first, the offset in force at the start).
struct Observance {
    bool daylight = false;
    std::string start;  // the local time the offset takes over, "YYYYMMDDTHHMMSS"
    int fromSeconds = 0;
    int toSeconds = 0;
    std::string name;  // "CET", "CEST", ...
};
// The offset at the start of `firstYear` and each change until the end of `lastYear`.
std::vector<Observance> ZoneObservances(int firstYear, int lastYear);
// "+0100", "-0430"
std::string OffsetText(int seconds);

}  // namespace vlog
