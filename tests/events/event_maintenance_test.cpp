/*
 * Checks the two operations that rewrite a whole event file: compression, which drops free slots,
 * and conversion from the two older record layouts. A test lays down the file with MakeFile or
 * WriteOld, runs the operation, then decodes the result with Records or compares raw bytes. Both
 * operations go through the work file vog.tmp, so putting a directory or a device link under that
 * name is how failures are forced. Message boxes are collected in `boxes` in the order shown. The
 * last test also follows the UID map, which has to stay in step with the slots that compression
 * moves.
 */
#include "events/event_maintenance.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "events/event_digest.h"
#include "records/uid_map.h"

#include "event_fixture.h"

namespace {

namespace fs = std::filesystem;
using events::EncodeEvent;
using events::kEventRecordSize;

class Maintenance : public EventFiles {
  protected:
    // Writes the header first, so records[i] lands in slot i + 1. Record numbers are stored as
    // given; a test that needs them to match the slots sets them with Numbered or Free.
    void MakeFile(const std::vector<EventRecord>& records, const char* name = "vog.d8a") {
        std::vector<std::uint8_t> bytes;
        const auto header = EncodeEvent(events::HeaderRecord());
        bytes.insert(bytes.end(), header.begin(), header.end());
        for (const EventRecord& r : records) {
            const auto b = EncodeEvent(r);
            bytes.insert(bytes.end(), b.begin(), b.end());
        }
        Write(File(name), bytes);
    }
    static EventRecord Numbered(EventRecord e, std::int32_t n) {
        e.recordNumber = n;
        return e;
    }
    // The number is set after ClearEvent, which would reset it to 0.
    static EventRecord Free(std::int32_t n) {
        EventRecord e;
        ClearEvent(e);
        e.recordNumber = n;
        return e;
    }
    // Index 0 of the result is the header. A file that fails to load gives an empty vector, so
    // callers should check the size before indexing.
    std::vector<EventRecord> Records(const char* name = "vog.d8a") const {
        std::vector<EventRecord> out;
        const auto image = events::EventFileImage::Load(File(name).string());
        for (std::int32_t n = 0; image && n < image->Count(); ++n) out.push_back(image->Record(n));
        return out;
    }
    // An old-layout record: offsets 0..52 as now, a 16-bit record number, and for version 2
    // category and priority.
    static std::vector<std::uint8_t> OldRecord(int version, const char* notice, std::int16_t inUse,
                                               std::int16_t recordNumber, std::int16_t category = 0,
                                               std::int16_t priority = 0) {
        // 53 bytes common to both versions plus a 2-byte record number make 55; category and
        // priority, 2 bytes each, make 59.
        std::vector<std::uint8_t> r(version == 1 ? 55 : 59, 0);
        // The terminator is not copied; the zero fill supplies it. The notice must stay shorter
        // than 43 characters or it would run into the in-use field at 43.
        std::memcpy(r.data(), notice, std::strlen(notice));
        // Only the low byte is written and offset 44 stays 0, so this helper suits values from 0
        // to 255. Category and priority below are written the same way.
        r[43] = static_cast<std::uint8_t>(inUse);
        r[45] = 7;     // month
        r[46] = 4;     // day
        r[47] = 0xC6;  // year 1990
        r[48] = 0x07;
        r[49] = 3;     // early
        r[50] = 0x11;  // reserved, kept
        r[51] = 0x22;
        r[52] = 0x33;
        // Low byte first, and negative numbers keep their bit pattern: 300 becomes 2C 01, -2
        // becomes FE FF.
        r[53] = static_cast<std::uint8_t>(recordNumber & 0xFF);
        r[54] = static_cast<std::uint8_t>((recordNumber >> 8) & 0xFF);
        if (version == 2) {
            r[55] = static_cast<std::uint8_t>(category);
            r[57] = static_cast<std::uint8_t>(priority);
        }
        return r;
    }
    void WriteOld(const char* name, const std::vector<std::vector<std::uint8_t>>& records,
                  std::size_t extra = 0) {
        std::vector<std::uint8_t> bytes;
        for (const auto& r : records) bytes.insert(bytes.end(), r.begin(), r.end());
        // The filler must be shorter than one old record if it is to stand for a partial one.
        bytes.resize(bytes.size() + extra, 0x5A);
        Write(File(name), bytes);
    }
};

// Six records with the header, two of them free, leave four. The survivors close up, so b moves
// from slot 3 to 2 and c from 5 to 3.
TEST_F(Maintenance, CompressionDropsFreeSlotsAndKeepsOrderAndNumbers) {
    MakeFile({Numbered(MakeEvent("a", 1, 1, 0), 1), Free(2), Numbered(MakeEvent("b", 2, 2, 0), 3),
              Free(4), Numbered(MakeEvent("c", 3, 3, 0), 5)});
    ASSERT_TRUE(events::CompressEventFileNow());
    const auto records = Records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].Notice(), "8");
    EXPECT_EQ(records[1].Notice(), "a");
    EXPECT_EQ(records[2].Notice(), "b");
    EXPECT_EQ(records[3].Notice(), "c");
    EXPECT_EQ(records[2].recordNumber, 3);  // old positions stay inside the records
    EXPECT_EQ(records[3].recordNumber, 5);
    EXPECT_FALSE(fs::exists(File("vog.tmp")));
}

