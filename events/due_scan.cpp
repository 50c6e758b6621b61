#include "events/due_scan.h"

#include "events/due_check.h"

namespace events {

bool DueScan::operator()(std::int32_t first, std::span<const std::uint8_t> bytes) {
    const std::size_t whole = bytes.size() / kEventRecordSize;
    for (std::size_t i = 0; i < whole; ++i) {
        const std::span<const std::uint8_t, kEventRecordSize> record(
            bytes.data() + i * kEventRecordSize, kEventRecordSize);
        if (DueCheckOn(StoredWhen(record), day) == kNotDue) continue;
        found.push_back(
            Due{first + static_cast<std::int32_t>(i), LastSortKey(), DecodeEvent(record)});
    }
    return true;
}

}  // namespace events
