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

// A local time counted as if it were UTC: seconds since 1970-01-01 00:00 of the wall clock.
std::int64_t WallSeconds(const Stamp& local);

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
// The local zone over a span of years, read from the C library once (which looks at the zone's
// file at every call) and then worked out from its changes of offset.
class LocalZone {
  public:
    LocalZone(int firstYear, int lastYear);  // none when lastYear is before firstYear
    // Seconds since 1970-01-01 00:00 UTC of a local time. A time the clock skipped at a change
    // is read in the offset before the change; one it passed twice is the first of the two.
    std::int64_t UtcSeconds(const Stamp& local) const;
    // The offset at the start of the first year, then each change until the end of the last.
    const std::vector<Observance>& Observances() const { return observances; }

  private:
    struct Change {
        std::int64_t at;  // from this UTC second on ...
        int offset;       // ... local time is UTC and this many seconds
    };
    std::vector<Change> changes;
    std::vector<Observance> observances;
};
// "+0100", "-0430"
std::string OffsetText(int seconds);

}  // namespace vlog
