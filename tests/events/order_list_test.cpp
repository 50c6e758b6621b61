/*
 * Checks the event list's insert and read calls against ReferenceList, a plain linked list
 * following the same rule, and against fixed expected orders. Both sides get the same records and
 * keys, and the records they give back must match in order. The sort mode, the list and the block
 * heap are shared state, so the tests that insert set the mode first and need a heap in place.
 * That heap must be gone before the next test makes its own, which ListPool sees to when it leaves
 * scope.
 */
#include "events/order_list.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "calendar/elapsed.h"
#include "event_fixture.h"

namespace {

// The insertion rule written out plainly: a doubly linked list walked from the front, with its
// read position.
class ReferenceList {
  public:
    explicit ReferenceList(bool sortByDate) : sortByDate_(sortByDate) {}
    void SetSortByDate(bool on) { sortByDate_ = on; }
    // In sorted mode the node goes into the first gap whose two neighbours enclose the key, ends
    // included, or to the end when no gap fits. With keys 5, 7, 7 in the list, a new 7 lands right
    // behind the 5.
    void Insert(std::int32_t record, std::int32_t key) {
        const int n = static_cast<int>(nodes_.size());
        nodes_.push_back({record, key, -1, -1});
        if (first_ == -1) {
            first_ = last_ = read_ = n;
            return;
        }
        // The key is stored but not compared here, so turning sorting on later may find the
        // existing keys out of order. The walk below copes with that, since it ends at the last
        // node in any case.
        if (!sortByDate_) {
            Link(last_, n);
            return;
        }
        // Strictly smaller: an equal key falls through to the walk and lands behind the first
        // node. A new front node also rewinds the read position, so a reader partway through gets
        // the whole list again.
        if (key < nodes_[first_].key) {
            nodes_[n].next = first_;
            nodes_[first_].prev = n;
            first_ = read_ = n;
            return;
        }
        for (int cur = first_;; cur = nodes_[cur].next) {
            const int following = nodes_[cur].next;
            if (following == -1) {
                Link(cur, n);
                return;
            }
            if (nodes_[cur].key <= key && key <= nodes_[following].key) {
                nodes_[n].prev = cur;
                nodes_[n].next = following;
                nodes_[cur].next = n;
                nodes_[following].prev = n;
                return;
            }
        }
    }
    // The step to the next node is taken at the moment of reading. Once the last node has been
    // read the position is -1, and nodes appended after that stay unseen until a new front node
    // rewinds it.
    std::int32_t Next() {
        if (read_ == -1) return -1;
        const std::int32_t record = nodes_[read_].record;
        read_ = nodes_[read_].next;
        return record;
    }
    // Follows the links without moving read_, so it gives the full order whatever has been read.
    std::vector<std::int32_t> Order() const {
        std::vector<std::int32_t> out;
        for (int cur = first_; cur != -1; cur = nodes_[cur].next) out.push_back(nodes_[cur].record);
        return out;
    }

