// The Weekly+ rules on plain records: the next-date rule, the due-today test, the catch-up of a
// passed date and the placing of an entered record.
#include <gtest/gtest.h>

#include <ostream>

#include "calendar/day_number.h"
#include "calendar/year_table.h"
#include "recurring/weekly_rule.h"

namespace {

using recurring::ApplyNextDateRule;
using recurring::CatchUp;
using recurring::DueOn;
using recurring::PlaceEntered;

// Weekdays count from Sunday as 0, so Saturday is 6 and 7 is the first invalid value, which the
// refused cases below use.
constexpr int kSun = 0, kMon = 1, kTue = 2, kWed = 3, kThu = 4, kFri = 5;

// A date in reading order, with equality and printing so that a failed check shows both dates. Its
// fields are wide enough to hold impossible dates such as month 13 or 31 February.
struct Ymd {
    int year, month, day;
    friend bool operator==(const Ymd&, const Ymd&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Ymd& d) {
        return os << d.year << '-' << d.month << '-' << d.day;
    }
};

// CalDate takes year, day, month, so day and month change places here: {2026, 12, 22} becomes
// CalDate{2026, 22, 12}. Swapping them back would still compile.
CalDate Date(Ymd d) {
    return CalDate{static_cast<std::int16_t>(d.year), static_cast<std::int8_t>(d.day),
                   static_cast<std::int8_t>(d.month)};
}
Ymd Of(CalDate d) {
    return {d.year, d.month, d.day};
}

// Without a date the record starts at 0/0/0, which suits only the placing test, where the date is
// computed from today. Location runs from 1 to 5, with 5 meaning the last such weekday; other
// values are passed through unchecked so that refusals can be tested.
WeeklyRecord Stationary(int weekday, int location, Ymd date = {}) {
    WeeklyRecord r;
    r.kind = recurring::kStationaryKind;
    r.weekday = static_cast<std::int16_t>(weekday);
    r.location = static_cast<std::int16_t>(location);
    r.date = Date(date);
    r.inUse = 1;
    return r;
}
// The counterpart for Moving records: weeks goes into movement, where 1 to 4 are accepted and 0 or
// 5 refused.
WeeklyRecord Moving(int weekday, int weeks, Ymd date = {}) {
    WeeklyRecord r;
    r.kind = recurring::kMovingKind;
    r.weekday = static_cast<std::int16_t>(weekday);
    r.movement = static_cast<std::int16_t>(weeks);
    r.date = Date(date);
    r.inUse = 1;
    return r;
}

class WeeklyRule : public ::testing::Test {
  protected:
    // Building the table before each test keeps any test runnable alone or in a different order.
    void SetUp() override { BuildYearTable(); }
};

// applies is the rule's expected return value. When it is false, expected repeats the starting
// date.
struct RuleCase {
    const char* what = "";
    WeeklyRecord record;
    bool applies = false;
    Ymd expected{};
};

// A Stationary record uses only the month of its date, so the result may lie earlier: 20 February
// 2026 with the first Wednesday gives 4 February. A Moving record goes to the first matching
// weekday strictly after its date, then adds the remaining weeks: from Wednesday 28 January,
// Monday with 2 weeks gives 2 February, then 9 February. The 31 February row expects 1 March, the
// Sunday right after Saturday 28 February.
TEST_F(WeeklyRule, NextDateRule) {
    const RuleCase cases[] = {
        // Wednesdays in months whose 1st falls on each weekday, Sunday to Saturday.
        {"1st on Sun, first", Stationary(kWed, 1, {2026, 2, 20}), true, {2026, 2, 4}},
        {"1st on Sun, last", Stationary(kWed, 5, {2026, 2, 20}), true, {2026, 2, 25}},
        {"1st on Mon, 2nd", Stationary(kWed, 2, {2026, 6, 1}), true, {2026, 6, 10}},
        {"1st on Tue, 3rd", Stationary(kWed, 3, {2026, 9, 1}), true, {2026, 9, 16}},
        {"1st on Tue, last", Stationary(kWed, 5, {2026, 9, 1}), true, {2026, 9, 30}},
        {"1st on Wed, first is the 1st", Stationary(kWed, 1, {2026, 4, 9}), true, {2026, 4, 1}},
        {"1st on Wed, 2nd is the 8th", Stationary(kWed, 2, {2026, 4, 9}), true, {2026, 4, 8}},
        {"1st on Wed, 4th", Stationary(kWed, 4, {2026, 4, 9}), true, {2026, 4, 22}},
        {"1st on Thu, 4th on the 28th", Stationary(kWed, 4, {2026, 1, 1}), true, {2026, 1, 28}},
        {"1st on Fri, 2nd", Stationary(kWed, 2, {2026, 5, 1}), true, {2026, 5, 13}},
        {"1st on Sat, last", Stationary(kWed, 5, {2026, 8, 1}), true, {2026, 8, 26}},
        {"leap February, last Thursday", Stationary(kThu, 5, {2024, 2, 1}), true, {2024, 2, 29}},
        {"month 13 is January", Stationary(kFri, 1, {2026, 13, 1}), true, {2027, 1, 1}},
        {"Moving 1 week over a month end", Moving(kMon, 1, {2026, 1, 28}), true, {2026, 2, 2}},
        {"Moving 2 weeks over a month end", Moving(kMon, 2, {2026, 1, 28}), true, {2026, 2, 9}},
        {"Moving 3 weeks over a month end", Moving(kMon, 3, {2026, 1, 28}), true, {2026, 2, 16}},
        {"Moving 4 weeks over a month end", Moving(kMon, 4, {2026, 1, 28}), true, {2026, 2, 23}},
        {"Moving 1 week over a year end", Moving(kFri, 1, {2026, 12, 30}), true, {2027, 1, 1}},
        {"Moving 4 weeks over a year end", Moving(kFri, 4, {2026, 12, 30}), true, {2027, 1, 22}},
        {"Moving from its own weekday", Moving(kMon, 1, {2026, 12, 28}), true, {2027, 1, 4}},
        {"Moving from a 31st carried into February",
         Moving(kSun, 1, {2026, 2, 31}),
         true,
         {2026, 3, 1}},
        {"location 0", Stationary(kWed, 0, {2026, 4, 9}), false, {2026, 4, 9}},
        {"location 6", Stationary(kWed, 6, {2026, 4, 9}), false, {2026, 4, 9}},
        {"movement 0", Moving(kWed, 0, {2026, 4, 9}), false, {2026, 4, 9}},
        {"movement 5", Moving(kWed, 5, {2026, 4, 9}), false, {2026, 4, 9}},
        {"weekday 7", Moving(7, 1, {2026, 4, 9}), false, {2026, 4, 9}},
        {"weekday 9, Stationary", Stationary(9, 1, {2026, 4, 9}), false, {2026, 4, 9}},
        {"month 0", Stationary(kWed, 1, {2026, 0, 9}), false, {2026, 0, 9}},
    };
    for (const RuleCase& c : cases) {
        // The rule rewrites the date in place, so it works on a copy of the constant case.
        WeeklyRecord r = c.record;
        EXPECT_EQ(ApplyNextDateRule(r), c.applies) << c.what;
        // For refused rows this proves that the date was left alone.
        EXPECT_EQ(Of(r.date), c.expected) << c.what;
    }
}

// Every Stationary location of every weekday in every month of five years lands on the weekday,
// in the right week, inside the month.
TEST_F(WeeklyRule, StationaryWalk) {
    for (int year = 2024; year <= 2028; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int weekday = 0; weekday < 7; ++weekday) {
                for (int location = 1; location <= 5; ++location) {
                    // The 15th is only a starting point; the expected day depends on weekday and
                    // location, not on it.
                    WeeklyRecord r = Stationary(weekday, location, {year, month, 15});
                    ASSERT_TRUE(ApplyNextDateRule(r));
                    const CalDate d = r.date;
                    ASSERT_EQ(Of(d).month, month);
                    ASSERT_EQ(recurring::WeekdayOf(d), weekday);
                    // Days 1 to 7 are week 1 and days 8 to 14 week 2, so the 22nd and the 28th
                    // both give 4.
                    const int week = (d.day - 1) / 7 + 1;
                    YearInfo info{};
                    // Called for the year details it puts in info, which MonthLength needs to size
                    // February; the returned weekday is not used.
                    FirstWeekday(month, year, info);
                    // One more week would leave the month. In September 2026, Wednesday the 23rd
                    // fails, as 23 + 7 = 30 still fits, while the 30th passes.
                    const bool lastOne = d.day + 7 > MonthLength(month, info);
                    // Location 5 cannot be checked by week number, because the last weekday is in
                    // week 4 when the month has only four: 25 February 2026 is one.
                    if (location < 5) {
                        ASSERT_EQ(week, location) << Of(d);
                    } else {
                        ASSERT_TRUE(lastOne) << Of(d);
                    }
                }
            }
        }
    }
}

