#include "print/print_lines.h"

#include <cstring>

#include "support/custom_controls.h"
#include "support/winmem/mem_heap.h"

namespace print {

namespace {

constexpr std::int32_t kNone = -1;
constexpr char kOutOfMemory[] = "It Appears You Ran Out Of Memory";
constexpr char kCaption[] = "Date Vog";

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

PrintLineState g_lines;

// Pool blocks follow one another at any byte offset, so a node is copied in and out byte-wise
// rather than referenced in place.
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
    BWCCMessageBox(owner, kOutOfMemory, kCaption, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

}  // namespace

bool AddPrintLine(HWND owner, std::string_view text) {
    void* node = MemAlloc(kLineNodeSize);
    if (!node) return OutOfMemory(owner, nullptr);
    // The text's block is rounded up to whole words, so the list nodes allocated after it in the
    // same pool (these lines' and the ordered event list's) stay aligned.
    constexpr std::size_t kWord = alignof(std::int32_t);
    const std::size_t room = (text.size() + 1 + kWord - 1) / kWord * kWord;
    auto* copy = static_cast<char*>(MemAlloc(static_cast<std::uint32_t>(room)));
    if (!copy) return OutOfMemory(owner, node);
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    const std::int32_t position = winmem::PositionOf(node);
    StoreNode(position, LineNode{winmem::PositionOf(copy), kNone});
    if (g_lines.tail == kNone) {
        g_lines.head = position;
    } else {
        LineNode tail = NodeAt(g_lines.tail);
        tail.next = position;
        StoreNode(g_lines.tail, tail);
    }
    g_lines.tail = position;
    ++g_lines.count;
    return true;
}

void FreePrintLines() {
    for (std::int32_t at = g_lines.head; at != kNone;) {
        // In the order they were allocated (node, then text): the pool finds each block at once.
        const LineNode node = NodeAt(at);
        MemFree(winmem::PointerAt(at));
        MemFree(winmem::PointerAt(node.text));
        at = node.next;
    }
    g_lines = PrintLineState{};
}

std::int32_t PrintLineCount() {
    return g_lines.count;
}

void RewindPrintLines() {
    g_lines.cursor = g_lines.head;
}

const char* NextPrintLine() {
    if (g_lines.cursor == kNone) return nullptr;
    const LineNode node = NodeAt(g_lines.cursor);
    g_lines.cursor = node.next;
    return static_cast<const char*>(winmem::PointerAt(node.text));
}

void ResetPrintLines() {
    g_lines = PrintLineState{};
}

}  // namespace print
