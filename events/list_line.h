// The lines of the event list: the column header, one line per event in the regional date order,
// the record number read back from a line, and which events a search keeps. Pure functions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/regional.h"
#include "events/event_record.h"

namespace events {

// What the event list is narrowed to.
enum SearchKindValue : std::int16_t {
    kSearchCancelled = 0,
    kSearchAll = 1,
    kSearchByMonth = 2,
    kSearchByDay = 3,
    kSearchByYear = 4,
};

// Columns of a line; the notice follows from kListNoticeColumn.
constexpr std::size_t kListNoticeColumn = 21;

// The column header: Rec, D, M, Y, E and Notice over the columns where a line's record number,
// day, month, year, early notice and notice start.
std::string EventListHeader(DateOrder order);
// The line of the event at `position`: the position, the date parts that are given, the early
// notice and the notice.
std::string EventListLine(const EventRecord& record, std::int32_t position, DateOrder order);
// The number a line starts with; -1 when it starts with none.
std::int32_t RecordNumberOfLine(std::string_view line);
// Whether a search of `kind` for the typed `value` keeps the event (in use or not).
bool SearchKeeps(const EventRecord& record, int kind, std::string_view value);

}  // namespace events