// The integer day count agrees with DayNumber on every day of every month, days past a month's
// end and the calendar switch included.
TEST_F(WeeklyRule, DayCountIsDayNumber) {
    for (int year : {1500, 1582, 1583, 1600, 1899, 1900, 2000, 2024, 2026, 2100, 2400, 9999}) {
        // Months -1, 0, 13 and 14 are included because both counts must also agree when the month
        // lies outside the year.
        for (int month = -1; month <= 14; ++month) {
            for (int day = 0; day <= 33; ++day) {
                const CalDate d = Date({year, month, day});
                ASSERT_EQ(recurring::DayCount(d), DayNumber(d)) << Of(d);
            }
        }
    }
}

TEST_F(WeeklyRule, DueToday) {
    const std::int32_t date = DayNumber(Date({2026, 12, 22}));
    // 22 December 2026 is a Tuesday, yet the record says Monday: the expected answers follow the
    // date, not the weekday field.
    WeeklyRecord plain = Moving(kMon, 1, {2026, 12, 22});
    WeeklyRecord early = plain;
    early.appearsEarly = 1;
    EXPECT_TRUE(DueOn(plain, date));
    EXPECT_FALSE(DueOn(plain, date - 1));
    EXPECT_FALSE(DueOn(plain, date + 1));
    EXPECT_TRUE(DueOn(early, date));
    EXPECT_TRUE(DueOn(early, date - 1));
    // Appearing early widens the window by exactly one day. A passed date is not due even then;
    // moving it on is the work of CatchUp.
    EXPECT_FALSE(DueOn(early, date - 2));
    EXPECT_FALSE(DueOn(early, date + 1));
}

