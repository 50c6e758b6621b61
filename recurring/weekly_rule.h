// The Weekly+ rules: the next-date rule, the due-today test, the catch-up of a passed date, and
// the placing of a newly entered record. Pure functions on a record; they need the year table.
#pragma once

#include <cstdint>

#include "calendar/date_types.h"
#include "recurring/weekly_record.h"

namespace recurring {

// The weekday of `date` (0 = Sunday): the first weekday of its month advanced by its day.
int WeekdayOf(CalDate date);

// The day number of `date`, equal to DayNumber for every date: computed in integers for the
// months 1 to 12 of the Gregorian years (a day past the month's end counting on into the next
// month, as DayNumber counts it), and by DayNumber itself for anything else.
std::int32_t DayCount(CalDate date);

// Moves the record's date to the occurrence its rule gives from the stored date: Stationary to
// the given week of the stored month (a month of 13 is January of the next year), Moving to the
// n-th weekday after the stored date. False, with the date untouched, when the rule cannot apply
// (a location or movement out of range, a weekday outside 0..6, a month below 1).
bool ApplyNextDateRule(WeeklyRecord& record);

// Whether the record falls on `today`: its date, or also the day before when it appears early.
bool DueOn(const WeeklyRecord& record, std::int32_t today);

// Moves a date that lies before `today` on to the rule's next occurrences until it is on or
// after today. True when the date moved (the record must then be written back).
bool CatchUp(WeeklyRecord& record, std::int32_t today);

// Places a record just entered or edited on its first occurrence from `today` and marks it in use:
// Stationary on or after today, Moving strictly after today.
void PlaceEntered(WeeklyRecord& record, CalDate today);

}  // namespace recurring
