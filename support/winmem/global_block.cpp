/*
 * Owns one global memory block, locked on demand and freed on destruction; a move hands over the
 * handle together with its lock.
 */
#include "support/winmem/global_block.h"

#include <utility>

namespace winmem {

// GHND asks for movable, zeroed memory. A failed allocation leaves a null handle, for which Lock
// gives false and Size 0.
GlobalBlock::GlobalBlock(DWORD size) : handle(GlobalAlloc(GHND, size)) {}

GlobalBlock::GlobalBlock(GlobalBlock&& other) noexcept
    : handle(std::exchange(other.handle, nullptr)), data(std::exchange(other.data, nullptr)) {}

GlobalBlock& GlobalBlock::operator=(GlobalBlock&& other) noexcept {
    if (this != &other) {
        Release();
        handle = std::exchange(other.handle, nullptr);
        data = std::exchange(other.data, nullptr);
    }
    return *this;
}

GlobalBlock::~GlobalBlock() {
    Release();
}

bool GlobalBlock::Lock() {
    if (handle == nullptr) return false;
    // Repeated calls lock only once, which is why Release unlocks just once before freeing.
    if (data == nullptr) data = GlobalLock(handle);
    return data != nullptr;
}

std::uint32_t GlobalBlock::Size() const {
    return handle != nullptr ? GlobalSize(handle) : 0;
}

void GlobalBlock::Release() {
    if (handle == nullptr) return;
    if (data != nullptr) GlobalUnlock(handle);
    GlobalFree(handle);
    handle = nullptr;
    data = nullptr;
}

}  // namespace winmem
