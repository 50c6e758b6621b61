// The calendar views' menu commands, Show Event Calendar and Set Weekend Days, as rows of the
// main window's command table.
#pragma once

#include "calview/calview_help.h"
#include "common/command_table.h"
#include "platform/win.h"
#include "resources/calendar_names.h"

namespace calview {

// Asks for the month and year when Ask For Month is on (else takes today's), then opens the month
// calendar on them.
void ShowCalendarCommand(HWND hwnd);
// Opens the weekend dialog; when it is confirmed, saves the options.
void WeekendDaysCommand(HWND hwnd);

inline constexpr CommandSet<2> kCommandSet{
    {{
        {CM_SHOW_CALENDAR, ShowCalendarCommand, "Display Calendar With Event Icons",
         Keyword("Show Event Calendar")},
        {CM_WEEKEND_DAYS, WeekendDaysCommand, "Sets Weekends On Calendar"},
    }},
    NoMenuRefresh,
};

}  // namespace calview
