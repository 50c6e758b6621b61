#include "events/due_check.h"

#include <gtest/gtest.h>

#include <random>

#include "calendar/day_number.h"
#include "calendar/month_days.h"
#include "event_fixture.h"

namespace {

using events::DueCheckOn;
using events::kCurrent;
using events::kNotDue;
using events::kPending;
using events::ResolveEventDate;

CalDate D(int year, int month, int day) {
    return {static_cast<std::int16_t>(year), static_cast<std::int8_t>(day),
            static_cast<std::int8_t>(month)};
}

// One row of the resolution table: the event's day, month and year (0 = any) against today.
struct ResolveCase {
    const char* row;
    int day, month, year;
    CalDate today;
    CalDate resolved;
};

class Resolution : public testing::TestWithParam<ResolveCase> {};

TEST_P(Resolution, ResolvesToOneDate) {
    const ResolveCase& c = GetParam();
    const EventRecord e = MakeEvent("e", c.month, c.day, c.year);
    EXPECT_EQ(ResolveEventDate(e, c.today), c.resolved) << c.row;
}

INSTANTIATE_TEST_SUITE_P(
    TableRows, Resolution,
    testing::Values(
        // year only
        ResolveCase{"year this year", 0, 0, 2026, D(2026, 5, 9), D(2026, 5, 9)},
        ResolveCase{"year other year", 0, 0, 2027, D(2026, 5, 9), D(2027, 1, 1)},
        // month only
        ResolveCase{"month this month", 0, 5, 0, D(2026, 5, 9), D(2026, 5, 9)},
        ResolveCase{"month other month", 0, 7, 0, D(2026, 5, 9), D(2026, 7, 1)},
        ResolveCase{"January seen in December", 0, 1, 0, D(2026, 12, 20), D(2027, 1, 1)},
        ResolveCase{"earlier month stays this year", 0, 3, 0, D(2026, 5, 9), D(2026, 3, 1)},
        // day only
        ResolveCase{"day ahead", 15, 0, 0, D(2026, 5, 9), D(2026, 5, 15)},
        ResolveCase{"day today", 15, 0, 0, D(2026, 5, 15), D(2026, 5, 15)},
        ResolveCase{"day passed", 15, 0, 0, D(2026, 5, 16), D(2026, 6, 15)},
        ResolveCase{"day passed in December", 15, 0, 0, D(2026, 12, 16), D(2027, 1, 15)},
        ResolveCase{"day 31 in a 30-day month", 31, 0, 0, D(2026, 4, 2), D(2026, 4, 30)},
        // day and month
        ResolveCase{"day and month", 4, 7, 0, D(2026, 5, 9), D(2026, 7, 4)},
        ResolveCase{"day and month passed", 4, 3, 0, D(2026, 5, 9), D(2026, 3, 4)},
        ResolveCase{"2 January seen in December", 2, 1, 0, D(2026, 12, 20), D(2027, 1, 2)},
        // day and year
        ResolveCase{"day and year ahead", 20, 0, 2030, D(2026, 5, 9), D(2030, 5, 20)},
        ResolveCase{"day and year passed", 5, 0, 2030, D(2026, 5, 9), D(2030, 6, 5)},
        ResolveCase{"day and year passed in December", 5, 0, 2030, D(2026, 12, 9), D(2030, 1, 5)},
        // month and year
        ResolveCase{"month and year this month", 0, 5, 2026, D(2026, 5, 9), D(2026, 5, 9)},
        ResolveCase{"month and year other month", 0, 8, 2026, D(2026, 5, 9), D(2026, 8, 1)},
        // everything
        ResolveCase{"full date", 24, 12, 1999, D(2026, 5, 9), D(1999, 12, 24)},
        // nothing
        ResolveCase{"no date", 0, 0, 0, D(2026, 5, 9), D(2026, 5, 9)},
        // negative values count as "any"
        ResolveCase{"negative fields", -3, -1, -1, D(2026, 5, 9), D(2026, 5, 9)}));

TEST(DueCheck, EarlyNoticeWindowBeforeChristmas) {
    const CalDate today = D(2026, 12, 21);
    EXPECT_EQ(DueCheckOn(MakeEvent("xmas", 12, 24, 2026, 5), today), kPending);
    EXPECT_EQ(DueCheckOn(MakeEvent("xmas", 12, 24, 2026, 3), today), kNotDue);
    EXPECT_EQ(DueCheckOn(MakeEvent("xmas", 12, 24, 2026, 0), today), kNotDue);
    EXPECT_EQ(DueCheckOn(MakeEvent("xmas", 12, 24, 2026, 1), today), kNotDue);
    EXPECT_EQ(DueCheckOn(MakeEvent("xmas", 12, 24, 2026, 0), D(2026, 12, 24)), kCurrent);
    EXPECT_EQ(DueCheckOn(MakeEvent("xmas", 12, 24, 2026, 1), D(2026, 12, 24)), kCurrent);
    EXPECT_EQ(DueCheckOn(MakeEvent("xmas", 12, 24, 2026, 5), D(2026, 12, 19)), kNotDue);
}

TEST(DueCheck, SecondOfJanuaryIsPendingFromTwentiethOfDecember) {
    const EventRecord e = MakeEvent("new year", 1, 2, 0, 14);
    EXPECT_EQ(DueCheckOn(e, D(2026, 12, 19)), kNotDue);
    EXPECT_EQ(DueCheckOn(e, D(2026, 12, 20)), kPending);
    EXPECT_EQ(DueCheckOn(e, D(2026, 12, 31)), kPending);
    EXPECT_EQ(DueCheckOn(e, D(2027, 1, 1)), kPending);
    EXPECT_EQ(DueCheckOn(e, D(2027, 1, 2)), kCurrent);
    EXPECT_EQ(DueCheckOn(e, D(2027, 1, 3)), kNotDue);
}

TEST(DueCheck, WholeMonthAndEveryFifteenth) {
    const EventRecord december = MakeEvent("december", 12, 0, 0);
    for (int day = 1; day <= 31; ++day) EXPECT_EQ(DueCheckOn(december, D(2026, 12, day)), kCurrent);
    EXPECT_EQ(DueCheckOn(december, D(2026, 11, 30)), kNotDue);

    const EventRecord fifteenth = MakeEvent("fifteenth", 0, 15, 0);
    EXPECT_EQ(DueCheckOn(fifteenth, D(2026, 3, 15)), kCurrent);
    EXPECT_EQ(DueCheckOn(fifteenth, D(2026, 3, 16)), kNotDue);
    EXPECT_EQ(LastSortKey(), DayNumber(D(2026, 4, 15)));
}

TEST(DueCheck, TheWindowStepsBackThroughTheRealCalendar) {
    // 29 February of a leap year is in the windows that reach back over it.
    EXPECT_EQ(DueCheckOn(MakeEvent("march", 3, 3, 0, 4), D(2024, 2, 29)), kPending);
    EXPECT_EQ(DueCheckOn(MakeEvent("first", 3, 1, 0, 2), D(2024, 2, 29)), kPending);
    EXPECT_EQ(DueCheckOn(MakeEvent("first", 3, 1, 0, 3), D(2024, 2, 28)), kPending);
    // Four dates back from 3 March 2024 end on the 29th: the 28th is one day too early.
    EXPECT_EQ(DueCheckOn(MakeEvent("march", 3, 3, 0, 4), D(2024, 2, 28)), kNotDue);
    // A common year has no 29th: four dates back end on the 28th.
    EXPECT_EQ(DueCheckOn(MakeEvent("march", 3, 3, 0, 4), D(2027, 2, 28)), kPending);
    EXPECT_EQ(DueCheckOn(MakeEvent("march", 3, 3, 0, 4), D(2027, 2, 27)), kNotDue);
    // 2100 is no leap year.
    EXPECT_EQ(DueCheckOn(MakeEvent("march", 3, 1, 2100, 2), D(2100, 2, 28)), kPending);
}

TEST(DueCheck, NoDateAndYearOnly) {
    const EventRecord always = MakeEvent("always", 0, 0, 0);
    EXPECT_EQ(DueCheckOn(always, D(2026, 7, 7)), kCurrent);
    EXPECT_EQ(DueCheckOn(always, D(1999, 1, 1)), kCurrent);

    const EventRecord nextYear = MakeEvent("2027", 0, 0, 2027, 3);
    EXPECT_EQ(DueCheckOn(nextYear, D(2026, 12, 30)), kPending);
    EXPECT_EQ(DueCheckOn(nextYear, D(2026, 12, 29)), kNotDue);
    EXPECT_EQ(DueCheckOn(nextYear, D(2027, 1, 1)), kCurrent);
    EXPECT_EQ(DueCheckOn(nextYear, D(2027, 6, 1)), kCurrent);
    EXPECT_EQ(DueCheckOn(MakeEvent("2025", 0, 0, 2025, 14), D(2026, 6, 1)), kNotDue);
}

TEST(DueCheck, EarlyAboveFourteenCountsAsFourteen) {
    const EventRecord e = MakeEvent("far", 6, 30, 2026, 100);
    EXPECT_EQ(DueCheckOn(e, D(2026, 6, 17)), kPending);  // 14th date of the window
    EXPECT_EQ(DueCheckOn(e, D(2026, 6, 16)), kNotDue);
    EXPECT_EQ(DueCheckOn(MakeEvent("neg", 6, 30, 2026, -5), D(2026, 6, 29)), kNotDue);
}

TEST(DueCheck, FreeSlotIsNeverDueAndHasKeyZero) {
    EventRecord e = MakeEvent("free", 0, 0, 0);
    DueCheckOn(e, D(2026, 1, 5));
    EXPECT_NE(LastSortKey(), 0);
    e.inUse = 0;
    EXPECT_EQ(DueCheckOn(e, D(2026, 1, 5)), kNotDue);
    EXPECT_EQ(LastSortKey(), 0);
}

TEST(DueCheck, SortKeysOrderResolvedDatesInEveryYear) {
    // Dates a 30-day month and a 32-bit count of seconds would misorder: 31 January before
    // 1 February, and 2040 after 2026.
    const CalDate today = D(2026, 1, 1);
    const CalDate dates[] = {D(2026, 1, 30), D(2026, 1, 31), D(2026, 2, 1), D(2026, 3, 5),
                             D(2040, 5, 5)};
    std::int32_t previous = 0;
    for (const CalDate d : dates) {
        DueCheckOn(MakeEvent("e", d.month, d.day, d.year), today);
        EXPECT_GT(LastSortKey(), previous) << int{d.day} << "/" << int{d.month} << "/" << d.year;
        previous = LastSortKey();
    }
    // The key is the resolved date's day number: an event of every year resolves to this year.
    DueCheckOn(MakeEvent("e", 8, 7, 0), today);
    EXPECT_EQ(LastSortKey(), DayNumber(D(2026, 8, 7)));
}

TEST(DueCheck, WildFieldsFromDiskAreSafe) {
    // A month of 40 and a day of 99 index nothing and never match a real day.
    EventRecord e = MakeEvent("wild", 40, 99, 2026, 14);
    for (int day = 1; day <= 28; ++day) EXPECT_EQ(DueCheckOn(e, D(2026, 2, day)), kNotDue);
    e = MakeEvent("wild", 127, 127, 32767, 127);
    EXPECT_EQ(DueCheckOn(e, D(2026, 2, 1)), kNotDue);
}

}  // namespace

