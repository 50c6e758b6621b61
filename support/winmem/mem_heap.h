// The memory pool: one heap at a time, taken as one block of global memory, from which a job's
// small blocks are allocated and freed before the heap is destroyed.
#pragma once

#include <cstdint>

namespace winmem {

constexpr int kMemOk = 0;
constexpr int kMemRealMode = -1;
constexpr int kMemTwoHeaps = -2;
constexpr int kMemNoMemory = -3;
constexpr int kMemLockFailed = -4;
constexpr int kMemNoHeap = -5;
constexpr int kMemNullPointer = -6;
constexpr int kMemMeltFailed = -7;
constexpr int kMemNotInHeap = -8;

// The block's position in the heap (pointer less the heap's start), or -1 outside the heap; and
// the pointer at a position. Lists in the pool link their nodes by position.
std::int32_t PositionOf(const void* block);
void* PointerAt(std::int32_t position);
// Destroys any heap and clears the pool's state (tests, a fresh start).
void ResetMemoryPool();

}  // namespace winmem

// 0, or a negative code that has already been reported. `maxBlocks` bounds the blocks alive at once
// (one less than it); it is 32-bit here so that a list of more than 65534 events still fits.
int MemCreateHeap(std::uint32_t size, std::uint32_t maxBlocks);
// 0, or -5 when no heap exists (not reported).
int MemDestroyHeap();
// A block of `size` bytes, or null when the size is 0 or nothing fits (not reported).
void* MemAlloc(std::uint32_t size);
// 0; -6 for a null pointer or one below the heap; -8 when no block starts there (not reported).
int MemFree(void* block);
// Shows the code's message; codes without one show nothing.
void MemReportError(int code);
