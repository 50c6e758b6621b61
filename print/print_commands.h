// The printing commands of the menus: today's events, the old events, all events and the Weekly+
// events, as rows of the main window's command table.
#pragma once

#include "common/command_table.h"
#include "platform/win.h"

namespace print {

inline constexpr WORD kPrintTodayCommand = 26;
inline constexpr WORD kPrintOldEventsCommand = 27;
inline constexpr WORD kPrintAllEventsCommand = 30;
inline constexpr WORD kPrintWeeklyCommand = 73;

void PrintTodayCommand(HWND hwnd);
void PrintOldEventsCommand(HWND hwnd);
void PrintAllEventsCommand(HWND hwnd);
void PrintWeeklyCommand(HWND hwnd);

inline constexpr CommandSet<4> kCommandSet{
    {{
        {kPrintTodayCommand, PrintTodayCommand},
        {kPrintOldEventsCommand, PrintOldEventsCommand},
        {kPrintAllEventsCommand, PrintAllEventsCommand},
        {kPrintWeeklyCommand, PrintWeeklyCommand},
    }},
    NoMenuRefresh,
};

}  // namespace print
