#include "print/print_lines.h"

#include <cstring>

#include "common/shared_texts.h"
#include "support/custom_controls.h"
#include "support/winmem/mem_heap.h"

namespace print {

namespace {

constexpr std::int32_t kNone = -1;
constexpr std::size_t kBlockAlignment = 8;
constexpr const char* kOutOfMemory = shared_texts::kRanOutOfMemory;
using shared_texts::kCaption;

struct LineNode {
    std::int32_t text;
    std::int32_t next;
};
static_assert(sizeof(LineNode) == kLineNodeSize);

struct PrintLineState {
    std::int32_t head = kNone;
    std::int32_t tail = kNone;
    std::int32_t cursor = kNone;
    std::int32_t count = 0;  // 32-bit: a report of 100,000 events is not cut short
};

PrintLineState& Lines() {
    static PrintLineState lines;
    return lines;
}

// Nodes are copied in and out: the pool promises no alignment of its own.
LineNode NodeAt(std::int32_t position) {
    LineNode node{};
    std::memcpy(&node, winmem::PointerAt(position), sizeof node);
    return node;
}
void StoreNode(std::int32_t position, const LineNode& node) {
    std::memcpy(winmem::PointerAt(position), &node, sizeof node);
}

bool OutOfMemory(HWND owner, void* allocated) {
    if (allocated) MemFree(allocated);
    CCLMessageBox(owner, kOutOfMemory, kCaption, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

}  // namespace

bool AddPrintLine(HWND owner, std::string_view text) {
    void* node = MemAlloc(kLineNodeSize);
    if (!node) return OutOfMemory(owner, nullptr);
    // Rounded up to the alignment of the pool's nodes, so a node allocated after a text (this
    // list's or the ordered index list's) is never misaligned.
    const std::size_t size =
        (text.size() + 1 + kBlockAlignment - 1) / kBlockAlignment * kBlockAlignment;
    auto* copy = static_cast<char*>(MemAlloc(static_cast<std::uint32_t>(size)));
    if (!copy) return OutOfMemory(owner, node);
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    const std::int32_t position = winmem::PositionOf(node);
    StoreNode(position, LineNode{winmem::PositionOf(copy), kNone});
    if (Lines().tail == kNone) {
        Lines().head = position;
    } else {
        LineNode tail = NodeAt(Lines().tail);
        tail.next = position;
        StoreNode(Lines().tail, tail);
    }
    Lines().tail = position;
    ++Lines().count;
    return true;
}

void FreePrintLines() {
    for (std::int32_t at = Lines().head; at != kNone;) {
        // In the order they were allocated (node, then text): the pool finds each block at once.
        const LineNode node = NodeAt(at);
        MemFree(winmem::PointerAt(at));
        MemFree(winmem::PointerAt(node.text));
        at = node.next;
    }
    Lines() = PrintLineState{};
}

std::int32_t PrintLineCount() {
    return Lines().count;
}

void RewindPrintLines() {
    Lines().cursor = Lines().head;
}

const char* NextPrintLine() {
    if (Lines().cursor == kNone) return nullptr;
    const LineNode node = NodeAt(Lines().cursor);
    Lines().cursor = node.next;
    return static_cast<const char*>(winmem::PointerAt(node.text));
}

void ResetPrintLines() {
    Lines() = PrintLineState{};
}

}  // namespace print
