// Global memory blocks: a handle names a block in a table that owns its bytes. Handle numbers are
// not reused within a run, so a freed handle stays invalid. A large block is mapped from the
// system, which hands out zeroed pages as they are first touched: a block sized for the worst case
// costs only the pages that are used.
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <new>
#include <utility>

#include "platform/system/reset_parts.h"
#include "platform/win.h"

namespace platform::system {
namespace {

// Far beyond anything the program asks for; a larger request is a fault, refused with null.
constexpr DWORD kMaxBlockSize = 256u * 1024u * 1024u;
// Handle numbers start here, well clear of null and of the small error values.
constexpr std::uintptr_t kFirstHandle = 0x4000;

// From this size on a block gets pages of its own.
constexpr std::size_t kMappedFrom = std::size_t{64} * 1024;

struct Unmap {
    std::size_t length = 0;
    void operator()(std::byte* bytes) const {
        if (length == 0) {
            delete[] bytes;
        } else {
            munmap(bytes, length);
        }
    }
};
using BlockBytes = std::unique_ptr<std::byte[], Unmap>;

// `bytes` zeroed (or not, when `zeroed` is false and the block is small); null when there is no
// room.
BlockBytes MakeBytes(std::size_t bytes, bool zeroed) {
    if (bytes >= kMappedFrom) {
        void* mapped =
            mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) return BlockBytes(nullptr, Unmap{});
        return BlockBytes(static_cast<std::byte*>(mapped), Unmap{bytes});
    }
    std::byte* made =
        zeroed ? new (std::nothrow) std::byte[bytes]() : new (std::nothrow) std::byte[bytes];
    return BlockBytes(made, Unmap{});
}

struct Block {
    BlockBytes bytes;
    DWORD size = 0;
    unsigned locks = 0;
};

struct MemoryTable {
    std::map<std::uintptr_t, Block> blocks;
    std::uintptr_t next = kFirstHandle;
};

// Lives until the process ends: a block the program still holds in a static of its own (a pool
// left when the run ended inside a dialog) is given back after this table's destructor would
// have run.
MemoryTable& Memory() {
    static auto* table = new MemoryTable;
    return *table;
}

Block* Find(HGLOBAL mem) {
    auto& blocks = Memory().blocks;
    const auto found = blocks.find(reinterpret_cast<std::uintptr_t>(mem));
    return found != blocks.end() ? &found->second : nullptr;
}

}  // namespace

void detail::FreeAllGlobalMemory() {
    Memory().blocks.clear();
}

}  // namespace platform::system

HGLOBAL GlobalAlloc(UINT flags, DWORD size) {
    using namespace platform::system;
    if (size > kMaxBlockSize) return nullptr;
    Block block;
    // Even an empty block has an address to lock.
    const std::size_t bytes = size > 0 ? size : 1;
    block.bytes = MakeBytes(bytes, (flags & GMEM_ZEROINIT) != 0);
    if (!block.bytes) return nullptr;
    block.size = size;
    MemoryTable& table = Memory();
    const std::uintptr_t handle = table.next++;
    table.blocks.emplace(handle, std::move(block));
    return reinterpret_cast<HGLOBAL>(handle);
}

void* GlobalLock(HGLOBAL mem) {
    platform::system::Block* block = platform::system::Find(mem);
    if (block == nullptr) return nullptr;
    ++block->locks;
    return block->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL mem) {
    platform::system::Block* block = platform::system::Find(mem);
    if (block == nullptr || block->locks == 0) return FALSE;
    --block->locks;
    return block->locks > 0 ? TRUE : FALSE;  // TRUE while the block is still locked
}

HGLOBAL GlobalFree(HGLOBAL mem) {
    auto& blocks = platform::system::Memory().blocks;
    const auto found = blocks.find(reinterpret_cast<std::uintptr_t>(mem));
    if (found == blocks.end()) return mem;
    blocks.erase(found);
    return nullptr;
}

DWORD GlobalSize(HGLOBAL mem) {
    const platform::system::Block* block = platform::system::Find(mem);
    return block != nullptr ? block->size : 0;
}
