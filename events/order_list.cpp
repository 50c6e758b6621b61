#include "events/order_list.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/shared_texts.h"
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

struct Entry {
    std::int32_t sortKey;
    std::int32_t recordNumber;
};

// While a date-ordered list is being built and not yet read, its order is only recorded: the
// first node, and behind it the others in the order they came behind the first node. The rule
// puts a node in front of the nodes of equal key already behind the first node, so the final
// order behind it is by key, and among equal keys the latest arrival first; the nodes are linked
// in that order when reading begins, one stable sort instead of a walk per insertion. Until then
// the nodes are chained in allocation order, and that chain receives the order, so reading and
// freeing then go through the pool front to back.
struct OrderListState {
    std::int32_t first = kNone;
    std::int32_t last = kNone;  // the node at the end of the list
    std::int32_t read = kNone;
    bool linked = true;              // false while a date order is only recorded
    Entry firstEntry{};              // the first node while the order is recorded
    std::vector<Entry> behindFirst;  // in the order they came behind the first node
    std::vector<Entry> scratch;      // room for sorting them
    std::byte* base = nullptr;       // the pool's start, taken at the first insertion
    bool sortByDate = false;
};

// At namespace scope, so the many calls per list pass no initialisation guard.
OrderListState g_list;

OrderListState& State() {
    return g_list;
}

ListNode& NodeAt(std::int32_t position) {
    return *reinterpret_cast<ListNode*>(State().base + position);
}

// Forgets the nodes; the vectors keep their room for the next list of the same size.
void Forget(OrderListState& state) {
    state.first = state.last = state.read = kNone;
    state.linked = true;
    state.firstEntry = Entry{};
    state.behindFirst.clear();
    state.base = nullptr;
}

// Stable sort by key as a signed number: four byte-wide counting passes.
void SortByKey(std::vector<Entry>& entries, std::vector<Entry>& scratch) {
    constexpr int kBuckets = 256;
    scratch.resize(entries.size());
    for (int shift = 0; shift < 32; shift += 8) {
        std::array<std::size_t, kBuckets + 1> start{};
        const auto digit = [shift](const Entry& e) {
            const std::uint32_t biased = static_cast<std::uint32_t>(e.sortKey) ^ 0x80000000u;
            return (biased >> shift) & 0xFFu;
        };
        for (const Entry& e : entries) ++start[digit(e) + 1];
        if (start[digit(entries.front()) + 1] == entries.size()) continue;  // one digit: no change
        for (int b = 0; b < kBuckets; ++b) start[b + 1] += start[b];
        for (const Entry& e : entries) scratch[start[digit(e)]++] = e;
        entries.swap(scratch);
    }
}

// Writes the recorded order into the chain of nodes, which is already linked front to back.
void Link(OrderListState& state) {
    if (state.linked) return;
    state.linked = true;
    std::vector<Entry>& order = state.behindFirst;
    // Latest arrival first among equal keys: reverse, then sort stably by key.
    std::reverse(order.begin(), order.end());
    if (!order.empty()) SortByKey(order, state.scratch);
    std::size_t i = 0;
    for (std::int32_t position = state.first; position != kNone; ++i) {
        ListNode& node = NodeAt(position);
        const Entry& e = i == 0 ? state.firstEntry : order[i - 1];
        node.recordNumber = e.recordNumber;
        node.sortKey = e.sortKey;
        position = node.next;
    }
    order.clear();
}

void AttachAfterLast(OrderListState& state, std::int32_t position) {
    NodeAt(position).previous = state.last;
    NodeAt(state.last).next = position;
    state.last = position;
}

// The rule walked from the front, for a date-ordered insertion into a list already linked.
void InsertByWalk(OrderListState& state, std::int32_t position) {
    ListNode& node = NodeAt(position);
    ListNode& first = NodeAt(state.first);
    if (node.sortKey < first.sortKey) {
        node.next = state.first;
        first.previous = position;
        state.first = state.read = position;
        return;
    }
    for (std::int32_t current = state.first;; current = NodeAt(current).next) {
        ListNode& here = NodeAt(current);
        if (here.next == kNone) {
            AttachAfterLast(state, position);
            return;
        }
        ListNode& following = NodeAt(here.next);
        if (here.sortKey <= node.sortKey && node.sortKey <= following.sortKey) {
            node.previous = current;
            node.next = here.next;
            following.previous = position;
            here.next = position;
            return;
        }
    }
}

void RecordByDate(OrderListState& state, const Entry& entry) {
    if (entry.sortKey < state.firstEntry.sortKey) {
        // The old first node comes behind the new one, ahead of everything else.
        state.behindFirst.push_back(state.firstEntry);
        state.firstEntry = entry;
    } else {
        state.behindFirst.push_back(entry);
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
    ok = MemCreateHeap(blocks * kListNodeSize, blocks) == winmem::kMemOk;
    ListReset();
}

ListPool::~ListPool() {
    if (!ok) return;
    ListFree();
    MemDestroyHeap();
}

}  // namespace events

using namespace events;

void ListReset() {
    Forget(State());
}

bool ListInsert(std::int32_t recordNumber, std::int32_t sortKey) {
    OrderListState& state = State();
    if (!state.sortByDate) Link(state);  // attaching at the end needs the real links
    void* block = MemAlloc(kListNodeSize);
    if (block == nullptr) {
        MessageBox(nullptr, shared_texts::kRanOutOfMemory, shared_texts::kCaption,
                   MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const bool empty = state.first == kNone;
    if (empty) state.base = static_cast<std::byte*>(winmem::PointerAt(0));
    const std::int32_t position = winmem::PositionOf(block);
    NodeAt(position) = ListNode{recordNumber, sortKey, kNone, kNone};
    const Entry entry{sortKey, recordNumber};
    if (empty) {
        state.first = state.last = state.read = position;
        state.firstEntry = entry;
        state.linked = !state.sortByDate;
    } else if (!state.sortByDate) {
        AttachAfterLast(state, position);
    } else if (!state.linked) {
        RecordByDate(state, entry);
        AttachAfterLast(state, position);  // the chain in allocation order
    } else {
        InsertByWalk(state, position);
    }
    return true;
}

std::int32_t ListNext() {
    OrderListState& state = State();
    Link(state);
    if (state.read == kNone) return -1;
    const ListNode& node = NodeAt(state.read);
    state.read = node.next;
    return node.recordNumber;
}

void ListFree() {
    OrderListState& state = State();
    // Front to back, which is usually allocation order: the pool finds each block at once.
    for (std::int32_t position = state.first; position != kNone;) {
        const std::int32_t next = NodeAt(position).next;
        MemFree(winmem::PointerAt(position));
        position = next;
    }
    Forget(state);
}
