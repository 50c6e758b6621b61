// The Weekly+ file "vog.wee": record 0 is reserved (a blank record written when the file is
// made), records 1, 2, ... are slots that are blanked on delete and reused by the next add.
// Every operation opens the file, does its work and closes it again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calendar/date_types.h"
#include "recurring/weekly_record.h"

// The one Weekly+ record the dialogs and the start-up check work on.
WeeklyRecord& CurrentWeekly();

// Record n into CurrentWeekly; true only when all 47 bytes were read (else it is unchanged).
bool ReadWeekly(std::int32_t n);
// CurrentWeekly over record n of an existing file; true only when all 47 bytes were written.
bool WriteWeekly(std::int32_t n);
// CurrentWeekly into the first free slot from record 1 on, else after the last whole record.
// The record number used, or 0 when nothing could be written. A missing file is made first,
// with its reserved record.
std::int32_t AddWeekly();
// Blanks record n in place; as WriteWeekly.
bool DeleteWeekly(std::int32_t n);
// Slots after the reserved record, free ones included; 0 for a missing or empty file.
std::int32_t CountWeeklySlots();
// Records in use that fall on today.
std::int32_t CountWeeklyDueToday();

namespace recurring {

// Told when the file is there and cannot be read through.
inline constexpr char kWeeklyFileNotRead[] =
    "An Error Occurred\r\nThe Weekly+ File Could Not Be Read";

struct NumberedWeekly {
    std::int32_t number = 0;
    WeeklyRecord record;
};

// Every record in use, in file order with its number, read in one pass. `readable` is false when
// the file is missing or could not be read through.
struct WeeklyFile {
    bool found = false;
    bool readable = false;
    std::int32_t slots = 0;  // whole records after the reserved one
    std::vector<NumberedWeekly> inUse;
};
WeeklyFile ReadAllWeekly();

// Today's check on the file: the records in use due on `today` (as they were before any move),
// and every record whose date has passed caught up and written back; only the moved records are
// written, through one open of the file.
struct TodaysWeekly {
    bool found = false;
    bool readable = false;
    std::vector<NumberedWeekly> due;
    std::int32_t moved = 0;
    bool writtenBack = true;  // false when a moved record could not be written
};
TodaysWeekly CheckWeeklyFile(CalDate today);

// The bytes of a fresh file: the reserved blank record only.
WeeklyBytes ReservedWeeklyRecord();

// Blanks the current record (tests, a fresh start).
void ResetWeeklyState();

}  // namespace recurring
