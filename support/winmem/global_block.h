// One block of movable, zero-filled global memory, locked while in use and freed with its owner.
#pragma once

#include <cstdint>

#include "platform/win.h"

namespace winmem {

class GlobalBlock {
  public:
    GlobalBlock() = default;
    explicit GlobalBlock(DWORD size);
    GlobalBlock(GlobalBlock&& other) noexcept;
    GlobalBlock& operator=(GlobalBlock&& other) noexcept;
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;
    ~GlobalBlock();

    bool Allocated() const { return handle != nullptr; }
    bool Lock();
    void* Data() const { return data; }
    // The block's actual size as the system reports it.
    std::uint32_t Size() const;

  private:
    void Release();

    HGLOBAL handle = nullptr;
    void* data = nullptr;
};

}  // namespace winmem
