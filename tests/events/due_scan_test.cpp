// The due scan as a reader of a pass's blocks: the due records of every block, numbered across
// blocks, in record order, and found again by number in any order, over more than one chunk.
#include "events/due_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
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

// The scan passes over most records without the due check: over a grid of dates (given whole,
// in any year, in any month, with days every month has and days some lack, months out of range)
// and windows, against todays at the turns of month and year, it keeps exactly the records the
// due check finds due, each with the due check's sort key.
TEST(DueScan, KeepsWhatTheDueCheckFindsDueOnEveryEdgeDay) {
    const CalDate todays[] = {{2026, 22, 12}, {2026, 31, 12}, {2027, 1, 1},  {2027, 31, 1},
                              {2027, 28, 2},  {2028, 28, 2},  {2028, 29, 2}, {2028, 30, 11}};
    std::vector<EventRecord> grid;
    for (const int month : {0, 1, 2, 3, 11, 12, 13}) {
        for (const int day : {0, 1, 15, 28, 29, 30, 31}) {
            for (const int year : {0, 2026, 2027, 2028}) {
                for (const int early : {0, 1, 2, 7, 14, 20}) {
                    grid.push_back(scenario::MakeEvent("grid", month, day, year, early));
                }
            }
        }
    }
    std::vector<std::uint8_t> bytes;
    for (const EventRecord& e : grid) {
        const auto b = events::EncodeEvent(e);
        bytes.insert(bytes.end(), b.begin(), b.end());
    }
    for (const CalDate today : todays) {
        std::vector<std::pair<std::int32_t, std::int32_t>> expected;
        for (std::size_t i = 0; i < grid.size(); ++i) {
            if (events::DueCheckOn(grid[i], today) != events::kNotDue)
                expected.emplace_back(static_cast<std::int32_t>(i), LastSortKey());
        }
        events::DueScan scan(today, static_cast<std::int32_t>(grid.size()));
        scan(0, bytes);
        std::vector<std::pair<std::int32_t, std::int32_t>> kept;
        scan.ForEach([&](const events::DueScan::Due& due) {
            kept.emplace_back(due.recordNumber, due.sortKey);
        });
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(kept, expected) << today.year << "-" << int{today.month} << "-" << int{today.day};
    }
}
