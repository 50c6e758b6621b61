// The pool's bookkeeping over one region split into 64 KB segments: a used table (one entry per
// allocated block) and a free table (one entry per free region), first fit, and melting of
// neighbouring free regions. Pure: it works on positions and leaves the memory to its owner.
#pragma once

#include <cstdint>
#include <span>

namespace winmem {

// A block or region: size (0 = empty entry) and position in the heap block.
struct MemEntry {
    std::int32_t size = 0;
    std::int32_t offset = 0;
};
static_assert(sizeof(MemEntry) == 8);

constexpr std::uint32_t kSegmentSize = 0x10000;
// What a segment loses to the system's own header in standard mode.
constexpr std::uint32_t kStandardModeOverhead = 17;
constexpr std::uint32_t kEnhancedModeOverhead = 0;
constexpr std::int32_t kMeltOk = 0;
constexpr std::int32_t kMeltNothing = -7;
constexpr std::int32_t kNoPosition = -1;

class HeapTables {
  public:
    HeapTables() = default;
    // `used` and `free` hold max-blocks entries each, zero-filled.
    HeapTables(std::span<MemEntry> used, std::span<MemEntry> free, std::uint32_t heapSize,
               std::uint32_t overhead);

    // The position of a new block of `size` bytes, or kNoPosition.
    std::int32_t Allocate(std::uint32_t size);
    // 0, or -8 when no allocated block starts at `position`.
    std::int32_t Release(std::int32_t position);
    // Merges free regions that touch within a segment: 0 when any merged, else -7.
    std::int32_t Melt();

    std::uint32_t MaxBlocks() const { return static_cast<std::uint32_t>(usedTable.size()); }
    std::span<const MemEntry> FreeTable() const { return freeTable.first(freeCount); }

  private:
    bool TakeUsedSlot(std::uint32_t& slot);
    bool TakeFreeSlot(std::uint32_t& slot);
    bool FirstEmptyFree(std::uint32_t& slot) const;
    bool FindUsed(std::int32_t position, std::uint32_t& slot);
    std::int32_t FirstFit(std::uint32_t size, std::uint32_t slot);

    std::span<MemEntry> usedTable;
    std::span<MemEntry> freeTable;
    std::uint32_t usedCount = 0;    // used-table slots handed out so far
    std::uint32_t freeCount = 0;    // free-table slots in use
    std::uint32_t releaseHint = 0;  // where the next used-entry search starts
    std::uint32_t firstLive = 0;    // every free-table entry before it is empty
};

}  // namespace winmem
