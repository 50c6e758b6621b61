#include "support/winmem/heap_tables.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using winmem::HeapTables;
using winmem::kNoPosition;
using winmem::MemEntry;

// Tables in plain vectors, as the pool would hold them in global memory.
struct Tables {
    Tables(std::uint32_t heapSize, std::uint32_t maxBlocks, std::uint32_t overhead)
        : used(maxBlocks), free(maxBlocks), heap(used, free, heapSize, overhead) {}
    std::vector<MemEntry> used;
    std::vector<MemEntry> free;
    HeapTables heap;
};

TEST(HeapTables, MaxBlocksFourHoldsThreeBlocksAtOnce) {
    Tables t(100000, 4, winmem::kEnhancedModeOverhead);
    const std::int32_t a = t.heap.Allocate(10);
    const std::int32_t b = t.heap.Allocate(10);
    const std::int32_t c = t.heap.Allocate(10);
    EXPECT_NE(a, kNoPosition);
    EXPECT_NE(b, kNoPosition);
    EXPECT_NE(c, kNoPosition);
    EXPECT_EQ(t.heap.Allocate(10), kNoPosition);
    EXPECT_EQ(t.heap.Release(b), 0);
    EXPECT_NE(t.heap.Allocate(10), kNoPosition);  // the freed used slot is taken again
    EXPECT_EQ(t.heap.Allocate(10), kNoPosition);
}

TEST(HeapTables, FirstFitAndPositions) {
    Tables t(100000, 10, winmem::kEnhancedModeOverhead);
    EXPECT_EQ(t.heap.Allocate(16), 0);
    EXPECT_EQ(t.heap.Allocate(16), 16);
    EXPECT_EQ(t.heap.Allocate(0), kNoPosition);
    EXPECT_EQ(t.heap.Release(0), 0);
    // The freed region sits after the segments in the free table: first fit still takes the
    // segment remainder, which comes first.
    EXPECT_EQ(t.heap.Allocate(16), 32);
}

TEST(HeapTables, StandardModeSegmentsLoseTheirOverhead) {
    Tables t(150000, 8, winmem::kStandardModeOverhead);
    const auto regions = t.heap.FreeTable();
    ASSERT_EQ(regions.size(), 3u);
    EXPECT_EQ(regions[0].size, 65519);
    EXPECT_EQ(regions[1].size, 65519);
    EXPECT_EQ(regions[2].size, 18928);
    EXPECT_EQ(regions[1].offset, 65536);
    EXPECT_EQ(regions[2].offset, 131072);
    EXPECT_EQ(t.heap.Allocate(65520), kNoPosition);
    EXPECT_EQ(t.heap.Allocate(65519), 0);
}

TEST(HeapTables, EnhancedModeOffersWholeSegmentsButNeverSpansTwo) {
    Tables t(3 * 65536, 8, winmem::kEnhancedModeOverhead);
    EXPECT_EQ(t.heap.Allocate(65537), kNoPosition);
    EXPECT_EQ(t.heap.Allocate(65000), 0);
    // 536 bytes are left in segment 0; a larger block goes to segment 1.
    EXPECT_EQ(t.heap.Allocate(1000), 65536);
    EXPECT_EQ(t.heap.Allocate(536), 65000);
}

TEST(HeapTables, AllocationMeltsFreedNeighboursWhenNothingFits) {
    Tables t(300, 10, winmem::kEnhancedModeOverhead);
    const std::int32_t a = t.heap.Allocate(100);
    const std::int32_t b = t.heap.Allocate(100);
    const std::int32_t c = t.heap.Allocate(100);
    ASSERT_EQ(c, 200);
    EXPECT_EQ(t.heap.Release(a), 0);
    EXPECT_EQ(t.heap.Release(b), 0);
    // Two free regions of 100 each: only after melting do they hold 150.
    EXPECT_EQ(t.heap.Allocate(150), 0);
    EXPECT_EQ(t.heap.Allocate(50), 150);
    EXPECT_EQ(t.heap.Allocate(1), kNoPosition);
}

TEST(HeapTables, MeltNeverJoinsAcrossASegmentBoundary) {
    Tables t(2 * 65536, 10, winmem::kEnhancedModeOverhead);
    const std::int32_t low = t.heap.Allocate(65536);
    const std::int32_t high = t.heap.Allocate(100);
    ASSERT_EQ(low, 0);
    ASSERT_EQ(high, 65536);
    EXPECT_EQ(t.heap.Release(high), 0);
    EXPECT_EQ(t.heap.Release(low), 0);
    EXPECT_EQ(t.heap.Allocate(65600), kNoPosition);
    EXPECT_EQ(t.heap.Melt(), winmem::kMeltNothing);
}

TEST(HeapTables, ReleaseChecksTheBlockStart) {
    Tables t(1000, 10, winmem::kEnhancedModeOverhead);
    const std::int32_t a = t.heap.Allocate(64);
    EXPECT_EQ(t.heap.Release(a + 8), -8);
    EXPECT_EQ(t.heap.Release(a), 0);
    EXPECT_EQ(t.heap.Release(a), -8);  // already freed
}

TEST(HeapTables, ReleaseInAnyOrderFindsEveryBlock) {
    Tables t(16 * 1000, 1002, winmem::kEnhancedModeOverhead);
    std::vector<std::int32_t> blocks;
    blocks.reserve(1000);
    for (int i = 0; i < 1000; ++i) blocks.push_back(t.heap.Allocate(16));
    for (std::size_t i = 0; i < blocks.size(); i += 2) EXPECT_EQ(t.heap.Release(blocks[i]), 0);
    for (std::size_t i = blocks.size() - 1; i < blocks.size(); i -= 2) {
        EXPECT_EQ(t.heap.Release(blocks[i]), 0);
    }
    // Everything is free again: after melting the whole heap is one region.
    EXPECT_EQ(t.heap.Allocate(16 * 1000), 0);
}

TEST(HeapTables, AFullFreeTableLeavesTheRegionUnusable) {
    // Max blocks 3: two used slots and two free-table slots (the segment and one freed region).
    Tables t(64, 3, winmem::kEnhancedModeOverhead);
    const std::int32_t a = t.heap.Allocate(16);
    const std::int32_t b = t.heap.Allocate(16);
    ASSERT_EQ(a, 0);
    ASSERT_EQ(b, 16);
    EXPECT_EQ(t.heap.Release(a), 0);
    EXPECT_EQ(t.heap.Release(b), 0);  // no slot and nothing to melt: the region is not recorded
    EXPECT_EQ(t.heap.Allocate(48), kNoPosition);
    EXPECT_EQ(t.heap.Allocate(32), 32);
    EXPECT_EQ(t.heap.Allocate(16), 0);
    EXPECT_EQ(t.heap.Allocate(16), kNoPosition);  // b's 16 bytes stay lost until destruction
}

}  // namespace
