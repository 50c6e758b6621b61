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

LineNode& NodeAt(std::int32_t position) {
    return *static_cast<LineNode*>(winmem::PointerAt(position));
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
    auto* copy = static_cast<char*>(MemAlloc(static_cast<std::uint32_t>(text.size() + 1)));
    if (!copy) return OutOfMemory(owner, node);
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    const std::int32_t position = winmem::PositionOf(node);
    NodeAt(position) = LineNode{winmem::PositionOf(copy), kNone};
    if (g_lines.tail == kNone) {
        g_lines.head = position;
    } else {
        NodeAt(g_lines.tail).next = position;
    }
    g_lines.tail = position;
    ++g_lines.count;
    return true;
}

void FreePrintLines() {
    for (std::int32_t at = g_lines.head; at != kNone;) {
        const LineNode node = NodeAt(at);
        MemFree(winmem::PointerAt(node.text));
        MemFree(winmem::PointerAt(at));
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
    const LineNode& node = NodeAt(g_lines.cursor);
    g_lines.cursor = node.next;
    return static_cast<const char*>(winmem::PointerAt(node.text));
}

void ResetPrintLines() {
    g_lines = PrintLineState{};
}

}  // namespace print
