// The alarm record's bytes, the time texts and fields, the list line, the firing window and the
// chime's decision.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alarms/alarm_list_line.h"
#include "alarms/alarm_record.h"
#include "alarms/alarm_time.h"
#include "alarms/firing_rule.h"

namespace {

using namespace alarms;

// Calls the alarm functions directly with fixed values, so each rule is checked without running
// the program. Alarm builds an in-use record from a minute of the day; the byte, list-line and
// firing tests start from it, while the time tests walk tables of cases and stream the input into
// the failure message. The chime decision takes the armed flag and hands back the new one, so
// Beeps has to carry it from one minute to the next.
AlarmRecord Alarm(int time, const char* notice = "", bool disk = false, bool fired = false) {
    AlarmRecord a;
    a.inUse = 1;
    a.time = static_cast<std::int16_t>(time);
    a.SetNotice(notice);
    a.onDisk = disk ? 1 : 0;
    a.fired = fired ? 1 : 0;
    return a;
}

TEST(AlarmRecordBytes, FieldsSitAtTheirOffsetsLittleEndian) {
    // 0x0102 has two different bytes, so a swapped order shows: the low byte 0x02 must land at 35
    // and the high byte 0x01 at 36. The file record's four bytes differ for the same reason.
    AlarmRecord a = Alarm(0x0102, "Tea", true, true);
    a.fileRecord = 0x0A0B0C0D;
    const AlarmBytes b = EncodeAlarm(a);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[1], 0);
    EXPECT_EQ(b[2], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[4]), 3), "Tea");
    EXPECT_EQ(b[7], 0);
    EXPECT_EQ(b[35], 0x02);
    EXPECT_EQ(b[36], 0x01);
    EXPECT_EQ(b[37], 1);
    EXPECT_EQ(b[39], 0x0D);
    EXPECT_EQ(b[42], 0x0A);
    // Comparing the whole record catches a field that is written in one place and read back from
    // another.
    EXPECT_EQ(DecodeAlarm(b), a);
}

TEST(AlarmRecordBytes, BlankAndUnterminatedNotice) {
    const AlarmBytes blank = EncodeAlarm(BlankAlarm());
    EXPECT_EQ(blank[35], 0xFF);  // time -1
    EXPECT_EQ(blank[36], 0xFF);
    EXPECT_EQ(blank[39], 0xFF);  // file record -1
    EXPECT_EQ(blank[42], 0xFF);
    AlarmBytes full = blank;
    // Fills the notice up to the first byte of the time, which leaves no terminating zero;
    // decoding must then stop at the length limit by itself.
    for (std::size_t i = alarm_offset::kNotice; i < alarm_offset::kTime; ++i) full[i] = 'x';
    const AlarmRecord decoded = DecodeAlarm(full);
    EXPECT_EQ(decoded.Notice(), std::string(kAlarmNoticeLength, 'x'));
    // Still -1, so the fill and the notice's decoding both kept out of the time's bytes.
    EXPECT_EQ(decoded.time, -1);
    AlarmRecord longNotice;
    longNotice.SetNotice(std::string(40, 'y'));
    EXPECT_EQ(longNotice.Notice().size(), kAlarmNoticeLength);
}

TEST(AlarmTimeText, TwelveAndTwentyFourHourForms) {
    struct Case {
        int time;
        const char* h12;
        const char* h24;
    };
    // The pairs 719/720 and 0/1439 sit on either side of noon and midnight, where the hour turns
    // to 12 and the suffix changes. 795 is 13 * 60 + 15, hence 1:15 PM.
    const std::vector<Case> cases = {
        {0, "12:00 AM", "0000"},   {30, "12:30 AM", "0030"},   {570, "9:30 AM", "0930"},
        {719, "11:59 AM", "1159"}, {720, "12:00 PM", "1200"},  {750, "12:30 PM", "1230"},
        {795, "1:15 PM", "1315"},  {1439, "11:59 PM", "2359"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AlarmTimeText(c.time, false, ':'), c.h12) << c.time;
        EXPECT_EQ(AlarmTimeText(c.time, true, ':'), c.h24) << c.time;
    }
    // The separator appears in the 12-hour form; the 24-hour form is four digits without one.
    EXPECT_EQ(AlarmTimeText(570, false, '.'), "9.30 AM");
}

