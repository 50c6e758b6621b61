/*
 * Checks the event file functions on real files: creating, counting, reading, writing in place,
 * into a free slot or at the end, moving to the old-event file, and reading a file as a whole. The
 * single-record functions share one record, CurrentEvent(): a test fills it before a write, and a
 * successful read replaces it. Records have a fixed size and record 0 is the header, so events
 * start at 1 and WriteEvent(0) means "find a place". WriteEvent and AppendEvent put the number of
 * the slot they used into the shared record.
 */
#include "events/event_file.h"

#include <gtest/gtest.h>

#include <tuple>

#include "event_fixture.h"

namespace {

namespace fs = std::filesystem;
using events::EncodeEvent;
using events::kEventRecordSize;

class EventFile : public EventFiles {
  protected:
    static std::string EventPath() { return DataFilePaths().eventFile; }
    // An event file of a header and the given records, written straight to disk.
    void MakeFile(const std::vector<EventRecord>& records, const char* name = "vog.d8a") {
        std::vector<std::uint8_t> bytes;
        // The header goes first, so element i of the vector becomes record i + 1 of the file.
        const auto header = EncodeEvent(events::HeaderRecord());
        bytes.insert(bytes.end(), header.begin(), header.end());
        for (const EventRecord& r : records) {
            const auto b = EncodeEvent(r);
            bytes.insert(bytes.end(), b.begin(), b.end());
        }
        Write(File(name), bytes);
    }
    static EventRecord Free() {
        EventRecord e;
        ClearEvent(e);
        return e;
    }
    // Reads the notices back from the disk, so a test sees what was really written. The list
    // starts after the header, a free slot gives an empty text, and a file that can't be loaded
    // gives an empty list.
    static std::vector<std::string> Notices() {
        std::vector<std::string> out;
        const auto image = events::EventFileImage::Load(DataFilePaths().eventFile);
        for (std::int32_t n = 1; image && n < image->Count(); ++n) {
            out.emplace_back(image->Record(n).Notice());
        }
        return out;
    }
};

TEST_F(EventFile, CreatedFileHoldsOnlyTheHeader) {
    ASSERT_TRUE(CreateEventFile(EventPath()));
    EXPECT_EQ(fs::file_size(File("vog.d8a")), kEventRecordSize);
    EXPECT_EQ(CountRecords(EventPath()), 1);
    EXPECT_EQ(EventFileVersion(), 8);
    ASSERT_TRUE(ReadEvent(0));
    EXPECT_EQ(CurrentEvent().Notice(), "8");
    EXPECT_EQ(CurrentEvent().inUse, 0);
    EXPECT_EQ(CurrentEvent().year, -1);
    // The header is the only record, so number 1 is already past the end.
    EXPECT_FALSE(ReadEvent(1));
}

TEST_F(EventFile, CreateFailsInAMissingDirectory) {
    EXPECT_FALSE(CreateEventFile((dir / "missing" / "vog.d8a").string()));
}

// 130 bytes are two records of 61 and 8 bytes over. The rest is neither counted nor readable as
// record 2, and a missing file counts as 0 records.
TEST_F(EventFile, CountIgnoresATrailingPartialRecord) {
    Write(File("vog.d8a"), std::vector<std::uint8_t>(130, 0));
    EXPECT_EQ(CountRecords(EventPath()), 2);
    EXPECT_TRUE(ReadEvent(1));
    EXPECT_FALSE(ReadEvent(2));  // only 8 bytes there
    EXPECT_FALSE(ReadEvent(-1));
    EXPECT_EQ(CountRecords((dir / "none").string()), 0);
}

// Slots 2 and 4 are free. The first write takes 2, the second 4, and the third finds none and adds
// record 5, which makes 6 with the header.
TEST_F(EventFile, NewEventTakesTheLowestFreeSlot) {
    MakeFile({MakeEvent("a", 1, 1, 0), Free(), MakeEvent("c", 3, 3, 0), Free()});
    CurrentEvent() = MakeEvent("new", 5, 5, 0);
    ASSERT_TRUE(WriteEvent(0));
    EXPECT_EQ(CurrentEvent().recordNumber, 2);
    EXPECT_EQ(Notices(), (std::vector<std::string>{"a", "new", "c", ""}));
    ASSERT_TRUE(ReadEvent(2));
    EXPECT_EQ(CurrentEvent().recordNumber, 2);
    CurrentEvent() = MakeEvent("next", 6, 6, 0);
    ASSERT_TRUE(WriteEvent(0));
    EXPECT_EQ(CurrentEvent().recordNumber, 4);
    CurrentEvent() = MakeEvent("end", 7, 7, 0);
    ASSERT_TRUE(WriteEvent(0));  // no free slot left: the end of the file
    EXPECT_EQ(CurrentEvent().recordNumber, 5);
    EXPECT_EQ(CountRecords(EventPath()), 6);
}

// Slot 1 is free and WriteEvent(0) would take it; AppendEvent leaves it alone and adds record 3.
TEST_F(EventFile, AppendGoesToTheEndAlthoughSlotsAreFree) {
    MakeFile({Free(), MakeEvent("b", 1, 1, 0)});
    CurrentEvent() = MakeEvent("appended", 2, 2, 0);
    ASSERT_TRUE(AppendEvent());
    EXPECT_EQ(CurrentEvent().recordNumber, 3);
    EXPECT_EQ(Notices(), (std::vector<std::string>{"", "b", "appended"}));
    ASSERT_TRUE(ReadEvent(3));
    EXPECT_EQ(CurrentEvent().recordNumber, 3);
}

// The file has two whole records, 122 bytes, and 20 bytes of rest. The new record must start at
// byte 122, over the rest, and end at 183. Written at byte 142 it would lie across two record
// positions, and every later record would be read shifted.
TEST_F(EventFile, AppendAfterAPartialRecordKeepsRecordsOnTheirBoundaries) {
    MakeFile({MakeEvent("a", 1, 1, 0)});
    auto bytes = Bytes(File("vog.d8a"));
    bytes.resize(bytes.size() + 20, 0x77);  // a broken write left 20 bytes behind
    Write(File("vog.d8a"), bytes);
    CurrentEvent() = MakeEvent("b", 2, 2, 0);
    ASSERT_TRUE(AppendEvent());
    EXPECT_EQ(CurrentEvent().recordNumber, 2);
    EXPECT_EQ(fs::file_size(File("vog.d8a")), 3 * kEventRecordSize);
    ASSERT_TRUE(ReadEvent(2));
    EXPECT_EQ(CurrentEvent().Notice(), "b");
}

TEST_F(EventFile, EditInPlaceAndOldEvents) {
    MakeFile({MakeEvent("a", 1, 1, 0), MakeEvent("b", 2, 2, 0)});
    MakeFile({}, "vog.sav");
    ASSERT_TRUE(ReadEvent(2));
    CurrentEvent().SetNotice("b edited");
    // A wrong number on purpose: WriteEvent must replace it with 2, the slot it writes to.
    CurrentEvent().recordNumber = 77;
    ASSERT_TRUE(WriteEvent(2));
    EXPECT_EQ(CurrentEvent().recordNumber, 2);
    EXPECT_EQ(Notices(), (std::vector<std::string>{"a", "b edited"}));

    ASSERT_TRUE(ReadEvent(1));
    // The event is copied to the old-event file before the shared record is cleared. In the other
    // order an empty record would be moved and the event lost.
    ASSERT_TRUE(AppendOldEvent());
    ClearEvent(CurrentEvent());
    ASSERT_TRUE(WriteEvent(1));
    ASSERT_TRUE(ReadOldEvent(1));
    EXPECT_EQ(CurrentEvent().Notice(), "a");
    // MakeFile stored the record with number 0, and AppendOldEvent, unlike AppendEvent, does not
    // renumber it.
    EXPECT_EQ(CurrentEvent().recordNumber, 0);  // moved unchanged
    ASSERT_TRUE(ReadEvent(1));
    EXPECT_EQ(CurrentEvent().inUse, 0);
    EXPECT_EQ(CurrentEvent().recordNumber, 1);
}

// A write never creates the file; that is left to CreateEventFile. Each call reports the failure
// by its result, without a message box.
TEST_F(EventFile, WritesWithoutAFileDoNothing) {
    CurrentEvent() = MakeEvent("x", 1, 1, 0);
    EXPECT_FALSE(WriteEvent(0));
    EXPECT_FALSE(WriteEvent(3));
    EXPECT_FALSE(AppendEvent());
    EXPECT_FALSE(AppendOldEvent());
    EXPECT_FALSE(fs::exists(File("vog.d8a")));
    EXPECT_FALSE(ReadEvent(0));
    EXPECT_EQ(EventFileVersion(), 0);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(EventFile, AShortWriteIsAFailure) {
    // On Linux /dev/full can be opened, but each write to it fails for lack of space. The failure
    // therefore comes after the opening, and with buffered output perhaps not before the flush, so
    // a successful open alone must not count as success.
    fs::create_symlink("/dev/full", File("vog.d8a"));
    CurrentEvent() = MakeEvent("x", 1, 1, 0);
    EXPECT_FALSE(WriteEvent(3));
    EXPECT_FALSE(AppendEvent());
}

// The version is read from the leading digits of the header's notice, so "12 and more" is 12. Text
// without a number gives 0, the same result as a missing file.
TEST_F(EventFile, VersionIsTheNumberAtTheStartOfTheHeader) {
    EventRecord header = events::HeaderRecord();
    header.SetNotice("12 and more");
    auto b = EncodeEvent(header);
    Write(File("vog.d8a"), {b.begin(), b.end()});
    EXPECT_EQ(EventFileVersion(), 12);
    header.SetNotice("none");
    b = EncodeEvent(header);
    Write(File("vog.d8a"), {b.begin(), b.end()});
    EXPECT_EQ(EventFileVersion(), 0);
}

// The notice takes bytes 0 to 42, in use 43 and 44 with the low byte first, the month 45 and the
// day 46. With no terminator in the notice, reading must still stop at 42 characters and not run
// on into the next fields. Month 40 is kept as stored, and DueCheck answers that such an event is
// not due.
TEST_F(EventFile, DamagedRecordFromDiskStaysInItsFields) {
    events::EventBytes damaged{};
    damaged.fill('z');  // no terminator in the notice
    damaged[43] = 1;    // in use
    damaged[44] = 0;
    damaged[45] = 40;  // month 40
    damaged[46] = 99;  // day 99
    MakeFile({});
    auto bytes = Bytes(File("vog.d8a"));
    bytes.insert(bytes.end(), damaged.begin(), damaged.end());
    Write(File("vog.d8a"), bytes);
    ASSERT_TRUE(ReadEvent(1));
    EXPECT_EQ(CurrentEvent().Notice(), std::string(42, 'z'));
    EXPECT_EQ(CurrentEvent().month, 40);
    EXPECT_EQ(DueCheck(CurrentEvent()), events::kNotDue);
}

TEST_F(EventFile, ImageReadsTheWholeFileAtOnce) {
    std::vector<EventRecord> records;
    records.reserve(500);
    for (int i = 0; i < 500; ++i)
        records.push_back(MakeEvent(("e" + std::to_string(i)).c_str(), 1, 1, 0));
    MakeFile(records);
    const auto image = events::EventFileImage::Load(EventPath());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Count(), 501);
    // The notices count from e0 in record 1, so record 500 holds e499.
    EXPECT_EQ(image->Record(500).Notice(), "e499");
    EXPECT_FALSE(events::EventFileImage::Load((dir / "none").string()));
}

TEST_F(EventFile, ReaderInspectsCountsAndScansThroughOneOpening) {
    const events::EventFileReader missing(EventPath());
    EXPECT_EQ(missing.State().kind, events::EventFileKind::kMissing);
    EXPECT_EQ(missing.Count(), 0);
    // For a missing file the scan returns false, which tells it apart from a file that was read.
    EXPECT_FALSE(missing.ScanBytes([](std::int32_t, auto) { return true; }));

    std::vector<EventRecord> records;
    for (int i = 1; i <= 3000; ++i) {  // over more than one block of the scan
        // The remainders run through month 0 to 12, day 0 to 31 and early 0 to 14, so parts that
        // are 0 and days that don't exist in their month are stored as well. Every seventh record
        // is not in use, and the scan must deliver it all the same.
        records.push_back(MakeEvent("e", i % 13, i % 32, 2026, i % 15));
        if (i % 7 == 0) records.back().inUse = 0;
    }
    MakeFile(records);
    // A partial record at the end is no record.
    std::vector<std::uint8_t> bytes = Bytes(File("vog.d8a"));
    bytes.resize(bytes.size() + 7, 0xFF);
    Write(File("vog.d8a"), bytes);
    const events::EventFileReader reader(EventPath());
    EXPECT_EQ(reader.State().kind, events::EventFileKind::kCurrentLayout);
    EXPECT_EQ(reader.State().version, 8);
    EXPECT_EQ(reader.Count(), 3001);
    // Twice through the one opening, each time from the header on, every field where it lies.
    for (int pass = 0; pass < 2; ++pass) {
        std::int32_t seen = 0;
        ASSERT_TRUE(reader.ScanBytes([&](std::int32_t n, auto stored) {
            // Record numbers must come in sequence from 0, without a gap or repeat where one block
            // ends and the next begins.
            EXPECT_EQ(n, seen++);
            const EventRecord decoded = events::DecodeEvent(stored);
            const EventRecord& expected = n == 0 ? events::HeaderRecord() : records[n - 1];
            // Comparing the encoded bytes covers every stored field at once.
            EXPECT_EQ(EncodeEvent(decoded), EncodeEvent(expected));
            // StoredWhen takes the date fields straight from the stored bytes, so it must agree
            // with the full record on where each of them lies.
            const events::EventWhen when = events::StoredWhen(stored);
            EXPECT_EQ(std::tuple(when.inUse, when.month, when.day, when.year, when.early),
                      std::tuple(expected.inUse, expected.month, expected.day, expected.year,
                                 expected.early));
            return true;
        }));
        // Catches a scan that stops early but still returns true.
        EXPECT_EQ(seen, 3001);
    }
}

}  // namespace
