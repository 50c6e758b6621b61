// The event commands of the menus: adding, deleting and editing events, the old-event file and
// the compression of the event file, as rows of the main window's command table.
#pragma once

#include "common/command_table.h"
#include "events/events_help.h"
#include "platform/win.h"
#include "resources/events_names.h"

namespace events {

void AddEventCommand(HWND hwnd);
void DeleteEventCommand(HWND hwnd);
void EditEventCommand(HWND hwnd);
void ViewOldEventsCommand(HWND hwnd);
void CompressEventsCommand(HWND hwnd);

inline constexpr CommandSet<5> kCommandSet{
    {{
        {CM_ADD_EVENT, AddEventCommand, "Add New Event To Disk", Keyword("Add Event")},
        {CM_DELETE_EVENT, DeleteEventCommand, "Delete Event From Disk", Keyword("Delete Event")},
        {CM_EDIT_EVENT, EditEventCommand, "Edit Event", Keyword("Edit Event")},
        {CM_VIEW_OLD_EVENTS, ViewOldEventsCommand, "Display Old Event In Save File"},
        {CM_COMPRESS_EVENTS, CompressEventsCommand, "Eliminate Deleted Events From Disk"},
    }},
    NoMenuRefresh,
};

}  // namespace events
