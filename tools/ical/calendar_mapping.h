// Vog's records as iCalendar components and back: an event's "any" fields as a recurrence, its
// early notice as an alarm, its category and priority; and which components the records can hold
// exactly, with the reason for each that they cannot.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "events/event_record.h"
#include "platform/ical/ical.h"
#include "recurring/tickler_record.h"
#include "recurring/weekly_record.h"

namespace ical {

using platform::ical::Component;

// The last year a DATE value can carry through libical: later events are reported and left out.
constexpr int kLastWritableYear = 3000;

// The component of the event in slot `slot` of the event file; nullopt with `why` for a month
// above 12, a day above 31 or a year beyond kLastWritableYear. A day its month lacks comes on the
// month's last day, as the due check has it: 31 of every month as BYMONTHDAY=-1, 29 or 30 of every
// month as BYMONTHDAY=d,-1;BYSETPOS=1, 29 to 31 February of every year as BYMONTH=2;BYMONTHDAY=-1.
std::optional<Component> EventComponent(const EventRecord& event, std::int32_t slot,
                                        std::string* why);

// A Weekly+ event from its next date as the start-up catch-up makes it on `today`: monthly on the
// n-th or last weekday, or every n weeks (X-VOG-KIND:WEEKLY keeps an every-week one Weekly+).
std::optional<Component> WeeklyComponent(const WeeklyRecord& record, std::int32_t slot,
                                         CalDate today, std::string* why);
// A tickler: every week on its weekday. Its UID follows its weekday and text, which is what names a
// tickler (its place in the file changes as others are deleted).
std::optional<Component> TicklerComponent(const TicklerRecord& tickler, std::string* why);

// What an imported component becomes.
enum class Kind { Event, Tickler, Weekly, None };

struct Imported {
    Kind kind = Kind::None;
    EventRecord event;
    TicklerRecord tickler;
    WeeklyRecord weekly;
    std::vector<std::string> notes;  // what was changed to fit (a cut text, a replaced character)
    std::string why;                 // Kind::None: why it cannot be held
};

// What `component` becomes when imported on `today` (the local date): a recurrence that starts
// after today is held so that it is never due before its start, or refused.
Imported EventFromComponent(const Component& component, const platform::ical::Date& today);

// Text for a report line: control characters, backslashes and quotes escaped.
std::string Escaped(std::string_view text);

// Text for the records' code page, at most `width` characters; what was replaced or cut goes
// into `notes`.
std::string RecordText(const std::string& utf8, std::size_t width, std::vector<std::string>& notes);

// Vog's priorities 1 (lowest) to 5 (highest) and iCalendar's 1 (highest) to 9 (lowest).
int ToIcalPriority(int priority);
int FromIcalPriority(int priority);

// 0 Sunday ... 6 Saturday.
int WeekdayOf(const platform::ical::Date& date);

}  // namespace ical