TEST(AlarmTimeEntry, TwelveHourFieldsRoundTrip) {
    struct Case {
        const char* hour;
        const char* minute;
        bool pm;
        int time;
    };
    // Minutes above 59 are not cut but carried: 10 and 75 give 600 + 75 = 675. Hour 15 with PM
    // would be 27, is held at 23 and gives 1380. Hour 12 counts as 0 before PM adds its twelve.
    const std::vector<Case> cases = {
        {"12", "30", false, 30}, {"12", "30", true, 750},  {"11", "59", true, 1439},
        {"9", "05", false, 545}, {"1", "0", true, 780},    {"10", "75", false, 675},
        {"", "", false, 0},      {"15", "00", true, 1380},  // hour kept within 0 to 23
    };
    for (const Case& c : cases) {
        const int time = TimeFrom12HourFields(c.hour, c.minute, c.pm);
        EXPECT_EQ(time, c.time) << c.hour << ":" << c.minute << (c.pm ? " PM" : " AM");
    }
    // 0 and 720 both show hour 12 and minute 00, so the PM flag alone tells them apart on the way
    // back.
    for (const int time : {30, 750, 1439, 545, 0, 720}) {
        EXPECT_EQ(TimeFrom12HourFields(Hour12FieldText(time), MinuteFieldText(time), IsPm(time)),
                  time);
    }
    EXPECT_EQ(Hour12FieldText(30), "12");
    EXPECT_EQ(MinuteFieldText(545), "05");
}

TEST(AlarmTimeEntry, TwentyFourHourFieldIsRightAligned) {
    struct Case {
        const char* text;
        int time;
    };
    // The last two digits are the minutes: "7" reads as 0007 and "1075" as 600 + 75 = 675. "2400"
    // is accepted as 1440, and a fifth character is dropped, so "12345" reads as 1234, which is
    // 754.
    const std::vector<Case> cases = {
        {"930", 570},   {"7", 7},       {"07", 7},     {"", 0},       {"0930", 570},
        {"2359", 1439}, {"2400", 1440}, {"1075", 675}, {"9:30", 570}, {"12345", 754},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeFrom24HourField(c.text), c.time) << c.text;
    EXPECT_EQ(Time24FieldText(7), "0007");
}

TEST(AlarmListLine, ColumnsAndWidth) {
    // The time takes columns 0 to 10, the notice 31 from column 11, the location 6 from 42 and the
    // status 9 from 48.
    const std::string line = AlarmListLine(Alarm(570, "Call the dentist", true), false, ':');
    ASSERT_EQ(line.size(), kListLineLength);
    EXPECT_EQ(line.substr(0, 11), "9:30 AM    ");
    EXPECT_EQ(line.substr(11, 16), "Call the dentist");
    EXPECT_EQ(line.substr(42, 6), "Disk  ");
    EXPECT_EQ(line.substr(48), "Active   ");
    // A notice of 30 characters still leaves one space before the location, so the columns cannot
    // run together.
    const std::string mem =
        AlarmListLine(Alarm(1439, std::string(30, 'n').c_str(), false, true), true, ':');
    EXPECT_EQ(mem.substr(0, 4), "2359");
    EXPECT_EQ(mem.substr(11, 31), std::string(30, 'n') + " ");
    EXPECT_EQ(mem.substr(42, 4), "Mem ");
    EXPECT_EQ(mem.substr(48, 8), "Inactive");
    const std::string heading = AlarmListHeading();
    EXPECT_EQ(heading.find("Notice"), column::kNotice);
    EXPECT_EQ(heading.find("Loc"), column::kLocation);
    EXPECT_EQ(heading.find("Status"), column::kStatus);
}