TEST_F(Maintenance, OnlyFreeSlotsCompressToTheHeader) {
    MakeFile({Free(1), Free(2), Free(3)});
    ASSERT_TRUE(events::CompressEventFileNow());
    EXPECT_EQ(fs::file_size(File("vog.d8a")), kEventRecordSize);
}

TEST_F(Maintenance, CompressCopiesRecordsByteForByte) {
    MakeFile({MakeEvent("a", 1, 1, 0)});
    auto bytes = Bytes(File("vog.d8a"));
    // The notice "a" ends at offset 1, so offset 20 lies in the unused rest of its field; offset
    // 50 is a reserved byte.
    bytes[kEventRecordSize + 20] = 'q';  // after the notice's zero: kept as it was
    bytes[kEventRecordSize + 50] = 0x99;
    Write(File("vog.d8a"), bytes);
    ASSERT_TRUE(events::CompressEventFileNow());
    // There is no free slot to drop, so the output must equal the input, header included.
    EXPECT_EQ(Bytes(File("vog.d8a")), bytes);
}

// The ways compression can fail halfway; each leaves the event file as it was.
TEST_F(Maintenance, FailedCompressionLeavesTheFileWhole) {
    // The free slot matters: a compression that went through would shorten the file, so equal
    // bytes prove that it was left alone.
    MakeFile({MakeEvent("a", 1, 1, 0), Free(2), MakeEvent("b", 2, 2, 0)});
    const auto original = Bytes(File("vog.d8a"));

    fs::create_directory(File("vog.tmp"));  // the work file cannot be created
    EXPECT_FALSE(events::CompressEventFileNow());
    EXPECT_EQ(Bytes(File("vog.d8a")), original);
    fs::remove(File("vog.tmp"));

    fs::create_symlink("/dev/full", File("vog.tmp"));  // a device is never written as the work file
    EXPECT_FALSE(events::CompressEventFileNow());
    EXPECT_EQ(Bytes(File("vog.d8a")), original);
    // Removes the link itself, not the device it points to.
    fs::remove(File("vog.tmp"));

    Write(File("vog.d8a"), {original.begin(), original.begin() + 30});  // no whole header
    EXPECT_FALSE(events::CompressEventFileNow());
    EXPECT_EQ(fs::file_size(File("vog.d8a")), 30u);

    // A missing event file is a failure, and the attempt must not create one.
    fs::remove(File("vog.d8a"));
    EXPECT_FALSE(events::CompressEventFileNow());
    EXPECT_FALSE(fs::exists(File("vog.d8a")));
}

TEST_F(Maintenance, CompressAsksAndReports) {
    MakeFile({Free(1), MakeEvent("a", 1, 1, 0)});
    EXPECT_TRUE(CompressEventFile(nullptr));  // the headless default answer is OK
    // One box asks before the work, the other reports the result.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "msgbox \"Date Vog\" \"Compress Event File\" OK/Cancel question");
    EXPECT_EQ(boxes[1], "msgbox \"Date Vog\" \"Your Event File Was Compressed\" OK information");
    EXPECT_EQ(Records().size(), 2u);

    // Emptied so that the indexes below count the second run's boxes only.
    boxes.clear();
    fs::create_directory(File("vog.tmp"));
    EXPECT_FALSE(CompressEventFile(nullptr));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(
        boxes[1],
        "msgbox \"Date Vog\" \"An Error Occurred\\r\\nYour Event File Was NOT Compressed\" OK "
        "exclamation");
}

