/*
 * Boils an event's content down to one number by digesting a text key of its fields.
 */
#include "events/event_digest.h"

#include <string>

#include "records/uid_map.h"

namespace events {

std::uint64_t ContentDigest(const EventRecord& e) {
    // The separators keep month 1, day 12 apart from month 11, day 2.
    const std::string key = std::string(e.Notice()) + '\0' + std::to_string(e.month) + ' ' +
                            std::to_string(e.day) + ' ' + std::to_string(e.year) + ' ' +
                            std::to_string(e.early) + ' ' + std::to_string(e.category) + ' ' +
                            std::to_string(e.priority);
    return records::uidmap::Digest(key);
}

}  // namespace events
