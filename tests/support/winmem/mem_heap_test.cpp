/*
 * Exercises the C-style memory calls on the single global heap: creating, allocating, freeing and
 * destroying it, and the message boxes shown for errors. The fixture starts a headless platform
 * and gathers each traced message box in `boxes`, so a test can check both the returned code and
 * what the user would have seen. The heap is state shared by the whole process, so it is reset
 * before and after each test.
 */
#include "support/winmem/mem_heap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/system/trace.h"
#include "platform/win.h"

namespace {

// A fresh headless platform whose message boxes are answered by default and written down.
class MemHeap : public testing::Test {
  protected:
    void SetUp() override {
        platform::StartForTests();
        // The sink captures the fixture and keeps only message box lines. Each is copied into a
        // string, because the view need not outlive the call.
        platform::trace::SetSink([this](std::string_view line) {
            if (line.starts_with("msgbox")) boxes.emplace_back(line);
        });
        winmem::ResetMemoryPool();
    }
    // Also drops a heap that a failed ASSERT left behind, which would make the next MemCreateHeap
    // fail with -2.
    void TearDown() override {
        winmem::ResetMemoryPool();
        platform::ResetForTests();
    }
    std::vector<std::string> boxes;
};

TEST_F(MemHeap, CreateAllocateFreeDestroy) {
    ASSERT_EQ(MemCreateHeap(4096, 10), 0);
    auto* a = static_cast<unsigned char*>(MemAlloc(100));
    auto* b = static_cast<unsigned char*>(MemAlloc(100));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Blocks lie back to back: 100 bytes asked for are 100 bytes used, with no header or padding
    // between them.
    EXPECT_EQ(b - a, 100);
    EXPECT_EQ(a[0], 0);  // the heap starts zero-filled
    EXPECT_EQ(a[99], 0);
    std::memset(a, 0x5A, 100);
    EXPECT_EQ(winmem::PositionOf(b), 100);
    EXPECT_EQ(winmem::PointerAt(100), b);
    EXPECT_EQ(MemAlloc(0), nullptr);
    EXPECT_EQ(MemAlloc(5000), nullptr);
    EXPECT_EQ(MemFree(a), 0);
    EXPECT_EQ(MemDestroyHeap(), 0);
    EXPECT_EQ(MemAlloc(1), nullptr) << "no heap is left to allocate from";
    EXPECT_EQ(MemDestroyHeap(), winmem::kMemNoHeap);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MemHeap, FreeReportsBadPointersWithoutAMessage) {
    ASSERT_EQ(MemCreateHeap(4096, 10), 0);
    auto* a = static_cast<unsigned char*>(MemAlloc(64));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(MemFree(nullptr), -6);
    EXPECT_EQ(MemFree(a + 4), -8);
    int outside = 0;
    // A local variable may lie on either side of the heap in memory, so both codes are right.
    const int result = MemFree(&outside);  // below the heap or past its end
    EXPECT_TRUE(result == -6 || result == -8) << result;
    EXPECT_EQ(MemFree(a), 0);
    EXPECT_EQ(MemDestroyHeap(), 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MemHeap, OnlyOneHeapAtATime) {
    ASSERT_EQ(MemCreateHeap(1024, 4), 0);
    EXPECT_EQ(MemCreateHeap(1024, 4), -2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(
        boxes[0],
        "msgbox \"Application Error\" \"You tried to create more than one memory heap\" OK stop");
    // The refused second creation left the first heap in place, so it can still be destroyed once.
    EXPECT_EQ(MemDestroyHeap(), 0);
    EXPECT_EQ(MemDestroyHeap(), -5);
    EXPECT_EQ(boxes.size(), 1u);  // destroying without a heap shows nothing
    EXPECT_EQ(MemAlloc(10), nullptr);
}

TEST_F(MemHeap, ErrorMessagesAndIcons) {
    MemReportError(-3);
    MemReportError(-5);
    MemReportError(-1);
    MemReportError(-9);
    // Five reports give three boxes: -9 and 0 show nothing.
    MemReportError(0);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0], "msgbox \"\" \"It appears you ran out of memory\" OK information");
    EXPECT_EQ(boxes[1],
              "msgbox \"Application Error\" \"No memory heap located to destroy\" OK stop");
    EXPECT_EQ(boxes[2], "msgbox \"\" \"This program will NOT work in the real mode\" OK stop");
}

TEST_F(MemHeap, ManyBlocksBeyondSixteenBits) {
    // More than 65535, so a block count or index held in 16 bits would wrap. The heap and its
    // table get room for two blocks more than are used.
    constexpr std::uint32_t kBlocks = 70000;
    ASSERT_EQ(MemCreateHeap((kBlocks + 2) * 16, kBlocks + 2), 0);
    std::vector<void*> blocks;
    for (std::uint32_t i = 0; i < kBlocks; ++i) {
        void* p = MemAlloc(16);
        ASSERT_NE(p, nullptr) << i;
        blocks.push_back(p);
    }
    for (void* p : blocks) ASSERT_EQ(MemFree(p), 0);
    EXPECT_EQ(MemDestroyHeap(), 0);
}

}  // namespace
