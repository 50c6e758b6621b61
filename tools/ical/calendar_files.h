// Export of the data files as an iCalendar text written as it goes, and import of a calendar into
// them read component by component.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "calendar/date_types.h"

namespace ical {

struct ExportResult {
    bool ok = false;
    int written = 0;                   // components written
    std::vector<std::string> skipped;  // a line for each record that could not be exported
    std::string error;                 // !ok: why nothing was exported
};

// Writes the data files of the data directory (the data paths must be built) to `out` as a
// calendar, each record as it is read; Weekly+ dates as the start-up check makes them on `today`.
ExportResult ExportCalendar(std::ostream& out, CalDate today);

struct ImportResult {
    bool ok = false;
    int events = 0, ticklers = 0, weekly = 0;
    std::string error;  // !ok: why nothing was imported
};

// Adds what the calendar text of `in` holds that the records can hold, each UID once ever (the
// UIDs imported are kept in "vog.uid"), on `today` (the local date). A line goes to `report` for
// each component skipped or changed to fit. Every file is written whole through the crash-safe
// replacement; on any failure nothing of the import is kept.
ImportResult ImportCalendar(std::istream& in, CalDate today, std::ostream& report);

}  // namespace ical
