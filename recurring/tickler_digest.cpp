/*
 * Digests a tickler's text and decimal weekday, with a zero byte keeping the two apart.
 */
#include "recurring/tickler_digest.h"

#include <string>

#include "records/uid_map.h"

namespace recurring {

std::uint64_t TicklerDigest(const TicklerRecord& t) {
    return records::uidmap::Digest(std::string(t.Text()) + '\0' + std::to_string(t.weekday));
}

}  // namespace recurring
