// The stored layouts of the computer log, work log and client records, byte by byte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "worklog/client_record.h"
#include "worklog/log_record.h"

namespace {

using namespace worklog;

// The tests encode records, check single bytes at fixed offsets and decode them again, so a layout
// change fails here even if encoder and decoder change together. Numbers are stored low byte
// first, and texts end in a zero byte inside a field of fixed size. Company supplies the filled
// client record that both the current and the old layout are checked against.
TEST(LogRecords, ComputerAndWorkRecordsShareTheStampLayout) {
    WorkLogRecord w;
    w.stamp = LogStamp{CalDate{2026, 24, 12}, ClockTime{30, 11}, kLogOn};
    w.task.Set("Design");
    const WorkLogBytes b = EncodeWorkLog(w);
    // Minute 30 and hour 11 come first, then two unused bytes, the year 2026 as 0x07EA, day 24,
    // month 12 and the kind in two bytes.
    const std::array<std::uint8_t, 10> stamp{30, 11, 0, 0, 0xEA, 0x07, 24, 12, 1, 0};
    EXPECT_TRUE(std::equal(stamp.begin(), stamp.end(), b.begin()));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 10)), "Design");
    // The task field runs from byte 10 to byte 25, which leaves room for fifteen characters and
    // the terminator.
    EXPECT_EQ(b[25], 0);
    EXPECT_EQ(DecodeWorkLog(b), w);

    const ComputerLogBytes c = EncodeComputerLog(w.stamp);
    EXPECT_TRUE(std::equal(stamp.begin(), stamp.end(), c.begin()));
    EXPECT_EQ(DecodeComputerLog(c), w.stamp);
}

// With no zero byte in the record, the reader must stop the task after fifteen characters by
// itself. Bytes 2 and 3 are dropped on reading, so writing the record again turns them into zero.
TEST(LogRecords, ReadersIgnoreTheUnusedBytesAndStopATaskAtItsField) {
    WorkLogBytes b{};
    b.fill('x');  // no zero byte anywhere
    b[2] = 0x12;
    b[3] = 0x34;
    const WorkLogRecord r = DecodeWorkLog(b);
    EXPECT_EQ(r.task.View(), std::string(15, 'x'));
    const WorkLogBytes again = EncodeWorkLog(r);
    EXPECT_EQ(again[2], 0);
    EXPECT_EQ(again[25], 0) << "the terminator is always written";
}

ClientRecord Company() {
    ClientRecord c;
    c.name.Set("Acme Widgets");
    c.phone.Set("555-0100");
    c.contact.Set("R. Runner");
    c.description.Set("Rockets");
    c.type = kClientCompany;
    c.inUse = 1;
    // Four different bytes make the byte order visible: 0x04 is expected at offset 115 and 0x01 at
    // 118.
    c.jobNumber = 0x01020304;
    c.startDate = CalDate{1994, 3, 3};
    c.rate.Set("12,50");
    c.hasProgram = 1;
    c.program.Set("/usr/bin/editor");
    c.commandLine.Set("notes.txt");
    c.directory.Set("/home/work");
    return c;
}

// The record is packed: the job number starts at the odd offset 115, so the bytes cannot be those
// of a struct with the usual alignment.
TEST(ClientRecord, EveryFieldAtItsOffset) {
    const ClientRecord c = Company();
    const ClientBytes b = EncodeClient(c);
    // The text is read up to its first zero byte, so a field without a terminator would run on
    // into the next one and fail the comparison.
    const auto text = [&](std::size_t at) {
        return std::string(reinterpret_cast<const char*>(b.data() + at));
    };
    EXPECT_EQ(text(0), "Acme Widgets");
    EXPECT_EQ(text(31), "555-0100");
    EXPECT_EQ(text(49), "R. Runner");
    EXPECT_EQ(text(80), "Rockets");
    EXPECT_EQ(b[111], 3);
    EXPECT_EQ(b[113], 1);
    EXPECT_EQ(b[115], 0x04);
    EXPECT_EQ(b[118], 0x01);
    EXPECT_EQ(b[119], 0xCA);  // 1994 = 0x07CA
    EXPECT_EQ(b[120], 0x07);
    EXPECT_EQ(b[121], 3);
    EXPECT_EQ(b[122], 3);
    EXPECT_EQ(text(123), "12,50");
    EXPECT_EQ(b[134], 1);
    EXPECT_EQ(text(136), "/usr/bin/editor");
    EXPECT_EQ(text(216), "notes.txt");
    EXPECT_EQ(text(282), "/home/work");
    EXPECT_EQ(DecodeClient(b), c);
}

// The cut at 123 falls just before the rate, so the rate and the program fields must come back
// with their empty defaults.
TEST(ClientRecord, TheOldLayoutIsTheFirst123Bytes) {
    const ClientBytes b = EncodeClient(Company());
    const ClientRecord old =
        DecodeOldClient(std::span<const std::uint8_t, kOldClientRecordSize>(b.data(), 123));
    EXPECT_EQ(old.name.View(), "Acme Widgets");
    EXPECT_EQ(old.jobNumber, 0x01020304);
    EXPECT_EQ(old.startDate, (CalDate{1994, 3, 3}));
    EXPECT_TRUE(old.rate.Empty());
    EXPECT_EQ(old.hasProgram, 0);
    EXPECT_TRUE(old.program.Empty());
}

TEST(ClientRecord, TheRateKeepsEightCharactersAndTheHeaderNamesTheVersion) {
    ClientRecord c;
    // The limit passed to Set does the cutting here, as the field itself, from byte 123 to 133,
    // has room for more than eight characters.
    c.rate.Set("1234567890", kRateLength);
    EXPECT_EQ(c.rate.View(), "12345678");
    const ClientBytes h = EncodeClient(ClientHeader());
    EXPECT_EQ(h[0], '8');
    // Apart from the version digit at the start of the name field, the header is all zeros, so it
    // does not count as a client in use.
    EXPECT_EQ(std::count(h.begin() + 1, h.end(), 0), kClientRecordSize - 1);
}

}  // namespace
