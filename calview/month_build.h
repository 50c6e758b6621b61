// Builds the month calendar's grid from the shown month and year and the event file.
#pragma once

#include <string>
#include <string_view>

#include "calendar/date_types.h"
#include "calview/month_model.h"

namespace calview {

// Reads the month and year texts, lays out the month with today marked and places every event of
// `eventFile` (records from 1 on, until the first short read). A missing or unreadable file gives
// a month without events.
MonthGrid BuildMonth(std::string_view monthText, std::string_view yearText, CalDate today,
                     const std::string& eventFile);

}  // namespace calview
