#include "events/due_check.h"

#include <algorithm>
#include <tuple>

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

CalDate MakeDate(int year, int month, int day) {
    return {static_cast<std::int16_t>(year), static_cast<std::int8_t>(day),
            static_cast<std::int8_t>(month)};
}

// Each step back gives an earlier date (by year, month, day) while the year is 1 or more, and a
// date that reached year 0 stays there; so a today after the resolved date is in no window. Nor
// is one two or more months before a resolved date in a real month: the window's 13 steps back
// cannot cross a whole month of 28 days or more.
bool OutsideAnyWindow(CalDate resolved, CalDate today) {
    if (today.year < 1) return false;
    const auto order = [](CalDate d) { return std::tuple(d.year, d.month, d.day); };
    if (order(today) > order(resolved)) return true;
    const auto monthIndex = [](CalDate d) { return d.year * kMonthsPerYear + d.month; };
    return calendar::IsMonth(resolved.month) && monthIndex(resolved) - monthIndex(today) >= 2;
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

}  // namespace

CalDate ResolveEventDate(const EventWhen& event, CalDate today) {
    return Resolve(event, today);
}

int DueCheckOn(const EventWhen& event, CalDate today) {
    if (event.inUse == 0) {
        SetSortKey(false);
        return kNotDue;
    }
    CalDate date = Resolve(event, today);
    SetSortKey(true, date);
    if (date == today) return kCurrent;
    if (OutsideAnyWindow(date, today)) return kNotDue;
    // The window: the resolved date and the days before it, `early` dates in all.
    const int windowSize = std::min<int>(event.early, kMaxEarlyDays);
    for (int i = 1; i < windowSize; ++i) {
        PreviousCalendarDay(date);
        if (date == today) return kPending;
    }
    return kNotDue;
}

void ResetDueCheck() {
    SetSortKey(false);
}

}  // namespace events

int DueCheck(const EventRecord& event) {
    return events::DueCheckOn(event, Today());
}

std::int32_t LastSortKey() {
    // The day number orders every resolved date, in every year, one apart from day to day.
    return events::g_sortKey.dated ? DayNumber(events::g_sortKey.date) : 0;
}