// moved is the expected return value: true only when the date was changed.
struct CatchUpCase {
    const char* what = "";
    WeeklyRecord record;
    Ymd today{};
    bool moved = false;
    Ymd expected{};
};

// Catching up stops at the first computed date on or after today, so landing on today counts. In
// the Moving case, 13 December is a Sunday; the next Friday is the 18th and the second week makes
// it the 25th. The invalid rule must end the search at once, although its date is still behind.
TEST_F(WeeklyRule, CatchUp) {
    const CatchUpCase cases[] = {
        {"today: nothing to do",
         Moving(kMon, 1, {2026, 12, 21}),
         {2026, 12, 21},
         false,
         {2026, 12, 21}},
        {"ahead: nothing to do",
         Stationary(kWed, 2, {2027, 1, 13}),
         {2026, 12, 22},
         false,
         {2027, 1, 13}},
        // Two years behind: the first Friday on or after today (Friday 1 January 2027).
        {"Stationary two years behind",
         Stationary(kFri, 1, {2024, 12, 6}),
         {2026, 12, 22},
         true,
         {2027, 1, 1}},
        // Last month: the first round recomputes the same month, the next one steps on.
        {"Stationary a month behind",
         Stationary(kWed, 2, {2026, 11, 11}),
         {2026, 12, 5},
         true,
         {2026, 12, 9}},
        {"Stationary caught up onto today",
         Stationary(kTue, 4, {2026, 11, 24}),
         {2026, 12, 22},
         true,
         {2026, 12, 22}},
        // Moving: 2 weeks on (13 Nov), then a month and 2 weeks per round: 13 Dec -> 25 Dec.
        {"Moving rounds of a month then the weeks",
         Moving(kFri, 2, {2026, 10, 30}),
         {2026, 12, 22},
         true,
         {2026, 12, 25}},
        {"invalid rule: left as it was",
         Stationary(kFri, 7, {2024, 12, 6}),
         {2026, 12, 22},
         false,
         {2024, 12, 6}},
    };
    for (const CatchUpCase& c : cases) {
        WeeklyRecord r = c.record;
        // CatchUp takes today as a day number, whereas PlaceEntered takes a CalDate.
        EXPECT_EQ(CatchUp(r, DayNumber(Date(c.today))), c.moved) << c.what;
        EXPECT_EQ(Of(r.date), c.expected) << c.what;
    }
}

struct PlaceCase {
    const char* what = "";
    WeeklyRecord record;
    Ymd today{};
    Ymd expected{};
};

// A Moving event never lands on today: a one-week Monday entered on Monday the 21st goes to the
// 28th. A Stationary one may, and moves to the next month only if this month's day has passed: the
// first Monday of December 2026 is the 7th, so on the 22nd it becomes 4 January.
TEST_F(WeeklyRule, PlaceEntered) {
    const PlaceCase cases[] = {
        {"one-week Monday entered on a Monday", Moving(kMon, 1), {2026, 12, 21}, {2026, 12, 28}},
        {"two-week Wednesday entered on a Monday", Moving(kWed, 2), {2026, 12, 21}, {2026, 12, 30}},
        {"Stationary on today itself", Stationary(kTue, 4), {2026, 12, 22}, {2026, 12, 22}},
        {"Stationary already passed this month", Stationary(kMon, 1), {2026, 12, 22}, {2027, 1, 4}},
        {"Stationary entered in January looks back to December",
         Stationary(kFri, 5),
         {2027, 1, 2},
         {2027, 1, 29}},
        {"Last Week on 31 December rolls into January",
         Stationary(kFri, 5),
         {2026, 12, 31},
         {2027, 1, 29}},
    };
    for (const PlaceCase& c : cases) {
        WeeklyRecord r = c.record;
        // The builders set inUse to 1; clearing it makes the last check prove that PlaceEntered
        // marks the record as used.
        r.inUse = 0;
        PlaceEntered(r, Date(c.today));
        EXPECT_EQ(Of(r.date), c.expected) << c.what;
        EXPECT_EQ(r.inUse, 1) << c.what;
    }
}

}  // namespace
