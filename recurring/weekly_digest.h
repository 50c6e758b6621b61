// What names a Weekly+ event's content in the UID map: every field but its slot's in-use mark and
// its next date, which the start-up check moves on.
#pragma once

#include <cstdint>

#include "recurring/weekly_record.h"

namespace recurring {

std::uint64_t WeeklyDigest(const WeeklyRecord& w);

}  // namespace recurring
