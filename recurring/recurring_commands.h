// The menu commands of ticklers and Weekly+ events, as rows of the main window's command table.
#pragma once

#include "common/command_table.h"
#include "platform/win.h"

namespace recurring {

inline constexpr WORD kAddTicklerCommand = 22;
inline constexpr WORD kEditTicklerCommand = 23;
inline constexpr WORD kDeleteTicklerCommand = 24;
inline constexpr WORD kViewTicklersCommand = 25;
inline constexpr WORD kAddWeeklyCommand = 70;
inline constexpr WORD kEditWeeklyCommand = 71;
inline constexpr WORD kDeleteWeeklyCommand = 72;

void AddTicklerCommand(HWND owner);     // weekday, then text, then appended
void EditTicklerCommand(HWND owner);    // list, the tickler, weekday, text, written back
void DeleteTicklerCommand(HWND owner);  // list, the tickler, deleted
void ViewTicklersCommand(HWND owner);   // the list of all ticklers
void AddWeeklyCommand(HWND owner);      // the entry dialog again after each add, until Cancel
void EditWeeklyCommand(HWND owner);     // the list for editing
void DeleteWeeklyCommand(HWND owner);   // the list for deleting

inline constexpr CommandSet<7> kCommandSet{
    {{
        {kAddTicklerCommand, AddTicklerCommand},
        {kEditTicklerCommand, EditTicklerCommand},
        {kDeleteTicklerCommand, DeleteTicklerCommand},
        {kViewTicklersCommand, ViewTicklersCommand},
        {kAddWeeklyCommand, AddWeeklyCommand},
        {kEditWeeklyCommand, EditWeeklyCommand},
        {kDeleteWeeklyCommand, DeleteWeeklyCommand},
    }},
    NoMenuRefresh,
};

}  // namespace recurring