TEST(FiringWindow, TwoMinutesFromTheAlarmsTime) {
    const AlarmRecord at10 = Alarm(600);
    EXPECT_FALSE(IsDue(at10, 599));
    EXPECT_TRUE(IsDue(at10, 600));
    EXPECT_TRUE(IsDue(at10, 601));
    EXPECT_FALSE(IsDue(at10, 602));
    EXPECT_TRUE(IsDue(Alarm(1439), 1439));
    // The window does not wrap round midnight: 1439 gets its own minute and not minute 0 of the
    // next day.
    EXPECT_FALSE(IsDue(Alarm(1439), 0));
    // 1440 is what an entry of "2400" yields; no minute of the day reaches it.
    for (int now = 0; now < 1440; ++now) EXPECT_FALSE(IsDue(Alarm(1440), now));
    EXPECT_FALSE(IsDue(Alarm(600, "", false, true), 600));  // fired already
    AlarmRecord unused = Alarm(600);
    unused.inUse = 0;
    EXPECT_FALSE(IsDue(unused, 600));
}

// Runs the decision minute by minute from `from` to `to` (one tick a minute) and gives the
// minutes that beeped.
std::vector<int> Beeps(int from, int to, const ChimePoints& points) {
    // Starts disarmed, so a run that begins on a quarter does not beep for it.
    bool armed = false;
    std::vector<int> beeps;
    for (int m = from; m <= to; ++m) {
        // The decision wants the minute of the hour, while the list keeps the running count: 120
        // is judged as minute 0 but recorded as 120.
        const ChimeOutcome o = DecideChime(armed, m % 60, points);
        armed = o.armed;
        if (o.beep) beeps.push_back(m);
    }
    return beeps;
}

TEST(Chime, EachChosenPointBeepsOnceOnItsFirstTick) {
    const ChimePoints fullHour{0, 0, 0, 1};
    const ChimePoints all{1, 1, 1, 1};
    const ChimePoints quarterPast{1, 0, 0, 0};
    // Minutes counted from 9:00; a start at 9:50 arms first.
    EXPECT_EQ(Beeps(50, 130, fullHour), (std::vector<int>{60, 120}));
    EXPECT_EQ(Beeps(50, 120, all), (std::vector<int>{60, 75, 90, 105, 120}));
    // Minute 14 arms, 15 beeps and disarms, and 16 stays silent.
    EXPECT_EQ(Beeps(14, 16, quarterPast), (std::vector<int>{15}));              // start at 10:14
    // Minute 15 finds the chime disarmed, 17 arms it and 30 beeps.
    EXPECT_EQ(Beeps(15, 30, ChimePoints{1, 1, 0, 0}), (std::vector<int>{30}));  // start at 10:15
    EXPECT_TRUE(Beeps(0, 200, ChimePoints{}).empty());
}

TEST(Chime, ArmingAndUnchosenMinutes) {
    const ChimePoints fullHour{0, 0, 0, 1};
    // If an unchosen quarter disarmed the chime, a tick there would use up the state that the next
    // chosen point needs.
    EXPECT_EQ(DecideChime(true, 15, fullHour).armed, true);  // unchosen: stays armed
    EXPECT_EQ(DecideChime(true, 15, fullHour).beep, false);
    EXPECT_EQ(DecideChime(false, 2, fullHour).armed, false);  // minute 2 neither beeps nor arms
    EXPECT_EQ(DecideChime(false, 1, fullHour).armed, false);
    // Arming keeps clear of the two minutes in which a quarter may beep; otherwise the second of
    // them could beep again. After the full hour minute 2 is left out as well.
    for (const int m : {3, 14, 17, 29, 32, 44, 47, 59}) EXPECT_TRUE(InArmingMinutes(m)) << m;
    for (const int m : {0, 1, 2, 15, 16, 30, 31, 45, 46}) EXPECT_FALSE(InArmingMinutes(m)) << m;
    const ChimeOutcome second = DecideChime(true, 1, fullHour);
    EXPECT_TRUE(second.beep);  // the hour's second minute beeps when the first had no tick
}

}  // namespace
