#include "support/winmem/heap_tables.h"

#include <algorithm>

namespace winmem {

HeapTables::HeapTables(std::span<MemEntry> used, std::span<MemEntry> free, std::uint32_t heapSize,
                       std::uint32_t overhead)
    : usedTable(used), freeTable(free) {
    // One free region per segment; a table too short for every segment leaves the rest unused.
    for (std::uint32_t start = 0; start < heapSize && freeCount < freeTable.size();
         start += kSegmentSize) {
        const std::uint32_t remaining = heapSize - start;
        const std::uint32_t size = remaining >= kSegmentSize ? kSegmentSize - overhead : remaining;
        freeTable[freeCount++] = {static_cast<std::int32_t>(size),
                                  static_cast<std::int32_t>(start)};
    }
}

bool HeapTables::TakeUsedSlot(std::uint32_t& slot) {
    if (usedCount + 1 < MaxBlocks()) {
        slot = usedCount++;
        return true;
    }
    for (std::uint32_t i = 0; i < usedCount; ++i) {
        if (usedTable[i].size == 0) {
            slot = i;
            return true;
        }
    }
    return false;
}

bool HeapTables::FirstEmptyFree(std::uint32_t& slot) const {
    for (std::uint32_t i = 0; i < freeCount; ++i) {
        if (freeTable[i].size == 0) {
            slot = i;
            return true;
        }
    }
    return false;
}

bool HeapTables::TakeFreeSlot(std::uint32_t& slot) {
    if (freeCount + 1 < freeTable.size()) {
        slot = freeCount++;
        return true;
    }
    if (FirstEmptyFree(slot)) return true;
    return Melt() == kMeltOk && FirstEmptyFree(slot);
}

std::int32_t HeapTables::FirstFit(std::uint32_t size, std::uint32_t slot) {
    // Empty entries fit nothing, so the search may start after the leading ones.
    while (firstLive < freeCount && freeTable[firstLive].size == 0) ++firstLive;
    for (std::uint32_t i = firstLive; i < freeCount; ++i) {
        MemEntry& region = freeTable[i];
        if (region.size <= 0 || static_cast<std::uint32_t>(region.size) < size) continue;
        usedTable[slot] = {static_cast<std::int32_t>(size), region.offset};
        region.offset += static_cast<std::int32_t>(size);
        region.size -= static_cast<std::int32_t>(size);
        if (region.size == 0) region.offset = 0;
        return usedTable[slot].offset;
    }
    return kNoPosition;
}

std::int32_t HeapTables::Allocate(std::uint32_t size) {
    if (size == 0) return kNoPosition;
    std::uint32_t slot = 0;
    const bool haveSlot = TakeUsedSlot(slot);
    if (haveSlot) {
        const std::int32_t position = FirstFit(size, slot);
        if (position != kNoPosition) return position;
    }
    if (Melt() != kMeltOk || !haveSlot) return kNoPosition;
    return FirstFit(size, slot);
}

bool HeapTables::FindUsed(std::int32_t position, std::uint32_t& slot) {
    // Live blocks never share a start, so where the search begins cannot change its answer; it
    // begins after the last block found, which makes freeing in allocation order cheap.
    for (std::uint32_t step = 0; step < usedCount; ++step) {
        const std::uint32_t i = (releaseHint + step) % usedCount;
        if (usedTable[i].size != 0 && usedTable[i].offset == position) {
            slot = i;
            releaseHint = i + 1;
            return true;
        }
    }
    return false;
}

std::int32_t HeapTables::Release(std::int32_t position) {
    constexpr std::int32_t kNotInHeap = -8;
    std::uint32_t freeSlot = 0;
    const bool haveFreeSlot = TakeFreeSlot(freeSlot);
    std::uint32_t usedSlot = 0;
    if (!FindUsed(position, usedSlot)) return kNotInHeap;
    // Without a free-table slot the region stays unusable until the heap is destroyed.
    if (haveFreeSlot) {
        freeTable[freeSlot] = usedTable[usedSlot];
        firstLive = std::min(firstLive, freeSlot);
    }
    usedTable[usedSlot] = MemEntry{};
    return 0;
}

std::int32_t HeapTables::Melt() {
    const auto table = freeTable.first(freeCount);
    // By offset; empty entries (offset 0) go in front of a region that starts at 0, so that the
    // walk below never stops at an empty entry between two neighbours.
    std::sort(table.begin(), table.end(), [](const MemEntry& a, const MemEntry& b) {
        if (a.offset != b.offset) return a.offset < b.offset;
        return a.size == 0 && b.size != 0;
    });
    firstLive = 0;
    bool merged = false;
    std::size_t b = 0;
    while (b < table.size()) {
        std::size_t count = 0;
        for (std::size_t j = b + 1; j < table.size() && table[j].size != 0; ++j) {
            const auto start = static_cast<std::uint32_t>(table[j].offset);
            const bool touches = table[j].offset == table[b].offset + table[b].size;
            if (!touches || start % kSegmentSize == 0) break;
            table[b].size += table[j].size;
            table[j] = MemEntry{};
            ++count;
        }
        merged = merged || count > 0;
        b += count + 1;
    }
    return merged ? kMeltOk : kMeltNothing;
}

}  // namespace winmem
