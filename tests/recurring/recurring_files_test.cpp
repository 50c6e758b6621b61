// The tickler and Weekly+ files in process: a tickler deletion that fails at any system call
// keeps every tickler, the last deletion removes the file; Weekly+ slots reused from record 1 on,
// a missing file made with its reserved record, and today's check writing back only what moved.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "calendar/year_table.h"
#include "platform/platform.h"
#include "records/data_paths.h"
#include "records/uid_map.h"
#include "recurring/recurring.h"
#include "recurring/tickler_digest.h"
#include "recurring/tickler_file.h"
#include "recurring/weekly_file.h"
#include "tests/faults/fault_injector.h"
#include "tests/recurring/record_makers.h"
#include "tests/scenario/program_run.h"

namespace {

namespace fs = std::filesystem;
namespace faults = vogtest::faults;
using recurring_test::Tickler;
using recurring_test::Weekly;

class RecurringFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = scenario::FreshDirectory("vog-recurring-files");
        platform::StartForTests();
        BuildYearTable();
        BuildDataPaths(dir.string() + "/");
    }
    void TearDown() override {
        faults::Disarm();
        records::ResetDataPaths();
        recurring::ResetRecurring();
        platform::ResetForTests();
        if (!HasFailure()) fs::remove_all(dir);
    }
    std::string Read(const char* name) const { return scenario::ReadText(dir / name); }
    void Write(const char* name, const std::string& bytes) const {
        std::ofstream(dir / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string TicklerBytes(std::initializer_list<TicklerRecord> ticklers) {
        std::string out;
        for (const TicklerRecord& t : ticklers) {
            const auto b = recurring::EncodeTickler(t);
            out.append(b.begin(), b.end());
        }
        return out;
    }
    static std::string WeeklyBytes(std::initializer_list<WeeklyRecord> records) {
        std::string out;
        const auto put = [&](const WeeklyRecord& w) {
            const auto b = recurring::EncodeWeekly(w);
            out.append(b.begin(), b.end());
        };
        put(recurring::BlankWeekly());
        for (const WeeklyRecord& w : records) put(w);
        return out;
    }

    fs::path dir;
};

TEST_F(RecurringFiles, EveryFailureOfATicklerDeletionKeepsEveryTickler) {
    const std::string before =
        TicklerBytes({Tickler("One", 1), Tickler("Two", 2), Tickler("Three", 3)});
    const std::string after = TicklerBytes({Tickler("One", 1), Tickler("Three", 3)});
    Write("vog.tic", before);
    faults::Arm(faults::Action::kNone, 0);
    ASSERT_EQ(DeleteTickler(1), recurring::kDeleted);
    const int calls = faults::Calls();
    ASSERT_GE(calls, 5) << faults::Trace();
    for (int n = 1; n <= calls; ++n) {
        Write("vog.tic", before);
        faults::Arm(faults::Action::kFail, n);
        const int result = DeleteTickler(1);
        faults::Disarm();
        EXPECT_EQ(Read("vog.tic"), result == recurring::kDeleted ? after : before) << "call " << n;
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
            << "no work file is left behind, call " << n;
    }
    Write("vog.tic", before);
    EXPECT_EQ(DeleteTickler(3), recurring::kDeleteNoSuchRecord);
    EXPECT_EQ(Read("vog.tic"), before);
}

// The process killed at every system call of a deletion: afterwards the file holds every tickler,
// or every one but the deleted one.
TEST_F(RecurringFiles, AKillAtAnyPointOfATicklerDeletionLosesNothing) {
    const std::string before =
        TicklerBytes({Tickler("One", 1), Tickler("Two", 2), Tickler("Three", 3)});
    const std::string after = TicklerBytes({Tickler("One", 1), Tickler("Three", 3)});
    Write("vog.tic", before);
    faults::Arm(faults::Action::kNone, 0);
    ASSERT_EQ(DeleteTickler(1), recurring::kDeleted);
    const int calls = faults::Calls();
    faults::Disarm();
    for (int n = 1; n <= calls; ++n) {
        fs::remove(dir / "vog.tmp");  // a kill may leave the work file; the old file is whole
        Write("vog.tic", before);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            faults::Arm(faults::Action::kKill, n);
            DeleteTickler(1);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const std::string now = Read("vog.tic");
        EXPECT_TRUE(now == before || now == after) << "killed at call " << n;
    }
}

TEST_F(RecurringFiles, TheLastTicklerDeletedLeavesNoFileAndAddMakesItAgain) {
    Write("vog.tic", TicklerBytes({Tickler("Only", 4)}) + "partial");
    EXPECT_EQ(CountTicklers(), 1);
    ASSERT_EQ(DeleteTickler(0), recurring::kDeleted);
    EXPECT_FALSE(fs::exists(dir / "vog.tic"));
    EXPECT_EQ(DeleteTickler(0), recurring::kDeleteUnreadable);
    EXPECT_FALSE(recurring::ReadAllTicklers().found);
    CurrentTickler() = Tickler("Back", 5);
    ASSERT_TRUE(AppendTickler());
    CurrentTickler() = Tickler("Again", 6);
    ASSERT_TRUE(AppendTickler());
    EXPECT_EQ(Read("vog.tic"), TicklerBytes({Tickler("Back", 5), Tickler("Again", 6)}));
    // Written over in place, the other record untouched.
    CurrentTickler() = Tickler("Edited", 0);
    ASSERT_TRUE(WriteTickler(0));
    EXPECT_EQ(Read("vog.tic"), TicklerBytes({Tickler("Edited", 0), Tickler("Again", 6)}));
}

TEST_F(RecurringFiles, WeeklySlotsFromRecordOneOn) {
    // A missing file gets its reserved record first; the new event takes record 1.
    EXPECT_EQ(CountWeeklySlots(), 0);
    CurrentWeekly() = Weekly("First", 2027, 1, 4, 1, true, 1);
    EXPECT_EQ(AddWeekly(), 1);
    EXPECT_EQ(Read("vog.wee"), WeeklyBytes({Weekly("First", 2027, 1, 4, 1, true, 1)}));
    CurrentWeekly() = Weekly("Second", 2027, 1, 5, 2, true, 1);
    EXPECT_EQ(AddWeekly(), 2);
    ASSERT_TRUE(DeleteWeekly(1));
    EXPECT_EQ(CountWeeklySlots(), 2);
    CurrentWeekly() = Weekly("Third", 2027, 1, 6, 3, true, 1);
    EXPECT_EQ(AddWeekly(), 1);  // the freed slot
    CurrentWeekly() = Weekly("Fourth", 2027, 1, 7, 4, true, 1);
    EXPECT_EQ(AddWeekly(), 3);     // none free: the end
    EXPECT_FALSE(WriteWeekly(0));  // the reserved record stays blank
    const recurring::WeeklyFile file = recurring::ReadAllWeekly();
    ASSERT_EQ(file.inUse.size(), 3U);
    EXPECT_EQ(file.slots, 3);
    EXPECT_EQ(file.inUse[0].record.Notice(), "Third");
    EXPECT_EQ(file.inUse[2].number, 3);
    // A fresh file of the reserved record only counts no slots.
    Write("vog.wee", WeeklyBytes({}));
    EXPECT_EQ(CountWeeklySlots(), 0);
}

// Only the records whose dates moved are written: bytes that a rewrite would clear (after the
// notice's terminator) stay in every other record.
TEST_F(RecurringFiles, TodaysCheckWritesBackOnlyWhatMoved) {
    std::string bytes = WeeklyBytes(
        {Weekly("Due today", 2026, 12, 22, 2, true, 4), Weekly("Behind", 2026, 11, 2, 1, false, 1),
         Weekly("Ahead", 2027, 1, 5, 2, true, 1), Weekly("Behind too", 2026, 12, 1, 2, true, 1)});
    for (std::size_t n = 1; n <= 4; ++n) bytes[n * recurring::kWeeklyRecordSize + 29] = 'x';
    Write("vog.wee", bytes);
    faults::Arm(faults::Action::kNone, 0, "write");
    const recurring::TodaysWeekly today = recurring::CheckWeeklyFile(CalDate{2026, 22, 12});
    EXPECT_EQ(faults::Calls(), 2) << "one write a moved record";
    ASSERT_EQ(today.due.size(), 1U);
    EXPECT_EQ(today.due[0].number, 1);
    EXPECT_EQ(today.moved, 2);
    const std::string after = Read("vog.wee");
    const auto record = [&](std::size_t n) {
        return after.substr(n * recurring::kWeeklyRecordSize, recurring::kWeeklyRecordSize);
    };
    const auto old = [&](std::size_t n) {
        return bytes.substr(n * recurring::kWeeklyRecordSize, recurring::kWeeklyRecordSize);
    };
    EXPECT_EQ(record(1), old(1));
    EXPECT_EQ(record(3), old(3));
    EXPECT_EQ(record(2)[29], '\0');
    const recurring::WeeklyFile file = recurring::ReadAllWeekly();
    // Monday 2 November: a week on, then a month and a week a round: 9 Nov, 14 Dec, 18 Jan.
    EXPECT_EQ(file.inUse[1].record.date, (CalDate{2027, 18, 1}));
    EXPECT_EQ(file.inUse[3].record.date, (CalDate{2027, 5, 1}));  // the first Tuesday of 2027
}

}  // namespace

