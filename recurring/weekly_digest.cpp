/*
 * Joins an event's rule and notice into one text key, a zero byte ending the notice and spaces
 * parting the numbers, then digests it.
 */
#include "recurring/weekly_digest.h"

#include <string>

#include "records/uid_map.h"

namespace recurring {

std::uint64_t WeeklyDigest(const WeeklyRecord& w) {
    const std::string key = std::string(w.Notice()) + '\0' + std::to_string(w.kind) + ' ' +
                            std::to_string(w.weekday) + ' ' + std::to_string(w.location) + ' ' +
                            std::to_string(w.movement) + ' ' + std::to_string(w.appearsEarly);
    return records::uidmap::Digest(key);
}

}  // namespace recurring