TEST_F(Maintenance, VersionOneGetsCategoryEightAndPriorityOne) {
    // The header's notice holds the version, "1" here, and conversion replaces it with "8".
    WriteOld("vog.d8a", {OldRecord(1, "1", 0, 0), OldRecord(1, "Birthday", 1, 1),
                         OldRecord(1, "Wrapped", 1, -2)});
    ASSERT_TRUE(events::ConvertEventFile(File("vog.d8a").string(), 1));
    EXPECT_EQ(fs::file_size(File("vog.d8a")), 3 * kEventRecordSize);
    const auto records = Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Notice(), "8");
    EXPECT_EQ(records[1].Notice(), "Birthday");
    // The loop includes the header: apart from its notice, its fields are carried over like those
    // of any other record.
    for (const EventRecord& r : records) {
        EXPECT_EQ(r.category, 8);
        EXPECT_EQ(r.priority, 1);
        EXPECT_EQ(r.month, 7);
        EXPECT_EQ(r.day, 4);
        EXPECT_EQ(r.year, 1990);
        EXPECT_EQ(r.early, 3);
        EXPECT_EQ(r.reserved1, 0x11);
        // Bytes 0x22 and 0x33 at offsets 51 and 52, low byte first.
        EXPECT_EQ(r.reserved2, 0x3322);
    }
    EXPECT_EQ(records[1].inUse, 1);
    EXPECT_EQ(records[1].recordNumber, 1);
    // Taken as unsigned, the bytes FE FF would give 65534.
    EXPECT_EQ(records[2].recordNumber, -2);  // widened with its sign
    EXPECT_EQ(EventFileVersion(), 8);
}

TEST_F(Maintenance, VersionTwoKeepsCategoryAndPriority) {
    // Record number 300 needs both of its bytes, so a conversion that read only the low one would
    // give 44.
    WriteOld("vog.sav", {OldRecord(2, "2", 0, 0, 0, 0), OldRecord(2, "Bill", 1, 300, 3, 5)},
             /*extra=*/20);  // a partial old record at the end is not a record
    ASSERT_TRUE(events::ConvertEventFile(File("vog.sav").string(), 2));
    const auto records = Records("vog.sav");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Notice(), "8");
    EXPECT_EQ(records[1].Notice(), "Bill");
    EXPECT_EQ(records[1].recordNumber, 300);
    EXPECT_EQ(records[1].category, 3);
    EXPECT_EQ(records[1].priority, 5);
    // The 20 trailing bytes are dropped: the size is exactly two new records.
    EXPECT_EQ(fs::file_size(File("vog.sav")), 2 * kEventRecordSize);
}

TEST_F(Maintenance, OtherVersionsAreNotConverted) {
    WriteOld("vog.d8a", {OldRecord(1, "3", 0, 0), OldRecord(1, "x", 1, 1)});
    WriteOld("vog.sav", {OldRecord(1, "3", 0, 0)});
    const auto d8a = Bytes(File("vog.d8a"));
    const auto sav = Bytes(File("vog.sav"));
    // The question is answered OK, so the refusal comes from the version number and not from the
    // user. The second box says so, and both files keep their bytes.
    EXPECT_FALSE(ConvertOldEvents(nullptr, 3));
    EXPECT_EQ(Bytes(File("vog.d8a")), d8a);
    EXPECT_EQ(Bytes(File("vog.sav")), sav);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(
        boxes[0],
        "msgbox \"Date Vog\" \"An OLD Data Format Was Located. Convert It ?\" OK/Cancel question");
    EXPECT_EQ(
        boxes[1],
        "msgbox \"Date Vog\" \"Your Data Must Be Converted Before You Proceed\" OK exclamation");
}

TEST_F(Maintenance, ConvertsBothFiles) {
    WriteOld("vog.d8a", {OldRecord(2, "2", 0, 0), OldRecord(2, "x", 1, 1, 4, 2)});
    WriteOld("vog.sav", {OldRecord(2, "2", 0, 0), OldRecord(2, "old", 1, 7, 1, 1)});
    EXPECT_TRUE(ConvertOldEvents(nullptr, 2));
    EXPECT_EQ(boxes.size(), 1u);  // only the question
    EXPECT_EQ(Records("vog.d8a").size(), 2u);
    // Record 0 is the converted header, so the old event is record 1.
    EXPECT_EQ(Records("vog.sav")[1].Notice(), "old");
    EXPECT_FALSE(fs::exists(File("vog.tmp")));
}

