// Export of the data files to one iCalendar text, and import of a calendar into them.
#pragma once

#include <string>
#include <vector>

namespace ical {

struct ExportResult {
    bool ok = false;
    std::string calendar;              // the VCALENDAR text
    std::vector<std::string> skipped;  // a line for each record that could not be exported
    std::string error;                 // !ok: why nothing was exported
};

// Reads the data files of the data directory (the data paths must be built).
ExportResult ExportCalendar();

struct ImportResult {
    bool ok = false;
    int events = 0, ticklers = 0, weekly = 0;
    std::vector<std::string> report;  // one line for each component skipped or changed to fit
    std::string error;                // !ok: why nothing was imported
};

// Adds what `text` holds that the records can hold, each UID once ever (the UIDs imported are kept
// in "vog.uid"). Every file is written whole through the crash-safe replacement; on any failure
// nothing of the import is kept.
ImportResult ImportCalendar(const std::string& text);

}  // namespace ical
