/*
 * Lays out the empty month first, then scans the event file and lets PlaceEvent sort out which
 * records belong in it.
 */
#include "calview/month_build.h"

#include "events/event_file.h"

namespace calview {

MonthGrid BuildMonth(std::string_view monthText, std::string_view yearText, CalDate today,
                     const std::string& eventFile) {
    MonthGrid grid = LayOutMonth(LeadingNumber(monthText), LeadingNumber(yearText), today);
    events::ScanEventFile(eventFile, [&](std::int32_t n, const EventRecord& record) {
        if (n > 0) PlaceEvent(grid, record);  // record 0 is the header
        return true;
    });
    return grid;
}

}  // namespace calview
