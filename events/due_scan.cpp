/*
 * Gathers the due events of an event file block by block, then hands them out by record number.
 * Each record is tested on its stored timing first, and only a due one is decoded and added to the
 * chunked list. Blocks must arrive in file order, since Finder counts on ascending record numbers:
 * it tries the place after its last hit, then falls back to two binary searches.
 */
#include "events/due_scan.h"

#include <algorithm>

#include "events/due_check.h"

namespace events {
namespace {

// Due events per chunk: a chunk stays below the size the allocator maps on its own.
constexpr std::size_t kDuePerChunk = 1024;

}  // namespace

bool DueScan::operator()(std::int32_t first, std::span<const std::uint8_t> bytes) {
    const std::size_t whole = bytes.size() / kEventRecordSize;
    const NotDueFilter filter(day);
    for (std::size_t i = 0; i < whole; ++i) {
        const std::span<const std::uint8_t, kEventRecordSize> record(
            bytes.data() + i * kEventRecordSize, kEventRecordSize);
        const EventWhen when = StoredWhen(record);
        if (filter.SurelyNotDue(when) || DueCheckOn(when, day) == kNotDue) continue;
        // A chunk is opened only when an event is waiting for it, so none is ever empty and Find
        // may call front() on each.
        if (chunks.empty() || chunks.back().size() == kDuePerChunk) {
            chunks.emplace_back().reserve(kDuePerChunk);
        }
        chunks.back().push_back(
            Due{first + static_cast<std::int32_t>(i), LastSortKey(), DecodeEvent(record)});
    }
    return true;
}

const DueScan::Due* DueScan::Finder::Find(std::int32_t n) {
    if (chunk < chunks.size() && index == chunks[chunk].size()) {
        ++chunk;
        index = 0;
    }
    // Asked in record order, this one comparison finds the event; a miss leaves the place for a
    // later n.
    const bool next = chunk < chunks.size() && chunks[chunk][index].recordNumber == n;
    if (!next) {
        // The last chunk starting at or before n, then n within it.
        const auto after = std::upper_bound(chunks.begin(), chunks.end(), n,
                                            [](std::int32_t number, const std::vector<Due>& c) {
                                                return number < c.front().recordNumber;
                                            });
        if (after == chunks.begin()) return nullptr;
        const std::vector<Due>& in = *(after - 1);
        const auto it = std::lower_bound(
            in.begin(), in.end(), n,
            [](const Due& due, std::int32_t number) { return due.recordNumber < number; });
        if (it == in.end() || it->recordNumber != n) return nullptr;
        chunk = static_cast<std::size_t>(after - 1 - chunks.begin());
        index = static_cast<std::size_t>(it - in.begin());
    }
    const Due* found = &chunks[chunk][index];
    ++index;
    return found;
}

}  // namespace events
