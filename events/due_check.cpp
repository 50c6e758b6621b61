#include "events/due_check.h"

#include <algorithm>

#include "calendar/civil_days.h"
#include "calendar/day_number.h"
#include "calendar/month_days.h"
#include "calendar/today.h"

namespace events {
namespace {

// The last checked event's resolved date; its day number, the sort key, is worked out only when
// it is asked for, as most checked events are never listed. No date for a free slot.
struct SortKey {
    bool dated = false;
    CalDate date{};
};
SortKey g_sortKey;

void SetSortKey(bool dated, CalDate date = {}) {
    g_sortKey = SortKey{dated, date};
}

constexpr int kJanuary = 1;
constexpr int kDecember = 12;
// Two months on is at least 29 days ahead (28 days and one), beyond every window.
static_assert(kMaxEarlyDays < 29, "the due check's month test needs windows under 29 days");

CalDate MakeDate(int year, int month, int day) {
    return {static_cast<std::int16_t>(year), static_cast<std::int8_t>(day),
            static_cast<std::int8_t>(month)};
}

// The resolution, in this file so the due check runs it without a call.
inline CalDate Resolve(const EventWhen& event, CalDate today) {
    const int td = today.day;
    const int tm = today.month;
    const int ty = today.year;
    const int d = event.day;
    const int m = event.month;
    const int y = event.year;
    const bool dayGiven = d >= 1;
    const bool monthGiven = m >= 1;
    const bool yearGiven = y >= 1;
    // The usual event names its whole date.
    if (dayGiven && monthGiven && yearGiven) return MakeDate(y, m, d);
    // Next year when it is December now and the event's month is January.
    const int yearOfMonth = (tm == kDecember && m == kJanuary) ? ty + 1 : ty;

    if (!dayGiven && !monthGiven && yearGiven) {
        return y == ty ? MakeDate(y, tm, td) : MakeDate(y, kJanuary, 1);
    }
    if (!dayGiven && monthGiven && !yearGiven) return MakeDate(yearOfMonth, m, m == tm ? td : 1);
    if (dayGiven && !monthGiven && !yearGiven) {
        if (td <= d) return MakeDate(ty, tm, d);
        return tm + 1 > kDecember ? MakeDate(ty + 1, kJanuary, d) : MakeDate(ty, tm + 1, d);
    }
    if (dayGiven && monthGiven && !yearGiven) return MakeDate(yearOfMonth, m, d);
    if (dayGiven && !monthGiven && yearGiven) {
        if (td <= d) return MakeDate(y, tm, d);
        return MakeDate(y, tm + 1 > kDecember ? kJanuary : tm + 1, d);
    }
    if (!dayGiven && monthGiven && yearGiven) return MakeDate(y, m, m == tm ? td : 1);
    return today;
}

// A resolved date the calendar lacks (31 April, 30 February, 29 February of a common year) falls
// on the last day of its month, so that the event still comes.
inline CalDate OnTheMonth(CalDate date) {
    if (date.day > kDaysEveryMonthHas)
        date.day = static_cast<std::int8_t>(calendar::DayInMonth(date.year, date.month, date.day));
    return date;
}

// A real date from year 1 on: the window is then a difference of day counts.
inline bool Countable(CalDate date) {
    if (date.year < 1 || date.day < 1 || !calendar::IsMonth(date.month)) return false;
    return date.day <= kDaysEveryMonthHas ||
           date.day <= calendar::DaysInMonth(date.year, date.month);
}

inline std::int32_t DayCount(CalDate date) {
    return calendar::DaysFromCivil(date.year, date.month, date.day);
}

// Today's day count, worked out again only when today changes: the due check runs once for each
// record against the same today.
struct TodayCount {
    CalDate date{};
    bool countable = false;
    std::int32_t days = 0;
};
TodayCount g_today;

[[gnu::noinline]] void CountToday(CalDate today) {
    const bool countable = Countable(today);
    g_today = TodayCount{today, countable, countable ? DayCount(today) : 0};
}

inline const TodayCount& CountOfToday(CalDate today) {
    if (!(g_today.date == today)) CountToday(today);
    return g_today;
}

// The window walked back day by day through the real calendar, for a date that is not a real one
// (a stored month outside 1..12, a day above 31) or a today before year 1.
int PendingByWalk(CalDate date, CalDate today, int windowSize) {
    for (int i = 1; i < windowSize; ++i) {
        PreviousCalendarDay(date);
        if (date == today) return kPending;
    }
    return kNotDue;
}

// Whether a resolved date other than today falls in the window before it: the resolved date and
// the days before it, `early` dates in all, counted through the real calendar.
inline int WindowCheck(CalDate date, CalDate today, int early) {
    const int windowSize = std::min<int>(early, kMaxEarlyDays);
    if (windowSize <= 1) return kNotDue;
    const TodayCount& now = CountOfToday(today);
    if (!now.countable || !Countable(date)) return PendingByWalk(date, today, windowSize);
    // A date in a month before today's is past, one two months on or more beyond the window:
    // only this month and the next need their day counts.
    const int monthsAhead = (date.year - today.year) * kMonthsPerYear + (date.month - today.month);
    if (monthsAhead < 0 || monthsAhead > 1) return kNotDue;
    const std::int32_t ahead = DayCount(date) - now.days;
    return ahead >= 1 && ahead < windowSize ? kPending : kNotDue;
}

[[gnu::noinline]] int WindowCheckOf(CalDate date, CalDate today, int early) {
    return WindowCheck(date, today, early);
}

// The due check of a resolved date. Most events are not due: no window, or a month before
// today's or two on. These first tests of WindowCheck are made here without a call for a date
// every month has, once today's count is known (the first full window check makes it).
inline int DueOnDate(CalDate date, CalDate today, int early) {
    SetSortKey(true, date);
    if (date == today) return kCurrent;
    if (early <= 1) return kNotDue;
    if (date.day >= 1 && date.day <= kDaysEveryMonthHas && calendar::IsMonth(date.month) &&
        date.year >= 1 && g_today.date == today && g_today.countable) {
        const int monthsAhead =
            (date.year - today.year) * kMonthsPerYear + (date.month - today.month);
        if (monthsAhead < 0 || monthsAhead > 1) return kNotDue;
    }
    return WindowCheckOf(date, today, early);
}

// An event whose date comes only from today: resolved first, kept out of the due check's own
// path, which then stays short for the usual event.
[[gnu::noinline]] int DueCheckResolved(const EventWhen& event, CalDate today) {
    return DueOnDate(OnTheMonth(Resolve(event, today)), today, event.early);
}

}  // namespace

CalDate ResolveEventDate(const EventWhen& event, CalDate today) {
    return OnTheMonth(Resolve(event, today));
}

int DueCheckOn(const EventWhen& event, CalDate today) {
    if (event.inUse == 0) {
        SetSortKey(false);
        return kNotDue;
    }
    // The usual event names a whole date that every month has: it resolves to itself.
    const int d = event.day;
    const int m = event.month;
    const int y = event.year;
    if (d < 1 || d > kDaysEveryMonthHas || !calendar::IsMonth(m) || y < 1) {
        return DueCheckResolved(event, today);
    }
    return DueOnDate(MakeDate(y, m, d), today, event.early);
}

NotDueFilter::NotDueFilter(CalDate today)
    : day(today),
      todayCountable(Countable(today)),
      monthsOfToday(today.year * kMonthsPerYear + today.month) {}

void ResetDueCheck() {
    SetSortKey(false);
    g_today = TodayCount{};
}

}  // namespace events

int DueCheck(const EventRecord& event) {
    return events::DueCheckOn(event, Today());
}

std::int32_t LastSortKey() {
    // The day number orders every resolved date, in every year, one apart from day to day.
    return events::g_sortKey.dated ? DayNumber(events::g_sortKey.date) : 0;
}
