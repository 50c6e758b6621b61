// What names an event record's content in the UID map: every field but its slot's own (the
// record number, the in-use mark).
#pragma once

#include <cstdint>

#include "events/event_record.h"

namespace events {

std::uint64_t ContentDigest(const EventRecord& e);

}  // namespace events
