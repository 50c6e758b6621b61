// The printing commands of the menus: today's events, the old events, all events and the Weekly+
// events, as rows of the main window's command table.
#pragma once

#include "common/command_table.h"
#include "platform/win.h"
#include "resources/print_names.h"

namespace print {

void PrintTodayCommand(HWND hwnd);
void PrintOldEventsCommand(HWND hwnd);
void PrintAllEventsCommand(HWND hwnd);
void PrintWeeklyCommand(HWND hwnd);

inline constexpr CommandSet<4> kCommandSet{
    {{
        {CM_PRINT_TODAY, PrintTodayCommand, "Print Todays Events, Ticklers, And Weekly+"},
        {CM_PRINT_OLD_EVENTS, PrintOldEventsCommand, "Print Old Event File"},
        {CM_PRINT_ALL_EVENTS, PrintAllEventsCommand, "Print Entire Event File"},
        {CM_PRINT_WEEKLY, PrintWeeklyCommand, "Print Weekly Events"},
    }},
    NoMenuRefresh,
};

}  // namespace print
