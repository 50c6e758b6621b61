// The menu commands of ticklers and Weekly+ events, as rows of the main window's command table.
#pragma once

#include "common/command_table.h"
#include "platform/win.h"
#include "recurring/recurring_help.h"
#include "resources/recurring_names.h"

namespace recurring {

void AddTicklerCommand(HWND owner);     // weekday, then text, then appended
void EditTicklerCommand(HWND owner);    // list, the tickler, weekday, text, written back
void DeleteTicklerCommand(HWND owner);  // list, the tickler, deleted
void ViewTicklersCommand(HWND owner);   // the list of all ticklers
void AddWeeklyCommand(HWND owner);      // the entry dialog again after each add, until Cancel
void EditWeeklyCommand(HWND owner);     // the list for editing
void DeleteWeeklyCommand(HWND owner);   // the list for deleting

inline constexpr CommandSet<7> kCommandSet{
    {{
        {CM_ADD_TICKLER, AddTicklerCommand, "Enter New Day-Of-Week Event", Keyword("Add Tickler")},
        {CM_EDIT_TICKLER, EditTicklerCommand, "Edit Day-Of-Week Event", Keyword("Edit Tickler")},
        {CM_DELETE_TICKLER, DeleteTicklerCommand, "Delete Day-Of-Week Event"},
        {CM_VIEW_TICKLERS, ViewTicklersCommand, "Display All Day-Of-Week Events"},
        {CM_ADD_WEEKLY, AddWeeklyCommand, "Add New Weekly Event", Keyword("Add Weekly")},
        {CM_EDIT_WEEKLY, EditWeeklyCommand, "Edit Weekly Event", Keyword("Edit Weekly")},
        {CM_DELETE_WEEKLY, DeleteWeeklyCommand, "Delete Weekly Event", Keyword("Delete Weekly")},
    }},
    NoMenuRefresh,
};

}  // namespace recurring
