// The menu commands of the alarms and the chime, as rows of the main window's command table, and
// the enabling of the alarm items.
#pragma once

#include "common/command_table.h"
#include "platform/win.h"

namespace alarms {

inline constexpr WORD kHourToneCommand = 61;
inline constexpr WORD kAddAlarmCommand = 62;
inline constexpr WORD kDeleteAlarmCommand = 63;
inline constexpr WORD kEditAlarmCommand = 64;
inline constexpr WORD kViewAlarmCommand = 65;

// The Hour Tone dialog; when it is confirmed, the chime options are saved.
void HourToneCommand(HWND hwnd);
// The editor again and again, each confirmed alarm stored as a new one, until it is cancelled or
// the table is full; then the alarm items are refreshed.
void AddAlarmCommand(HWND hwnd);
// The alarm list for deleting; then the alarm items are refreshed.
void DeleteAlarmCommand(HWND hwnd);
void EditAlarmCommand(HWND hwnd);
void ViewAlarmCommand(HWND hwnd);

// The alarm items of the Vog menu: Edit, Delete and View need an alarm in use, Add needs a free
// slot. Refreshed at start-up and whenever the alarms change, not with the other menu items.
void RefreshAlarmItems(HMENU bar);

inline constexpr CommandSet<5> kCommandSet{
    {{
        {kHourToneCommand, HourToneCommand},
        {kAddAlarmCommand, AddAlarmCommand},
        {kDeleteAlarmCommand, DeleteAlarmCommand},
        {kEditAlarmCommand, EditAlarmCommand},
        {kViewAlarmCommand, ViewAlarmCommand},
    }},
    NoMenuRefresh,
};

}  // namespace alarms
