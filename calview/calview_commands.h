// The calendar views' menu commands, Show Event Calendar and Set Weekend Days, as rows of the
// main window's command table.
#pragma once

#include "common/command_table.h"
#include "platform/win.h"

namespace calview {

inline constexpr WORD kShowCalendarCommand = 17;
inline constexpr WORD kWeekendDaysCommand = 19;

// Asks for the month and year when Ask For Month is on (else takes today's), then opens the month
// calendar on them.
void ShowCalendarCommand(HWND hwnd);
// Opens the weekend dialog; when it is confirmed, saves the options.
void WeekendDaysCommand(HWND hwnd);

inline constexpr CommandSet<2> kCommandSet{
    {{
        {kShowCalendarCommand, ShowCalendarCommand},
        {kWeekendDaysCommand, WeekendDaysCommand},
    }},
    NoMenuRefresh,
};

}  // namespace calview
