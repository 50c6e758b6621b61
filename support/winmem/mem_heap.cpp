/*
 * Serves small blocks out of one locked global block held in `g_heap`. MemCreateHeap has to
 * succeed first; MemAlloc and MemFree then leave the choice of space to HeapTables, which works in
 * positions, and PointerAt and PositionOf translate between those and pointers. Destroying the
 * heap gives up all its blocks at once, so pointers into it end there. Creation failures are shown
 * to the user through Fail, while the other calls just return their result.
 */
#include "support/winmem/mem_heap.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/win.h"
#include "support/winmem/global_block.h"
#include "support/winmem/heap_tables.h"

namespace winmem {
namespace {

// The three GlobalBlocks own the memory; `tables` and `base` only point into it, so they are valid
// just as long as those blocks stay locked here.
struct HeapState {
    GlobalBlock heap;
    GlobalBlock usedTable;
    GlobalBlock freeTable;
    HeapTables tables;
    std::byte* base = nullptr;  // the heap block, locked for the heap's life
    std::uint32_t size = 0;     // its actual size
};

// Constant-initialised: no guard on the many calls per list.
std::optional<HeapState> g_heap;

std::optional<HeapState>& State() {
    return g_heap;
}

struct ErrorMessage {
    int code;
    const char* text;
    const char* caption;
    UINT icon;
};
constexpr const char* kAppError = "Application Error";
constexpr std::array<ErrorMessage, 8> kErrorMessages = {{
    {kMemRealMode, "This program will NOT work in the real mode", "", MB_ICONSTOP},
    {kMemTwoHeaps, "You tried to create more than one memory heap", kAppError, MB_ICONSTOP},
    {kMemNoMemory, "It appears you ran out of memory", "", MB_ICONINFORMATION},
    {kMemLockFailed, "Problem locating memory pointers", kAppError, MB_ICONSTOP},
    {kMemNoHeap, "No memory heap located to destroy", kAppError, MB_ICONSTOP},
    {kMemNullPointer, "Attempt made to free NULL pointer", kAppError, MB_ICONSTOP},
    {kMemMeltFailed, "Could NOT melt free list", kAppError, MB_ICONSTOP},
    {kMemNotInHeap, "Free node not in heap", kAppError, MB_ICONSTOP},
}};

int Fail(int code) {
    MemReportError(code);
    return code;
}

std::byte* HeapBase() {
    return State() ? State()->base : nullptr;
}

}  // namespace

std::int32_t PositionOf(const void* block) {
    std::byte* base = HeapBase();
    const auto* p = static_cast<const std::byte*>(block);
    // The end is exclusive: with a size of 4096, positions 0 to 4095 are inside and base + 4096 is
    // not.
    if (base == nullptr || p < base || p >= base + State()->size) return kNoPosition;
    return static_cast<std::int32_t>(p - base);
}

void* PointerAt(std::int32_t position) {
    std::byte* base = HeapBase();
    // Turns kNoPosition back into null. There is no upper check, so the caller must pass a
    // position below the heap's size.
    if (base == nullptr || position < 0) return nullptr;
    return base + position;
}

void ResetMemoryPool() {
    State().reset();
}

}  // namespace winmem

using namespace winmem;

int MemCreateHeap(std::uint32_t size, std::uint32_t maxBlocks) {
    auto& state = State();
    if (state) return Fail(kMemTwoHeaps);

    const DWORD flags = GetWinFlags();
    std::uint32_t overhead = 0;
    if ((flags & WF_ENHANCED) != 0) {
        overhead = kEnhancedModeOverhead;
    } else if ((flags & WF_STANDARD) != 0) {
        // The tables hold this much back from each full segment, so a standard-mode region starts
        // with 65536 - 17 = 65519 bytes.
        overhead = kStandardModeOverhead;
    } else {
        return Fail(kMemRealMode);
    }

    // The tables and the heap are zero-filled blocks that the system fills in as they are first
    // touched, so a heap sized for every record costs only what the job allocates from it.
    const std::uint64_t tableBytes = std::uint64_t{maxBlocks} * sizeof(MemEntry);
    // The product is formed in 64 bits because 536870912 entries of 8 bytes come to 2^32, which
    // would wrap to 0 in the DWORD below.
    if (tableBytes > UINT32_MAX) return Fail(kMemNoMemory);
    GlobalBlock usedTable(static_cast<DWORD>(tableBytes));
    GlobalBlock freeTable(static_cast<DWORD>(tableBytes));
    GlobalBlock heap(size);
    // Until the state is filled, the blocks are locals, so an early return frees whichever were
    // obtained.
    if (!usedTable.Allocated() || !freeTable.Allocated() || !heap.Allocated()) {
        return Fail(kMemNoMemory);
    }
    if (!usedTable.Lock() || !freeTable.Lock() || !heap.Lock()) return Fail(kMemLockFailed);

    // The tables are laid out over the size the system reports, which can differ from the size
    // requested.
    const std::uint32_t heapSize = heap.Size();
    auto* base = static_cast<std::byte*>(heap.Data());
    const std::span used(static_cast<MemEntry*>(usedTable.Data()), maxBlocks);
    const std::span free(static_cast<MemEntry*>(freeTable.Data()), maxBlocks);
    HeapTables tables(used, free, heapSize, overhead);
    // `tables` and `base` were taken before these moves and stay right because the moves pass on
    // ownership, not the memory itself.
    state.emplace(HeapState{std::move(heap), std::move(usedTable), std::move(freeTable), tables,
                            base, heapSize});
    return kMemOk;
}

int MemDestroyHeap() {
    if (!State()) return kMemNoHeap;
    State().reset();
    return kMemOk;
}

void* MemAlloc(std::uint32_t size) {
    if (!State() || size == 0) return nullptr;
    const std::int32_t position = State()->tables.Allocate(size);
    return position == kNoPosition ? nullptr : PointerAt(position);
}

int MemFree(void* block) {
    std::byte* base = HeapBase();
    // A missing heap gives the null-pointer code too. A pointer past the end gives kMemNotInHeap,
    // the same -8 that Release returns for a position where no block starts.
    if (block == nullptr || base == nullptr || static_cast<std::byte*>(block) < base) {
        return kMemNullPointer;
    }
    const std::int32_t position = PositionOf(block);
    if (position == kNoPosition) return kMemNotInHeap;
    return State()->tables.Release(position);
}

void MemReportError(int code) {
    for (const auto& message : kErrorMessages) {
        if (message.code == code) {
            MessageBox(nullptr, message.text, message.caption, MB_OK | message.icon);
            return;
        }
    }
}