  private:
    // prev and next are indexes into nodes_, with -1 for none; they stay valid when the vector
    // moves its storage as it grows.
    struct Node {
        std::int32_t record, key;
        int prev, next;
    };
    void Link(int after, int n) {
        nodes_[after].next = n;
        nodes_[n].prev = after;
        if (after == last_) last_ = n;
    }
    bool sortByDate_;
    std::vector<Node> nodes_;
    int first_ = -1, last_ = -1, read_ = -1;
};

class OrderList : public EventFiles {
  protected:
    // Uses up the list's read position. Since -1 ends the loop, no test may use it as a record
    // number.
    static std::vector<std::int32_t> ReadBack() {
        std::vector<std::int32_t> out;
        for (std::int32_t r = ListNext(); r != -1; r = ListNext()) out.push_back(r);
        return out;
    }
    // Builds the list on a fresh pool from (record, key) pairs and reads it back.
    static std::vector<std::int32_t> Build(
        const std::vector<std::pair<std::int32_t, std::int32_t>>& items, bool sortByDate) {
        events::SetListSortByDate(sortByDate);
        events::ListPool pool(static_cast<std::int32_t>(items.size()));
        EXPECT_TRUE(pool.Ok());
        for (const auto& [record, key] : items) EXPECT_TRUE(ListInsert(record, key));
        // The records are copied out before the pool's destructor gives up the heap.
        return ReadBack();
    }
};

TEST_F(OrderList, MatchesThePlainRuleOnRandomKeysWithManyTies) {
    std::mt19937 random(12345);
    for (int round = 0; round < 40; ++round) {
        const int count = 1 + static_cast<int>(random() % 300);
        const int distinct = 1 + static_cast<int>(random() % 12);  // few keys: many ties
        std::vector<std::pair<std::int32_t, std::int32_t>> items;
        for (int i = 0; i < count; ++i) {
            // Whole days in seconds, from -432000 up to at most 518400, so negative keys are
            // compared too.
            const auto key = static_cast<std::int32_t>(random() % distinct) * 86400 - 5 * 86400;
            items.emplace_back(i + 1, key);
        }
        for (const bool sort : {true, false}) {
            ReferenceList reference(sort);
            for (const auto& [record, key] : items) reference.Insert(record, key);
            EXPECT_EQ(Build(items, sort), reference.Order())
                << "round " << round << " sort " << sort;
        }
    }
}

TEST_F(OrderList, MatchesThePlainRuleWhenModesAndReadsInterleave) {
    std::mt19937 random(777);
    for (int round = 0; round < 60; ++round) {
        events::SetListSortByDate(true);
        events::ListPool pool(400);
        ASSERT_TRUE(pool.Ok());
        ReferenceList reference(true);
        std::vector<std::int32_t> got;
        std::vector<std::int32_t> expected;
        // Of 20 outcomes one sets the mode, one reads and 18 insert; 400 nodes suffice even if
        // each step inserts.
        for (int i = 0; i < 400; ++i) {
            const auto action = random() % 20;
            if (action == 0) {
                const bool sort = random() % 2 == 0;
                events::SetListSortByDate(sort);
                reference.SetSortByDate(sort);
            } else if (action == 1) {
                // Reading past the end is compared as well: both sides then record -1.
                got.push_back(ListNext());
                expected.push_back(reference.Next());
            } else {
                const auto key = static_cast<std::int32_t>(random() % 6) - 2;
                ASSERT_TRUE(ListInsert(i, key));
                reference.Insert(i, key);
            }
        }
        for (std::int32_t r = ListNext(); r != -1; r = ListNext()) got.push_back(r);
        for (std::int32_t r = reference.Next(); r != -1; r = reference.Next())
            expected.push_back(r);
        std::size_t at = 0;
        while (at < got.size() && at < expected.size() && got[at] == expected[at]) ++at;
        ASSERT_EQ(got, expected) << "round " << round << " first difference at " << at << " of "
                                 << got.size() << "/" << expected.size();
    }
}

// In the first case 2 is appended behind 1, then 3 and 4 each take the gap right behind 1, giving
// 1, 4, 3, 2.
TEST_F(OrderList, EqualKeysComeOutLowestFirstThenDescending) {
    EXPECT_EQ(Build({{1, 7}, {2, 7}, {3, 7}, {4, 7}}, true),
              (std::vector<std::int32_t>{1, 4, 3, 2}));
    // A smaller key in front pushes the old first node back among its equals, in front of them.
    EXPECT_EQ(Build({{1, 7}, {2, 7}, {3, 5}, {4, 7}}, true),
              (std::vector<std::int32_t>{3, 4, 1, 2}));
}

// The dates are given as year, day, month.
TEST_F(OrderList, EndOfJanuaryAndStartOfFebruaryTie) {
    const std::int32_t jan31 = ElapsedSeconds({2026, 31, 1}, ClockTime{});
    const std::int32_t feb1 = ElapsedSeconds({2026, 1, 2}, ClockTime{});
    ASSERT_EQ(jan31, feb1);
    const std::int32_t jan5 = ElapsedSeconds({2026, 5, 1}, ClockTime{});
    // Behind another first node the later insertion goes in front; as the first node it does not.
    EXPECT_EQ(Build({{1, jan5}, {2, jan31}, {3, feb1}}, true),
              (std::vector<std::int32_t>{1, 3, 2}));
    EXPECT_EQ(Build({{2, jan31}, {3, feb1}}, true), (std::vector<std::int32_t>{2, 3}));
}

// Only a key below the first one goes in front, so this order needs the 32-bit key of 2040 to come
// out smaller than that of 1904.
TEST_F(OrderList, DatesFrom2038OnWrapInFront) {
    const std::int32_t y2040 = ElapsedSeconds({2040, 1, 3}, ClockTime{});
    const std::int32_t y1904 = ElapsedSeconds({1904, 1, 1}, ClockTime{});
    const std::int32_t y2037 = ElapsedSeconds({2037, 1, 12}, ClockTime{});
    EXPECT_EQ(Build({{1, y1904}, {2, y2037}, {3, y2040}}, true),
              (std::vector<std::int32_t>{3, 1, 2}));
}

TEST_F(OrderList, WithoutSortByDateTheInsertionOrderStays) {
    EXPECT_EQ(Build({{1, 50}, {2, 10}, {3, 30}, {5, 10}}, false),
              (std::vector<std::int32_t>{1, 2, 3, 5}));
}

TEST_F(OrderList, RunningOutOfBlocksStopsWithAMessage) {
    events::SetListSortByDate(true);
    ASSERT_EQ(MemCreateHeap(2 * events::kListNodeSize, 4), 0);  // room for two nodes
    // No ListPool is used here, so the test resets the list itself and must free the nodes and
    // destroy the heap at the end.
    ListReset();
    EXPECT_TRUE(ListInsert(1, 10));
    EXPECT_TRUE(ListInsert(2, 5));
    EXPECT_FALSE(ListInsert(3, 1));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "msgbox \"Date Vog\" \"It Appears You Ran Out Of Memory\" OK exclamation");
    // The failed insert leaves the two linked nodes in place and readable.
    EXPECT_EQ(ReadBack(), (std::vector<std::int32_t>{2, 1}));
    ListFree();
    // Every node went back to the pool.
    EXPECT_TRUE(ListInsert(4, 1));
    EXPECT_TRUE(ListInsert(5, 2));
    EXPECT_EQ(ReadBack(), (std::vector<std::int32_t>{4, 5}));
    ListFree();
    EXPECT_EQ(MemDestroyHeap(), 0);
}

TEST_F(OrderList, EmptyListReadsMinusOne) {
    events::ListPool pool(0);
    ASSERT_TRUE(pool.Ok());
    EXPECT_EQ(ListNext(), -1);
}

// The inner scope makes the failed pool's destructor run while the first heap exists; it must not
// destroy a heap it did not create.
TEST_F(OrderList, APoolThatCannotBeMadeLeavesTheOtherHeapAlone) {
    ASSERT_EQ(MemCreateHeap(64, 4), 0);
    {
        events::ListPool pool(10);
        EXPECT_FALSE(pool.Ok());
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(
        boxes[0],
        "msgbox \"Application Error\" \"You tried to create more than one memory heap\" OK stop");
    EXPECT_NE(MemAlloc(8), nullptr) << "the first heap still hands out blocks";
    EXPECT_EQ(MemDestroyHeap(), 0);
}

TEST_F(OrderList, PoolIsGoneAfterTheListPool) {
    { events::ListPool pool(10); }
    EXPECT_EQ(MemDestroyHeap(), winmem::kMemNoHeap);
}

}  // namespace
