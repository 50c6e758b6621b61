#include "support/winmem/global_block.h"

#include <utility>

namespace winmem {

GlobalBlock::GlobalBlock(DWORD size) : handle_(GlobalAlloc(GHND, size)) {}

GlobalBlock::GlobalBlock(GlobalBlock&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), data_(std::exchange(other.data_, nullptr)) {}

GlobalBlock& GlobalBlock::operator=(GlobalBlock&& other) noexcept {
    if (this != &other) {
        Release();
        handle_ = std::exchange(other.handle_, nullptr);
        data_ = std::exchange(other.data_, nullptr);
    }
    return *this;
}

GlobalBlock::~GlobalBlock() {
    Release();
}

bool GlobalBlock::Lock() {
    if (handle_ == nullptr) return false;
    if (data_ == nullptr) data_ = GlobalLock(handle_);
    return data_ != nullptr;
}

std::uint32_t GlobalBlock::Size() const {
    return handle_ != nullptr ? GlobalSize(handle_) : 0;
}

void GlobalBlock::Release() {
    if (handle_ == nullptr) return;
    if (data_ != nullptr) GlobalUnlock(handle_);
    GlobalFree(handle_);
    handle_ = nullptr;
    data_ = nullptr;
}

}  // namespace winmem
