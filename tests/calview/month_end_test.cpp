// Days a month lacks (29 February of a common year, the 30th and 31st where a month is shorter):
// an event whose date is such a day comes on the month's last day. Checked over every day of a
// common and a leap year against an oracle built from that rule alone, on the standard library's
// calendar: whether the event is current or pending, its sort key, and the calendar's icon and
// day list.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <vector>

#include "calendar/day_number.h"
#include "calendar/year_table.h"
#include "calview/month_model.h"
#include "events/due_check.h"
#include "tests/scenario/event_files.h"

namespace {

namespace ch = std::chrono;

struct Row {
    const char* what;
    int month, day, year, early;  // 0: any month or year
};

// Each row is a day some month lacks, or a day next to the end of a month or a year.
constexpr Row kRows[] = {
    {"29 February, every year", 2, 29, 0, 14},
    {"29 February, every year, no notice", 2, 29, 0, 0},
    {"30 February, every year", 2, 30, 0, 3},
    {"31 February, every year", 2, 31, 0, 2},
    {"29 February 2027, in full", 2, 29, 2027, 2},
    {"29 February 2028, in full", 2, 29, 2028, 14},
    {"31 April, every year", 4, 31, 0, 7},
    {"31 April 2027, in full", 4, 31, 2027, 14},
    {"31 June, every year", 6, 31, 0, 1},
    {"31 September, every year", 9, 31, 0, 4},
    {"31 November, every year", 11, 31, 0, 14},
    {"the 31st of every month", 0, 31, 0, 1},
    {"the 31st of every month, 14 days' notice", 0, 31, 0, 14},
    {"the 30th of every month", 0, 30, 0, 5},
    {"the 29th of every month", 0, 29, 0, 2},
    {"the 28th of every month", 0, 28, 0, 3},
    {"the 31st of every month of 2027", 0, 31, 2027, 14},
    {"the 30th of every month of 2028", 0, 30, 2028, 3},
    {"the 29th of every month of 2027", 0, 29, 2027, 6},
    {"31 December, every year", 12, 31, 0, 14},
    {"1 January, every year", 1, 1, 0, 14},
    {"31 January, every year", 1, 31, 0, 14},
    {"30 November, every year", 11, 30, 0, 0},
    {"31 December 2027, in full", 12, 31, 2027, 14},
};

ch::year_month_day Ymd(int year, int month, int day) {
    return ch::year{year} / ch::month{static_cast<unsigned>(month)} /
           ch::day{static_cast<unsigned>(day)};
}

// The days the event comes on in the year: its day in each of its months, or the month's last
// day when the month is shorter.
std::vector<ch::sys_days> Occurrences(const Row& row, int year) {
    std::vector<ch::sys_days> out;
    if (row.year != 0 && row.year != year) return out;
    for (int month = 1; month <= 12; ++month) {
        if (row.month != 0 && row.month != month) continue;
        const ch::year_month_day_last last =
            ch::year{year} / ch::month{static_cast<unsigned>(month)} / ch::last;
        const int length = static_cast<int>(static_cast<unsigned>(last.day()));
        out.emplace_back(Ymd(year, month, row.day <= length ? row.day : length));
    }
    return out;
}

// The event's next day from today on, within the notice window (the day and the min(early, 14)
// - 1 days before it); -1 when there is none.
int DaysAhead(const Row& row, ch::sys_days today) {
    const int window = std::max(1, std::min(row.early, 14));
    int best = -1;
    for (int year = 2026; year <= 2029; ++year) {
        for (const ch::sys_days day : Occurrences(row, year)) {
            const int ahead = static_cast<int>((day - today).count());
            if (ahead >= 0 && ahead < window && (best < 0 || ahead < best)) best = ahead;
        }
    }
    return best;
}

CalDate ToCalDate(ch::year_month_day d) {
    return {static_cast<std::int16_t>(static_cast<int>(d.year())),
            static_cast<std::int8_t>(static_cast<unsigned>(d.day())),
            static_cast<std::int8_t>(static_cast<unsigned>(d.month()))};
}

EventRecord EventOf(const Row& row) {
    return scenario::MakeEvent(row.what, row.month, row.day, row.year, row.early, 2, 3);
}

class MonthEnd : public testing::TestWithParam<Row> {
  protected:
    void SetUp() override { BuildYearTable(); }
};

TEST_P(MonthEnd, CurrentPendingAndTheSortKeyFollowTheDayTheEventComesOn) {
    const Row& row = GetParam();
    const EventRecord event = EventOf(row);
    for (ch::sys_days today = ch::sys_days{Ymd(2027, 1, 1)};
         today <= ch::sys_days{Ymd(2028, 12, 31)}; today += ch::days{1}) {
        const CalDate date = ToCalDate(ch::year_month_day{today});
        const int ahead = DaysAhead(row, today);
        const int expected = ahead < 0    ? events::kNotDue
                             : ahead == 0 ? events::kCurrent
                                          : events::kPending;
        ASSERT_EQ(events::DueCheckOn(event, date), expected)
            << row.what << " on " << date.year << "-" << int{date.month} << "-" << int{date.day};
        if (ahead >= 0) {
            // The due list orders the event by the day it comes on.
            EXPECT_EQ(LastSortKey() - DayNumber(date), ahead) << row.what;
        }
    }
}

TEST_P(MonthEnd, TheCalendarShowsTheIconAndListsTheEventOnThatDay) {
    const Row& row = GetParam();
    const EventRecord event = EventOf(row);
    for (const int year : {2027, 2028}) {
        std::set<int> expected;
        for (const ch::sys_days day : Occurrences(row, year)) {
            const ch::year_month_day ymd{day};
            expected.insert(static_cast<int>(static_cast<unsigned>(ymd.month())) * 100 +
                            static_cast<int>(static_cast<unsigned>(ymd.day())));
        }
        std::set<int> shown;
        std::set<int> listed;
        for (int month = 1; month <= 12; ++month) {
            calview::MonthGrid grid = calview::LayOutMonth(month, year, CalDate{1999, 1, 1});
            calview::PlaceEvent(grid, event);
            for (const calview::Cell& cell : grid.cells) {
                if (cell.label == 0) continue;
                if (cell.category != 0) shown.insert(month * 100 + cell.Day());
                if (calview::PlacedOn(event, cell.Day(), month, year))
                    listed.insert(month * 100 + cell.Day());
            }
        }
        EXPECT_EQ(shown, expected) << row.what << " in " << year;
        EXPECT_EQ(listed, expected) << row.what << " in " << year;
    }
}

INSTANTIATE_TEST_SUITE_P(EdgeDays, MonthEnd, testing::ValuesIn(kRows));

}  // namespace
