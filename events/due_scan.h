// Today's current and pending events as one pass over the event file finds them: a reader of the
// pass's blocks (records::ScanOpenBlocks), so the start-up's due list can be filled from the read
// the data-file check makes, and the Check Date command's from a pass of its own.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "calendar/date_types.h"
#include "events/event_record.h"

namespace events {

class DueScan {
  public:
    // A due event: its record number, its sort key (LastSortKey) and the record decoded whole.
    struct Due {
        std::int32_t recordNumber = 0;
        std::int32_t sortKey = 0;
        EventRecord event;
    };

    // A scan against `today` of a file of `records` whole records (header included).
    DueScan(CalDate today, std::int32_t records) : day(today), count(records) {}

    // Checks every record of a block whose first record is `first`; always goes on.
    bool operator()(std::int32_t first, std::span<const std::uint8_t> bytes);

    CalDate Today() const { return day; }
    std::int32_t Records() const { return count; }
    // In record order.
    std::span<const Due> Found() const { return found; }

  private:
    CalDate day;
    std::int32_t count;
    std::vector<Due> found;
};

}  // namespace events
