#include "events/order_list.h"

#include <map>
#include <vector>

#include "platform/win.h"
#include "support/winmem/mem_heap.h"

namespace events {
namespace {

constexpr std::int32_t kNone = -1;

// A node as it lies in the pool: neighbours are pool positions, so a node is 16 bytes.
struct ListNode {
    std::int32_t recordNumber;
    std::int32_t sortKey;
    std::int32_t next;
    std::int32_t previous;
};
static_assert(sizeof(ListNode) == kListNodeSize);

struct OrderListState {
    std::int32_t first = kNone;
    std::int32_t last = kNone;  // the node at the end of the list
    std::int32_t read = kNone;
    // Behind the first node, the front-most node of each key. A new node goes in front of the
    // existing nodes of its key, or in front of the next larger key: a lookup instead of a walk.
    std::map<std::int32_t, std::int32_t> frontOfKey;
    std::vector<std::int32_t> allocated;  // in allocation order, for freeing
    bool sortByDate = false;
};

OrderListState& State() {
    static OrderListState state;
    return state;
}

ListNode& NodeAt(std::int32_t position) {
    return *static_cast<ListNode*>(winmem::PointerAt(position));
}

void Forget(OrderListState& state) {
    const bool sortByDate = state.sortByDate;
    state = OrderListState{};
    state.sortByDate = sortByDate;
}

void AttachAfterLast(OrderListState& state, std::int32_t position) {
    NodeAt(position).previous = state.last;
    NodeAt(state.last).next = position;
    state.last = position;
}

void InsertBefore(std::int32_t successor, std::int32_t position) {
    ListNode& node = NodeAt(position);
    ListNode& after = NodeAt(successor);
    node.previous = after.previous;
    node.next = successor;
    NodeAt(after.previous).next = position;  // a node behind the first always has a predecessor
    after.previous = position;
}

void InsertByDate(OrderListState& state, std::int32_t position, std::int32_t key) {
    ListNode& first = NodeAt(state.first);
    if (key < first.sortKey) {
        // The old first node becomes the front of the rest, ahead of any equal keys there.
        state.frontOfKey.insert_or_assign(first.sortKey, state.first);
        NodeAt(position).next = state.first;
        first.previous = position;
        state.first = position;
        state.read = position;
        return;
    }
    std::int32_t successor = kNone;
    const auto it = state.frontOfKey.lower_bound(key);
    if (it != state.frontOfKey.end() && it->first == key) {
        successor = it->second;
        it->second = position;
    } else {
        if (it != state.frontOfKey.end()) successor = it->second;
        state.frontOfKey.emplace_hint(it, key, position);
    }
    if (successor == kNone) {
        AttachAfterLast(state, position);
    } else {
        InsertBefore(successor, position);
    }
}

}  // namespace

void SetListSortByDate(bool on) {
    State().sortByDate = on;
}
bool ListSortByDate() {
    return State().sortByDate;
}
void ResetOrderList() {
    State() = OrderListState{};
}

ListPool::ListPool(std::int32_t records) {
    const auto blocks = static_cast<std::uint32_t>(records < 0 ? 0 : records) + 2;
    ok_ = MemCreateHeap(blocks * kListNodeSize, blocks) == winmem::kMemOk;
    ListReset();
}

ListPool::~ListPool() {
    if (!ok_) return;
    ListFree();
    MemDestroyHeap();
}

}  // namespace events

using namespace events;

void ListReset() {
    Forget(State());
}

bool ListInsert(std::int32_t recordNumber, std::int32_t sortKey) {
    void* block = MemAlloc(kListNodeSize);
    if (block == nullptr) {
        MessageBox(nullptr, "It Appears You Ran Out Of Memory", "Date Vog",
                   MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const std::int32_t position = winmem::PositionOf(block);
    NodeAt(position) = ListNode{recordNumber, sortKey, kNone, kNone};
    OrderListState& state = State();
    state.allocated.push_back(position);
    if (state.first == kNone) {
        state.first = state.last = state.read = position;
    } else if (state.sortByDate) {
        InsertByDate(state, position, sortKey);
    } else {
        AttachAfterLast(state, position);
    }
    return true;
}

std::int32_t ListNext() {
    OrderListState& state = State();
    if (state.read == kNone) return -1;
    const ListNode& node = NodeAt(state.read);
    state.read = node.next;
    return node.recordNumber;
}

void ListFree() {
    OrderListState& state = State();
    for (const std::int32_t position : state.allocated) MemFree(winmem::PointerAt(position));
    Forget(state);
}
