// Snoozed alarms: an alarm put off by the Snooze of its dialog or notification is held as a copy
// apart from the 20-slot table, takes no slot, outlives edits and the deletion of its alarm, and
// fires again SnoozeMinutes later; nothing keeps it beyond the end of the run.
#pragma once

#include <cstdint>
#include <string_view>

#include "alarms/alarm_record.h"
#include "calendar/date_types.h"
#include "platform/win.h"

namespace alarms {

// SnoozeMinutes in vog.ini: a whole number of minutes from 1 to 240, blanks around it allowed;
// anything else, or no key, is 10.
inline constexpr char kSnoozeMinutesKey[] = "SnoozeMinutes";
constexpr int kDefaultSnoozeMinutes = 10;
constexpr int kShortestSnooze = 1;
constexpr int kLongestSnooze = 240;
int SnoozeMinutesFrom(std::string_view text);
int ReadSnoozeMinutes();

// The minute a moment falls in, counted across days, which is what snoozes are timed by.
using MinuteCount = std::int64_t;
MinuteCount MinuteCountOf(const Moment& moment);

// One firing of an alarm: the alarm as it fired, and the tag of its desktop notification (its
// table slot, or for a snoozed alarm a tag of its own, kept from one snooze to the next).
struct Firing {
    AlarmRecord alarm;
    UINT tag = 0;
};
// Tags from here on belong to snoozed alarms; those below are the table's slots.
constexpr UINT kFirstSnoozeTag = 20;

struct SnoozedAlarm {
    Firing firing;
    MinuteCount due = 0;  // it fires on the first tick in or after this minute
};

// Puts `firing` off by SnoozeMinutes from now.
void Snooze(const Firing& firing);
// The earliest snoozed alarm due at `now`, taken out of the list; false when none is due.
bool TakeDueSnooze(MinuteCount now, Firing& firing);
// Whether any snoozed alarm waits (cheap: asked on every tick).
bool AnySnoozed();

}  // namespace alarms
