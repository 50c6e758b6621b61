// The menu commands of the alarms and the chime, as rows of the main window's command table, and
// the enabling of the alarm items.
#pragma once

#include "alarms/alarms_help.h"
#include "common/command_table.h"
#include "platform/win.h"
#include "resources/alarms_names.h"

namespace alarms {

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
        {CM_HOUR_TONE, HourToneCommand, "Set 1/4 Hour Tone Options", Keyword("Hour Chime")},
        {CM_ADD_ALARM, AddAlarmCommand, "Add New Alarm", Keyword("Add Alarm")},
        {CM_DELETE_ALARM, DeleteAlarmCommand, "Delete Alarms", Keyword("Delete Alarm")},
        {CM_EDIT_ALARM, EditAlarmCommand, "Edit Alarms", Keyword("Edit Alarm")},
        {CM_VIEW_ALARM, ViewAlarmCommand, "View Alarms", Keyword("View Alarm")},
    }},
    NoMenuRefresh,
};

}  // namespace alarms
