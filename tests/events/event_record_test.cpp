/*
 * Pins down the byte layout of one event record and what the notice field does at its limits.
 * Records are encoded to bytes and checked offset by offset, then decoded again, and hand-made
 * bytes are decoded to see how damaged input is handled. The notice takes offsets 0 to 42, which
 * is 42 characters and a terminator, and the numbers follow it.
 */
#include "events/event_record.h"

#include <gtest/gtest.h>

namespace {

using events::DecodeEvent;
using events::EncodeEvent;
using events::EventBytes;

TEST(EventRecord, EncodesEveryFieldLittleEndianAtItsOffset) {
    EventRecord e;
    e.SetNotice("Pay the rent");
    e.inUse = 1;
    e.month = 12;
    e.day = 24;
    e.year = 2026;  // 0x07EA
    e.early = 5;
    e.reserved1 = 0xAB;
    e.reserved2 = 0xCDEF;
    e.recordNumber = 0x01020304;
    // A negative value shows that the field is signed: -2 is stored as FE FF and must come back as
    // -2.
    e.category = -2;
    e.priority = 5;
    const EventBytes b = EncodeEvent(e);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data())), "Pay the rent");
    EXPECT_EQ(b[12], 0);
    EXPECT_EQ(b[43], 1);
    EXPECT_EQ(b[44], 0);
    EXPECT_EQ(b[45], 12);
    EXPECT_EQ(b[46], 24);
    EXPECT_EQ(b[47], 0xEA);
    EXPECT_EQ(b[48], 0x07);
    EXPECT_EQ(b[49], 5);
    EXPECT_EQ(b[50], 0xAB);
    EXPECT_EQ(b[51], 0xEF);
    EXPECT_EQ(b[52], 0xCD);
    EXPECT_EQ(b[53], 0x04);
    // The highest byte of the four-byte number, at 53 to 56.
    EXPECT_EQ(b[56], 0x01);
    EXPECT_EQ(b[57], 0xFE);
    EXPECT_EQ(b[58], 0xFF);
    EXPECT_EQ(b[59], 5);
    EXPECT_EQ(b[60], 0);

    const EventRecord back = DecodeEvent(b);
    EXPECT_EQ(back.Notice(), "Pay the rent");
    EXPECT_EQ(back.inUse, 1);
    EXPECT_EQ(back.month, 12);
    EXPECT_EQ(back.day, 24);
    EXPECT_EQ(back.year, 2026);
    EXPECT_EQ(back.early, 5);
    EXPECT_EQ(back.reserved1, 0xAB);
    EXPECT_EQ(back.reserved2, 0xCDEF);
    EXPECT_EQ(back.recordNumber, 0x01020304);
    EXPECT_EQ(back.category, -2);
    EXPECT_EQ(back.priority, 5);
}

TEST(EventRecord, ANoticeWithoutItsZeroByteStopsAtTheField) {
    EventBytes b{};
    b.fill('x');  // no zero anywhere: the notice runs straight into the numbers
    // Gives the in-use field a known value right behind the unterminated notice.
    b[43] = 1;
    b[44] = 0;
    const EventRecord e = DecodeEvent(b);
    EXPECT_EQ(e.Notice(), std::string(42, 'x'));
    EXPECT_EQ(e.notice.chars.back(), '\0');
    EXPECT_EQ(e.inUse, 1);
    // Written back, the notice keeps its terminator inside the field.
    const EventBytes again = EncodeEvent(e);
    EXPECT_EQ(again[41], 'x');
    EXPECT_EQ(again[42], 0);
    EXPECT_EQ(again[43], 1);
}

TEST(EventRecord, BytesAfterTheZeroAreIgnored) {
    EventBytes b{};
    const char text[] = "Dentist\0garbage after the end";
    // Copies the embedded zero and the text behind it, but not the literal's own terminator.
    std::copy(std::begin(text), std::end(text) - 1, b.begin());
    EXPECT_EQ(DecodeEvent(b).Notice(), "Dentist");
}

TEST(EventRecord, SetNoticeKeepsFortyTwoCharacters) {
    EventRecord e;
    e.SetNotice(std::string(60, 'n'));
    EXPECT_EQ(e.Notice().size(), 42u);
    e.SetNotice("short");
    EXPECT_EQ(e.Notice(), "short");
    // Offset 6 lies past the terminator at 5 and held an 'n' from the longer notice, so setting a
    // notice also clears what was left behind it.
    EXPECT_EQ(e.notice.chars[6], '\0');
}

TEST(EventRecord, ClearedAndHeaderRecords) {
    EventRecord e;
    e.SetNotice("something");
    e.inUse = 1;
    e.month = 3;
    e.recordNumber = 9;
    e.category = 4;
    ClearEvent(e);
    const EventBytes b = EncodeEvent(e);
    for (std::size_t i = 0; i < b.size(); ++i) {
        // A cleared record is not all zeros: its year is -1, stored as FF FF.
        if (i == 47 || i == 48) {
            EXPECT_EQ(b[i], 0xFF) << i;  // year -1
        } else {
            EXPECT_EQ(b[i], 0) << i;
        }
    }
    // The header has the year of a cleared record, is not in use, and carries the version as its
    // notice.
    const EventBytes h = EncodeEvent(events::HeaderRecord());
    EXPECT_EQ(h[0], '8');
    EXPECT_EQ(h[1], 0);
    EXPECT_EQ(h[43], 0);
    EXPECT_EQ(h[47], 0xFF);
}

}  // namespace