namespace {

// The map's UIDs of `kind` by slot, gone ones as -1.
std::map<std::string, int> UidSlots(records::uidmap::Kind kind) {
    const auto loaded = records::uidmap::Load(records::uidmap::MapPath());
    std::map<std::string, int> out;
    for (const auto& e : loaded.map.entries) {
        if (e.kind == kind) out[std::string(loaded.map.Uid(e))] = e.slot;
        if (e.kind == records::uidmap::Kind::Gone) out[std::string(loaded.map.Uid(e))] = -1;
    }
    return out;
}

}  // namespace

// The UID map follows deletions: a deleted tickler's UID is gone and the ticklers after it take
// theirs down a slot (two equal ones each keeping its own); a deleted Weekly+ event's UID is gone,
// so the event added later in its slot is not taken for it.
TEST_F(RecurringFiles, DeletionsKeepTheUidMapWithTheRecords) {
    using records::uidmap::Kind;
    const TicklerRecord same = Tickler("Same", 2);
    Write("vog.tic", TicklerBytes({Tickler("Other", 1), same, same}));
    CurrentWeekly() = Weekly("First", 2027, 1, 4, 1, true, 1);
    ASSERT_EQ(AddWeekly(), 1);
    records::uidmap::Map map = records::uidmap::Load(records::uidmap::MapPath()).map;
    map.Add(Kind::Tickler, 0, 1, "uid-other");
    map.Add(Kind::Tickler, 1, recurring::TicklerDigest(same), "uid-first-same");
    map.Add(Kind::Tickler, 2, recurring::TicklerDigest(same), "uid-second-same");
    map.Add(Kind::Weekly, 1, 1, "uid-weekly");
    const std::string tic = Read("vog.tic");
    map.generation[2] = records::uidmap::Digest(
        std::span(reinterpret_cast<const std::uint8_t*>(tic.data()), tic.size()));
    ASSERT_TRUE(records::uidmap::Save(records::uidmap::MapPath(), map));

    ASSERT_EQ(DeleteTickler(1), recurring::kDeleted);
    EXPECT_EQ(UidSlots(Kind::Tickler),
              (std::map<std::string, int>{
                  {"uid-other", 0}, {"uid-first-same", -1}, {"uid-second-same", 1}}));
    ASSERT_TRUE(DeleteWeekly(1));
    CurrentWeekly() = Weekly("Second", 2027, 1, 5, 2, true, 1);
    ASSERT_EQ(AddWeekly(), 1);
    EXPECT_EQ(UidSlots(Kind::Weekly)["uid-weekly"], -1);
}
