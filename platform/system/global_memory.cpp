// Global memory blocks: a handle names a block in a table that owns its bytes. Handle numbers are
// not reused within a run, so a freed handle stays invalid.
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

struct Block {
    std::unique_ptr<std::byte[]> bytes;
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
    try {
        block.bytes = (flags & GMEM_ZEROINIT) != 0
                          ? std::make_unique<std::byte[]>(bytes)
                          : std::make_unique_for_overwrite<std::byte[]>(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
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