namespace {

// The rule written out again, independently of the code under test: the resolution table row
// by row, the day before from its own month lengths, and the whole window date by date.
struct Plain {
    int year, month, day;
    bool operator==(const Plain&) const = default;
};

Plain PlainResolve(int d, int m, int y, Plain t) {
    const bool D = d >= 1;
    const bool M = m >= 1;
    const bool Y = y >= 1;
    const int nextYearOfMonth = (t.month == 12 && m == 1) ? t.year + 1 : t.year;
    if (!D && !M && Y) return y == t.year ? Plain{y, t.month, t.day} : Plain{y, 1, 1};
    if (!D && M && !Y) return Plain{nextYearOfMonth, m, m == t.month ? t.day : 1};
    if (D && !M && !Y) {
        if (t.day <= d) return Plain{t.year, t.month, d};
        if (t.month == 12) return Plain{t.year + 1, 1, d};
        return Plain{t.year, t.month + 1, d};
    }
    if (D && M && !Y) return Plain{nextYearOfMonth, m, d};
    if (D && !M && Y) {
        if (t.day <= d) return Plain{y, t.month, d};
        return Plain{y, t.month == 12 ? 1 : t.month + 1, d};
    }
    if (!D && M && Y) return Plain{y, m, m == t.month ? t.day : 1};
    if (D && M && Y) return Plain{y, m, d};
    return t;
}

Plain PlainDayBefore(Plain p) {
    if (p.day > 1) return Plain{p.year, p.month, p.day - 1};
    int month = p.month - 1;
    int year = p.year;
    if (month < 1) {
        month = 12;
        year = year - 1 < 1 ? 0 : year - 1;
    }
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    constexpr int kLength[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A wild month from disk has no days: its "last day" is 0, which no today matches.
    const int length = month > 12 ? 0 : (month == 2 && leap) ? 29 : kLength[month - 1];
    return Plain{year, month, length};
}

int PlainDueCheck(const EventRecord& event, CalDate today) {
    if (event.inUse == 0) return kNotDue;
    const Plain t{today.year, today.month, today.day};
    Plain date = PlainResolve(event.day, event.month, event.year, t);
    // A resolved date its month lacks falls on the last day of that month.
    if (date.month >= 1 && date.month <= 12 && date.day <= 31) {
        const Plain next = PlainDayBefore(Plain{date.month == 12 ? date.year + 1 : date.year,
                                                date.month == 12 ? 1 : date.month + 1, 1});
        if (date.day > next.day) date.day = next.day;
    }
    const int early = event.early > 14 ? 14 : event.early;
    for (int i = 0; i == 0 || i < early; ++i) {
        if (i > 0) date = PlainDayBefore(date);
        if (date == t) return i == 0 ? kCurrent : kPending;
    }
    return kNotDue;
}

TEST(DueCheck, AgreesWithTheWholeWindowOnRandomEventsAndDays) {
    std::mt19937 random(2026);
    const auto pick = [&](int low, int high) {
        return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
    };
    for (int i = 0; i < 200000; ++i) {
        // Mostly real dates near today, some "any" fields and some wild values from disk.
        const bool wild = random() % 10 == 0;
        EventRecord e =
            MakeEvent("r", wild ? pick(-5, 127) : pick(0, 12), wild ? pick(-5, 127) : pick(0, 31),
                      random() % 3 == 0 ? 0 : pick(2024, 2027), pick(-2, 20));
        const CalDate today = D(pick(2024, 2027), pick(1, 12), pick(1, 31));
        const int plain = PlainDueCheck(e, today);
        ASSERT_EQ(DueCheckOn(e, today), plain)
            << int{e.day} << "/" << int{e.month} << "/" << e.year << " early " << int{e.early}
            << " on " << int{today.day} << "/" << int{today.month} << "/" << today.year;
    }
}

}  // namespace
