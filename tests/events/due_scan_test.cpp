// The due scan as a reader of a pass's blocks: the due records of every block, numbered across
// blocks, in record order, and found again by number in any order, over more than one chunk.
#include "events/due_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "events/due_check.h"
#include "events/event_record.h"
#include "tests/scenario/event_files.h"

namespace {

constexpr CalDate kToday{2026, 22, 12};
constexpr std::int32_t kRecords = 3001;  // the header and 3000 events, every second one due

std::vector<std::uint8_t> FileBytes() {
    std::vector<std::uint8_t> bytes;
    for (std::int32_t n = 0; n < kRecords; ++n) {
        const EventRecord e = n == 0       ? events::HeaderRecord()
                              : n % 2 == 0 ? scenario::MakeEvent("due", 12, 22, 2026)
                                           : scenario::MakeEvent("not due", 6, 1, 2026);
        const auto b = events::EncodeEvent(e);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    return bytes;
}

TEST(DueScan, KeepsTheDueRecordsOfEveryBlockAndFindsThemByNumber) {
    const std::vector<std::uint8_t> bytes = FileBytes();
    events::DueScan scan(kToday, kRecords);
    // Blocks of uneven sizes: the numbering runs on across them.
    constexpr std::size_t kBlock = 700 * events::kEventRecordSize;
    for (std::size_t at = 0; at < bytes.size(); at += kBlock) {
        const std::size_t size = std::min(kBlock, bytes.size() - at);
        EXPECT_TRUE(scan(static_cast<std::int32_t>(at / events::kEventRecordSize),
                         std::span<const std::uint8_t>(bytes.data() + at, size)));
    }
    events::DueCheckOn(scenario::MakeEvent("due", 12, 22, 2026), kToday);
    const std::int32_t key = LastSortKey();

    std::vector<std::int32_t> seen;
    scan.ForEach([&](const events::DueScan::Due& due) {
        seen.push_back(due.recordNumber);
        EXPECT_EQ(due.sortKey, key);
        EXPECT_EQ(due.event.Notice(), "due");
    });
    ASSERT_EQ(seen.size(), 1500u);
    for (std::size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], 2 * (i + 1)) << i;

    events::DueScan::Finder inOrder(scan);
    for (std::int32_t n = 2; n < kRecords; n += 2) {
        const events::DueScan::Due* due = inOrder.Find(n);
        ASSERT_NE(due, nullptr) << n;
        EXPECT_EQ(due->recordNumber, n);
    }
    EXPECT_EQ(inOrder.Find(kRecords + 1), nullptr);

    // Backwards (as a date order may ask), and numbers that are not due.
    events::DueScan::Finder any(scan);
    for (std::int32_t n = kRecords - 1; n >= 0; --n) {
        const events::DueScan::Due* due = any.Find(n);
        if (n % 2 == 0 && n > 0) {
            ASSERT_NE(due, nullptr) << n;
            EXPECT_EQ(due->recordNumber, n);
        } else {
            EXPECT_EQ(due, nullptr) << n;
        }
    }
}

TEST(DueScan, AFileWithNothingDueFindsNothing) {
    events::DueScan scan(kToday, 1);
    const auto header = events::EncodeEvent(events::HeaderRecord());
    scan(0, header);
    EXPECT_TRUE(scan.Empty());
    events::DueScan::Finder finder(scan);
    EXPECT_EQ(finder.Find(0), nullptr);
}

}  // namespace
