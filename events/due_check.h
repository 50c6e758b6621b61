// Whether an event falls on today (current), within its early-notice window (pending), or neither,
// and the key by which event lists are ordered.
#pragma once

#include <cstdint>

#include "calendar/date_types.h"
#include "events/event_record.h"

namespace events {

constexpr int kNotDue = 0;
constexpr int kCurrent = 1;
constexpr int kPending = 2;
// Every month has the first 28 days.
constexpr int kDaysEveryMonthHas = 28;

// The one date an event stands for, given today: "any" fields (0 or below) are filled in, and a
// day its month lacks (31 April, 29 February of a common year) becomes the month's last day.
CalDate ResolveEventDate(const EventWhen& event, CalDate today);
inline CalDate ResolveEventDate(const EventRecord& event, CalDate today) {
    return ResolveEventDate(WhenOf(event), today);
}
// The due check against a given today; sets LastSortKey as DueCheck does.
int DueCheckOn(const EventWhen& event, CalDate today);
inline int DueCheckOn(const EventRecord& event, CalDate today) {
    return DueCheckOn(WhenOf(event), today);
}
void ResetDueCheck();

// The due check's usual answer without a call, for scans over many records against one today:
// true only for an event DueCheckOn finds not due (a free slot, or a date every month has, given
// whole or in any year, that is not today and lies in a month before today's or two on, or has no
// window).
class NotDueFilter {
  public:
    explicit NotDueFilter(CalDate today);
    bool SurelyNotDue(const EventWhen& event) const {
        if (event.inUse == 0) return true;
        if (!todayCountable || event.day < 1 || event.day > kDaysEveryMonthHas || event.month < 1 ||
            event.month > kMonthsPerYear) {
            return false;
        }
        // A day and a month in any year: this year's, or next year's January in December.
        int year = event.year;
        if (year < 1)
            year = day.month == kMonthsPerYear && event.month == 1 ? day.year + 1 : day.year;
        if (year == day.year && event.month == day.month && event.day == day.day) {
            return false;
        }
        if (event.early <= 1) return true;
        const int months = year * kMonthsPerYear + event.month;
        return months < monthsOfToday || months > monthsOfToday + 1;
    }

  private:
    CalDate day;
    bool todayCountable;
    int monthsOfToday;
};

}  // namespace events

// 0 not due, 1 current, 2 pending, against the system's today; sets LastSortKey.
int DueCheck(const EventRecord& event);
// The day number of the last checked event's resolved date: ascending keys are ascending dates.
// 0 for a free slot.
std::int32_t LastSortKey();