TEST_F(Maintenance, FailedConversionLeavesTheFileWhole) {
    WriteOld("vog.d8a", {OldRecord(1, "1", 0, 0), OldRecord(1, "x", 1, 1)});
    const auto original = Bytes(File("vog.d8a"));
    // The work file is refused before the event file is touched, as with compression.
    fs::create_symlink("/dev/full", File("vog.tmp"));
    EXPECT_FALSE(events::ConvertEventFile(File("vog.d8a").string(), 1));
    EXPECT_EQ(Bytes(File("vog.d8a")), original);
    fs::remove(File("vog.tmp"));

    fs::create_directory(File("vog.tmp"));
    EXPECT_FALSE(events::ConvertEventFile(File("vog.d8a").string(), 1));
    EXPECT_EQ(Bytes(File("vog.d8a")), original);
    fs::remove(File("vog.tmp"));

    // A file that does not exist fails too.
    EXPECT_FALSE(events::ConvertEventFile(File("missing").string(), 1));
}

}  // namespace

namespace {

// Digests the whole file in the form the map's generation uses, so a test can tell whether map and
// file belong together.
std::uint64_t FileDigest(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return records::uidmap::Digest(bytes);
}

}  // namespace

// The UID map follows compression: each UID to its record's new slot, the map's generation the
// new file's, equal records each with its own UID. A map that edits and deletes made since left
// out of step is first brought in step by content: the edited record keeps its UID, the deleted
// one's is gone.
TEST_F(Maintenance, CompressionMovesTheUidMapWithTheRecords) {
    using records::uidmap::Kind;
    // Both passes share one directory, so each rewrites the event file and refills the map from
    // empty.
    for (const bool editedSince : {false, true}) {
        const EventRecord a = MakeEvent("a", 1, 1, 0);
        const EventRecord x = MakeEvent("x", 2, 2, 0);
        const EventRecord same = MakeEvent("same", 4, 4, 0);
        MakeFile({Numbered(a, 1), Numbered(x, 2), Numbered(same, 3), Free(4), Numbered(same, 5)});
        records::uidmap::Map map = records::uidmap::Load(records::uidmap::MapPath()).map;
        map.entries.clear();
        map.chunks.clear();
        map.Add(Kind::Event, 1, events::ContentDigest(a), "uid-a");
        map.Add(Kind::Event, 2, events::ContentDigest(x), "uid-x");
        // The two "same" records have equal digests; only slot and UID tell them apart. The extra
        // "etag=x" on the first shows whether its fields travel with the right UID.
        map.Add(Kind::Event, 3, events::ContentDigest(same), "uid-first-same", "etag=x");
        map.Add(Kind::Event, 5, events::ContentDigest(same), "uid-second-same");
        // Matches the file as it is now. When editedSince is set, the file is rewritten below
        // without the map, and this digest goes stale.
        map.generation[0] = FileDigest(File("vog.d8a"));
        ASSERT_TRUE(records::uidmap::Save(records::uidmap::MapPath(), map));
        if (editedSince) {
            EventRecord edited = MakeEvent("a edited", 1, 1, 0);
            MakeFile({Numbered(edited, 1), Free(2), Numbered(same, 3), Free(4), Numbered(same, 5)});
        }
        ASSERT_TRUE(events::CompressEventFileNow());
        const auto after = records::uidmap::Load(records::uidmap::MapPath());
        ASSERT_TRUE(after.ok);
        // Each UID with its slot after compression, or -1 once its entry is marked Gone.
        std::map<std::string, int> slots;
        for (const auto& e : after.map.entries)
            slots[std::string(after.map.Uid(e))] = e.kind == Kind::Gone ? -1 : e.slot;
        // Unedited, only slot 4 is free, so 5 moves to 4. Edited, slots 2 and 4 are free, so 3
        // moves to 2 and 5 to 3, while uid-a stays at 1 although its content changed.
        const std::map<std::string, int> expected =
            editedSince
                ? std::map<std::string, int>{{"uid-a", 1},
                                             {"uid-x", -1},
                                             {"uid-first-same", 2},
                                             {"uid-second-same", 3}}
                : std::map<std::string, int>{
                      {"uid-a", 1}, {"uid-x", 2}, {"uid-first-same", 3}, {"uid-second-same", 4}};
        EXPECT_EQ(slots, expected) << editedSince;
        for (const auto& e : after.map.entries)
            if (after.map.Uid(e) == "uid-first-same") {
                EXPECT_EQ(after.map.Fields(e), "etag=x");
            }
        // Compression rewrote the file, so the old digest would make the map look out of step.
        EXPECT_EQ(after.map.generation[0], FileDigest(File("vog.d8a")));
    }
}
