// The texts of the current and pending events list and of the event dialog, laid out by the
// regional date order: the list's column header, one list line per event, and the event
// dialog's date, record and early-notice fields.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "calendar/regional.h"
#include "events/event_record.h"

namespace events {

// Every list line holds its date in this many columns; the notice follows.
constexpr std::size_t kDueLineNoticeColumn = 14;
// The longest list line: the date columns and a whole notice.
constexpr std::size_t kDueLineLongest = kDueLineNoticeColumn + kNoticeWidth - 1;
// The event dialog shows a year only from this one on.
constexpr int kFirstShownYear = 1989;

// The column header: D, M and Y over the columns where a line's day, month and year start, and
// "Notice" over the notice.
std::string DueListHeader(DateOrder order);
// The event's given day, month and year at the columns of the date order, then its notice.
std::string DueLine(const EventRecord& event, DateOrder order);
// The same line written into `out` and ended with a zero, for lists that take it as it is; its
// length.
std::size_t WriteDueLine(const EventRecord& event, DateOrder order,
                         std::span<char, kDueLineLongest + 1> out);

// The event dialog's fields.
std::string ShowDateText(const EventRecord& event, DateOrder order);
std::string ShowRecordText(const EventRecord& event);
std::string ShowEarlyText(const EventRecord& event);

}  // namespace events
