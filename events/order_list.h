// The ordered index list of events: record numbers with their sort keys, kept in date order when
// Sort By Date is on and in insertion order otherwise. Its nodes are 16-byte blocks of the memory
// pool; only one list exists at a time.
#pragma once

#include <cstdint>

// Forgets all nodes without freeing them (before building on a fresh pool).
void ListReset();
// Adds a node; false (after telling the user) when the pool has no block left.
bool ListInsert(std::int32_t recordNumber, std::int32_t sortKey);
// The record number at the read position, moving on; -1 after the last node.
std::int32_t ListNext();
// Returns every node to the pool and resets the list.
void ListFree();

namespace events {

constexpr std::uint32_t kListNodeSize = 16;

// The Sort By Date option as the list uses it; the owner of the options sets it.
void SetListSortByDate(bool on);
bool ListSortByDate();
// Drops the list and the option (tests, a fresh start); nodes are not freed.
void ResetOrderList();

// The usual pattern around one list: a pool sized for `records` records (two blocks spare), the
// list reset; on destruction the list is freed and the pool destroyed. When the pool cannot be
// created it has already told the user why, and Ok() is false.
class ListPool {
  public:
    explicit ListPool(std::int32_t records);
    ~ListPool();
    ListPool(const ListPool&) = delete;
    ListPool& operator=(const ListPool&) = delete;
    bool Ok() const { return ok; }

  private:
    bool ok = false;
};

}  // namespace events
