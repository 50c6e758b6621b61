// Today's current and pending events as one pass over the event file finds them: a reader of the
// pass's blocks (records::ScanOpenBlocks), so the start-up's due list can be filled from the read
// the data-file check makes, and the Check Date command's from a pass of its own.
#pragma once

#include <cstddef>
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

    // Finds due events by record number; at once when asked in record order.
    class Finder {
      public:
        explicit Finder(const DueScan& scan) : chunks(scan.chunks) {}
        // The due event of record n, or null.
        const Due* Find(std::int32_t n);

      private:
        const std::vector<std::vector<Due>>& chunks;
        std::size_t chunk = 0;  // where the event after the last one found is
        std::size_t index = 0;
    };

    // A scan against `today` of a file of `records` whole records (header included).
    DueScan(CalDate today, std::int32_t records) : day(today), count(records) {}

    // Checks every record of a block whose first record is `first`; always goes on.
    bool operator()(std::int32_t first, std::span<const std::uint8_t> bytes);

    CalDate Today() const { return day; }
    std::int32_t Records() const { return count; }
    bool Empty() const { return chunks.empty(); }
    // Visits the due events in record order.
    template <typename Visit>
    void ForEach(Visit&& visit) const {
        for (const std::vector<Due>& chunk : chunks) {
            for (const Due& due : chunk) visit(due);
        }
    }

  private:
    CalDate day;
    std::int32_t count;
    // In record order, in chunks of a fixed room: a long list grows without moving (and so
    // without touching its memory twice).
    std::vector<std::vector<Due>> chunks;
};

}  // namespace events
