// What names a tickler's content in the UID map: its text and weekday.
#pragma once

#include <cstdint>

#include "recurring/tickler_record.h"

namespace recurring {

std::uint64_t TicklerDigest(const TicklerRecord& t);

}  // namespace recurring
