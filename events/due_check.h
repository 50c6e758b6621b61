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

}  // namespace events

// 0 not due, 1 current, 2 pending, against the system's today; sets LastSortKey.
int DueCheck(const EventRecord& event);
// The day number of the last checked event's resolved date: ascending keys are ascending dates.
// 0 for a free slot.
std::int32_t LastSortKey();
