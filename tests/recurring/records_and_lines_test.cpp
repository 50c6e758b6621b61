// The tickler and Weekly+ records' stored layouts, and the lines the lists and reports show.
#include <gtest/gtest.h>

#include <string>

#include "recurring/reminder_lines.h"
#include "recurring/tickler_record.h"
#include "recurring/weekly_record.h"

namespace {

using namespace recurring;

// Pins the stored bytes of both record types and the text lines built from them. The layout tests
// encode a record, check single bytes at fixed offsets and decode it again, so a field that moves
// is caught even when encoding and decoding still agree. The line tests set only the fields they
// need and compare whole lines or columns, including weekdays outside 0 to 6, which print as
// blanks of the same width.
TEST(RecurringRecords, TicklerLayout) {
    TicklerRecord t;
    t.SetText("Water the plants");
    t.weekday = 4;
    const TicklerBytes bytes = EncodeTickler(t);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "Water the plants");
    EXPECT_EQ(bytes[31], 4);
    EXPECT_EQ(bytes[32], 0);
    EXPECT_EQ(DecodeTickler(bytes), t);

    // A stored text with no zero byte keeps 30 characters and never reads the weekday as text.
    TicklerBytes full{};
    full.fill('a');
    // Both weekday bytes set to 0xFF read back as the signed 16-bit value -1, which has no name
    // and so gives 11 spaces.
    full[31] = 0xFF;
    full[32] = 0xFF;
    const TicklerRecord odd = DecodeTickler(full);
    EXPECT_EQ(odd.Text(), std::string(30, 'a'));
    EXPECT_EQ(odd.weekday, -1);
    EXPECT_EQ(PaddedWeekday(odd.weekday), std::string(11, ' '));
}

TEST(RecurringRecords, WeeklyLayout) {
    WeeklyRecord w;
    // The text is cut to 30 characters, "Pay the rent, a notice that is", which leaves byte 30 for
    // the terminating zero.
    w.SetNotice("Pay the rent, a notice that is far too long");
    w.date = CalDate{2026, 22, 12};
    w.kind = kStationaryKind;
    w.weekday = 2;
    w.location = kLastWeek;
    w.inUse = 1;
    w.appearsEarly = 1;
    const WeeklyBytes b = EncodeWeekly(w);
    EXPECT_EQ(w.Notice().size(), 30U);
    EXPECT_EQ(b[30], 0);
    // The year is stored low byte first: 2026 is 234 + 7 * 256.
    EXPECT_EQ(b[31] | (b[32] << 8), 2026);
    EXPECT_EQ(b[33], 22);  // the day before the month
    EXPECT_EQ(b[34], 12);
    EXPECT_EQ(b[35], 2);
    EXPECT_EQ(b[37], 0);
    EXPECT_EQ(b[39], 2);
    EXPECT_EQ(b[41], 5);
    EXPECT_EQ(b[43], 1);
    EXPECT_EQ(b[45], 1);
    EXPECT_EQ(DecodeWeekly(b), w);

    // The reserved record: all zero but the weekday 7.
    const WeeklyBytes blank = EncodeWeekly(BlankWeekly());
    // Byte 39 is the low byte of the weekday; 7 lies just past Saturday, which is 6.
    for (std::size_t i = 0; i < blank.size(); ++i) EXPECT_EQ(blank[i], i == 39 ? 7 : 0) << i;
}

TEST(RecurringLines, TicklerAndTodayLines) {
    TicklerRecord t;
    t.weekday = 3;
    EXPECT_EQ(TicklerLine(t), "Wednesday  ");  // an empty text: the name and nothing more
    t.SetText("Bins out");
    t.weekday = 0;
    EXPECT_EQ(TicklerLine(t), "Sunday     Bins out");
    WeeklyRecord w;
    w.SetNotice("Board meeting");
    w.weekday = 6;
    EXPECT_EQ(WeeklyTodayLine(w), "Saturday   Board meeting");
    // A weekday without a name still takes its 11 columns, so the notice stays aligned.
    w.weekday = 9;
    EXPECT_EQ(WeeklyTodayLine(w), "           Board meeting");
}

TEST(RecurringLines, WeeklyListLine) {
    WeeklyRecord w;
    w.SetNotice("Water the orchids in the hall");
    w.weekday = 3;
    w.kind = kStationaryKind;
    // 5 January 2027 is a Tuesday, yet the line must say Wednesday: the name comes from the
    // weekday field and is not worked out from the date. Day and month differ, so a swapped order
    // would show.
    w.date = CalDate{2027, 5, 1};
    w.appearsEarly = 1;
    struct Case {
        DateOrder order;
        char separator;
        const char* date;
    };
    for (const Case& c : {Case{DateOrder::DayMonthYear, '.', "05.01.2027"},
                          Case{DateOrder::YearMonthDay, '-', "2027-01-05"},
                          Case{DateOrder::MonthDayYear, '/', "01/05/2027"}}) {
        const std::string line = WeeklyListLine(w, c.order, c.separator);
        // The columns add up to 10 + 31 + 11 + 12 + 1 = 65, and the early mark is the last
        // character, at index 64.
        ASSERT_EQ(line.size(), 65U);
        EXPECT_EQ(line.substr(0, 10), "Wednesday ");
        EXPECT_EQ(line.substr(10, 31), "Water the orchids in the hall  ");
        EXPECT_EQ(line.substr(41, 11), "Stationary ");
        EXPECT_EQ(line.substr(52, 12), std::string(c.date) + "  ");
        EXPECT_EQ(line[64], 'X');
    }
    w.kind = 0;  // anything but Stationary reads as Moving
    w.appearsEarly = 0;
    w.weekday = 7;
    const std::string line = WeeklyListLine(w, DateOrder::MonthDayYear, '/');
    EXPECT_EQ(line.substr(0, 10), std::string(10, ' '));
    EXPECT_EQ(line.substr(41, 10), "Moving    ");
    // The mark's column stays as a space, so the line does not get shorter for a record that is
    // not early.
    EXPECT_EQ(line[64], ' ');
}

}  // namespace
