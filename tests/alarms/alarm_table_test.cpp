// The alarm table's changes and what they do to "vog.ala", on a real file in a fresh directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "alarms/alarm_file.h"
#include "alarms/alarm_table.h"
#include "platform/platform.h"
#include "records/data_paths.h"

namespace {

namespace fs = std::filesystem;
using namespace alarms;

// Each test works in its own directory, named after the test, so tests do not see each other's
// files. The alarm state, the data paths and the platform are shared by the whole process, which
// is why they are set up before and reset after each test.
class AlarmTable : public testing::Test {
  protected:
    void SetUp() override {
        platform::StartForTests();
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / (std::string("vog-alarms-") + info->name());
        // An earlier run that died before TearDown may have left files here; a leftover vog.ala
        // would change what LoadAlarmFile finds.
        fs::remove_all(dir);
        fs::create_directories(dir);
        ResetAlarmState();
        BuildDataPaths(dir.string() + "/");
    }
    void TearDown() override {
        ResetAlarmState();
        records::ResetDataPaths();
        platform::ResetForTests();
        fs::remove_all(dir);
    }

    fs::path AlarmPath() const { return dir / "vog.ala"; }
    std::vector<std::uint8_t> FileBytes() const {
        std::ifstream in(AlarmPath(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Reads the whole file again on each call, so a test sees what is on disk and not the table in
    // memory. Record n starts at byte n * 43 (860 bytes over 20 records). The file must hold
    // record n completely, as nothing here checks the length before the copy.
    AlarmRecord FileRecord(int n) const {
        const auto bytes = FileBytes();
        AlarmBytes b{};
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(n * kAlarmRecordSize), b.size(),
                    b.begin());
        return DecodeAlarm(b);
    }
    // Replaces the whole file with the encoded records, less the last cut bytes. cut may not
    // exceed the encoded size, or the unsigned subtraction wraps. The temporary stream closes at
    // the end of its statement, so the bytes are on disk before the test goes on.
    void WriteFile(const std::vector<AlarmRecord>& records, std::size_t cut = 0) const {
        std::vector<std::uint8_t> bytes;
        for (const AlarmRecord& r : records) {
            const AlarmBytes b = EncodeAlarm(r);
            bytes.insert(bytes.end(), b.begin(), b.end());
        }
        bytes.resize(bytes.size() - cut);
        std::ofstream(AlarmPath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<AlarmRecord> Blanks() { return {kAlarmFileRecords, BlankAlarm()}; }
    // Leaves fileRecord at its default: after a load, that number comes from the record's position
    // in the file.
    static AlarmRecord Stored(int time, const char* notice) {
        AlarmRecord a;
        a.inUse = 1;
        a.onDisk = 1;
        a.time = static_cast<std::int16_t>(time);
        a.SetNotice(notice);
        return a;
    }
    // The editor's result: a blank alarm with notice, time and location filled in.
    static void Enter(int time, const char* notice, bool disk) {
        // A reference to the shared current record, which StoreNewAlarm and StoreEditedAlarm take
        // as their input. Call Enter before each of them, since loads and deletions change the
        // current record too.
        AlarmRecord& c = Alarms().current;
        c = BlankAlarm();
        c.time = static_cast<std::int16_t>(time);
        c.SetNotice(notice);
        c.onDisk = disk ? 1 : 0;
    }

    fs::path dir;
};

TEST_F(AlarmTable, MissingFileIsCreatedWithTwentyBlankRecords) {
    EXPECT_TRUE(LoadAlarmFile());
    // An ASSERT, because FileRecord would read past the end of a shorter file.
    ASSERT_EQ(fs::file_size(AlarmPath()), 860u);
    for (int n = 0; n < kAlarmFileRecords; ++n) EXPECT_EQ(FileRecord(n), BlankAlarm());
    EXPECT_EQ(CountInUse(), 0);
    EXPECT_FALSE(fs::exists(dir / "vog.tmp"));
}

TEST_F(AlarmTable, LoadFillsFreeSlotsFromTheRecordsInUse) {
    auto records = Blanks();
    records[2] = Stored(600, "Coffee");
    records[5] = Stored(700, "Lunch");
    records[5].fired = 1;
    records[5].onDisk = 0;  // whatever the file says: a record in the file is a Disk alarm
    // Together with fired and onDisk above, a value the load has to override: the slot must end up
    // with 5, the record's real position, and not 13.
    records[5].fileRecord = 13;
    WriteFile(records);
    ASSERT_TRUE(LoadAlarmFile());
    EXPECT_EQ(CountInUse(), 2);
    // Slots fill from 0 in file order, whatever gaps lie between the records, so records 2 and 5
    // land in slots 0 and 1.
    EXPECT_EQ(Slot(0).Notice(), "Coffee");
    EXPECT_EQ(Slot(0).fileRecord, 2);
    EXPECT_EQ(Slot(1).Notice(), "Lunch");
    EXPECT_EQ(Slot(1).fileRecord, 5);
    EXPECT_EQ(Slot(1).onDisk, 1);
    EXPECT_EQ(Slot(1).fired, 0);
    EXPECT_EQ(Alarms().current.Notice(), "Lunch");  // the last one read
}

TEST_F(AlarmTable, ShortFileFailsButLoadsItsWholeRecords) {
    auto records = Blanks();
    records[0] = Stored(600, "First");
    records[10] = Stored(610, "Eleventh");
    records[11] = Stored(620, "Cut in half");
    // Of the 500 bytes left, records 0 to 10 take 473, and the other 27 are the start of record
    // 11.
    WriteFile(records, 860 - 500);  // record 11 is cut, 12 to 19 are missing
    EXPECT_FALSE(LoadAlarmFile());
    EXPECT_EQ(CountInUse(), 2);
    EXPECT_EQ(Slot(1).Notice(), "Eleventh");
    EXPECT_EQ(fs::file_size(AlarmPath()), 500u);  // left as it was
}

TEST_F(AlarmTable, NewAlarmsTakeFreeSlotsAndDiskOnesAFreeRecord) {
    auto records = Blanks();
    records[0] = Stored(600, "Kept");
    WriteFile(records);
    ASSERT_TRUE(LoadAlarmFile());
    FileOutcome outcome{};
    Enter(700, "Memory only", false);
    // Slot 0 holds the loaded alarm, so the first free slot is 1. A memory alarm needs no write,
    // hence kNothingToDo.
    EXPECT_EQ(StoreNewAlarm(outcome), 1);
    EXPECT_EQ(outcome, FileOutcome::kNothingToDo);
    Enter(710, "On disk", true);
    EXPECT_EQ(StoreNewAlarm(outcome), 2);
    EXPECT_EQ(outcome, FileOutcome::kSaved);
    // Slot and record numbers are independent: the memory alarm took slot 1 but no record, so slot
    // 2 gets record 1.
    EXPECT_EQ(Slot(2).fileRecord, 1);
    EXPECT_EQ(FileRecord(1).Notice(), "On disk");
    EXPECT_EQ(FileRecord(1).fileRecord, 1);
    EXPECT_EQ(FileRecord(2), BlankAlarm());  // the memory alarm never reaches the file
    // Starts at 3, the number of slots in use so far, and adds one alarm per remaining slot, so
    // the next store finds the table full.
    for (int i = CountInUse(); i < kAlarmSlots; ++i) {
        Enter(800 + i, "More", false);
        StoreNewAlarm(outcome);
    }
    EXPECT_EQ(CountInUse(), kAlarmSlots);
    EXPECT_EQ(StoreNewAlarm(outcome), kNoSlot);
}

TEST_F(AlarmTable, EditsMoveAlarmsBetweenDiskAndMemory) {
    auto records = Blanks();
    records[0] = Stored(600, "A");
    records[1] = Stored(610, "B");
    WriteFile(records);
    ASSERT_TRUE(LoadAlarmFile());
    // Marked as fired so that the reset by the edit below can be seen.
    Slot(0).fired = 1;

    Enter(605, "A later", true);  // Disk to Disk: its own record, waiting again
    // The second argument tells whether the alarm was a Disk alarm before the edit; the current
    // record's onDisk tells what it becomes. The two together select between rewriting, freeing
    // and taking a record.
    EXPECT_EQ(StoreEditedAlarm(0, true), FileOutcome::kSaved);
    EXPECT_EQ(Slot(0).fired, 0);
    EXPECT_EQ(Slot(0).inUse, 1);
    EXPECT_EQ(FileRecord(0).Notice(), "A later");
    EXPECT_EQ(FileRecord(0).inUse, 1);
    EXPECT_EQ(FileRecord(1).Notice(), "B");

    Enter(610, "B in memory", false);  // Disk to memory: the record is freed
    EXPECT_EQ(StoreEditedAlarm(1, true), FileOutcome::kSaved);
    EXPECT_EQ(FileRecord(1).inUse, 0);
    EXPECT_EQ(Slot(1).fileRecord, kNoFileRecord);

    Enter(620, "B back", true);  // memory to Disk: the first free record
    // Record 0 still holds "A later", so the search for a free record ends at 1, the one just
    // freed.
    EXPECT_EQ(StoreEditedAlarm(1, false), FileOutcome::kSaved);
    EXPECT_EQ(Slot(1).fileRecord, 1);
    EXPECT_EQ(FileRecord(1).Notice(), "B back");

    // Emptying the table first proves that both alarms come back from the file alone.
    ResetAlarmState();
    ASSERT_TRUE(LoadAlarmFile());
    EXPECT_EQ(CountInUse(), 2);
}

TEST_F(AlarmTable, DeleteFreesTheSlotAndTheRecord) {
    auto records = Blanks();
    records[3] = Stored(600, "Gone");
    WriteFile(records);
    ASSERT_TRUE(LoadAlarmFile());
    // The argument is the slot, 0, while the record to free is 3; the slot's fileRecord links the
    // two.
    EXPECT_EQ(DeleteAlarm(0), FileOutcome::kSaved);
    EXPECT_EQ(CountInUse(), 0);
    EXPECT_EQ(FileRecord(3).inUse, 0);
    EXPECT_EQ(Alarms().current, BlankAlarm());
    Enter(630, "Memory", false);
    FileOutcome outcome{};
    StoreNewAlarm(outcome);
    // With no record behind the alarm, only the slot is freed and the file is not written.
    EXPECT_EQ(DeleteAlarm(0), FileOutcome::kNothingToDo);
}

// A Disk alarm that finds no record is kept in memory only and never names a record: a later
// edit or deletion cannot write over another alarm's record.
TEST_F(AlarmTable, DiskAlarmThatCannotBeSavedStaysInMemoryOnly) {
    ASSERT_TRUE(LoadAlarmFile());
    // The load has just created the file; removing it makes the save of the next Disk alarm fail.
    fs::remove(AlarmPath());
    FileOutcome outcome{};
    Enter(600, "Unsaved", true);
    ASSERT_EQ(StoreNewAlarm(outcome), 0);
    EXPECT_EQ(outcome, FileOutcome::kNotSaved);
    // The store still succeeds in slot 0, but the alarm is turned into a memory alarm, which is
    // what the later edit and deletion rely on.
    EXPECT_EQ(Slot(0).onDisk, 0);
    EXPECT_EQ(Slot(0).fileRecord, kNoFileRecord);

    auto records = Blanks();
    // Record 0 is the one a blank file would have given the unsaved alarm, so a stale record
    // number would show up here as an overwrite.
    records[0] = Stored(900, "Someone else's");
    WriteFile(records);
    Enter(610, "Unsaved, edited", false);
    EXPECT_EQ(StoreEditedAlarm(0, false), FileOutcome::kNothingToDo);
    EXPECT_EQ(DeleteAlarm(0), FileOutcome::kNothingToDo);
    EXPECT_EQ(FileRecord(0).Notice(), "Someone else's");

    // A file whose records are all in use has no room either.
    std::vector<AlarmRecord> full(kAlarmFileRecords, Stored(1000, "Full"));
    WriteFile(full);
    Enter(620, "No room", true);
    StoreNewAlarm(outcome);
    EXPECT_EQ(outcome, FileOutcome::kNotSaved);
    // The size is unchanged, so no 21st record was appended.
    EXPECT_EQ(FileBytes().size(), 860u);
}

TEST_F(AlarmTable, WhatTakesTheFilesNameIsNeverReplaced) {
    fs::create_directories(AlarmPath());  // not a file: the creation fails, the load goes on
    // A true result therefore does not prove that a file exists afterwards.
    EXPECT_TRUE(LoadAlarmFile());
    EXPECT_TRUE(fs::is_directory(AlarmPath()));
}

}  // namespace
