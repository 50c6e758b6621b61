// The event commands of the menus: adding, deleting and editing events, the old-event file and
// the compression of the event file, as rows of the main window's command table.
#pragma once

#include "common/command_table.h"
#include "platform/win.h"

namespace events {

inline constexpr WORD kAddEventCommand = 1;
inline constexpr WORD kDeleteEventCommand = 2;
inline constexpr WORD kEditEventCommand = 4;
inline constexpr WORD kViewOldEventsCommand = 8;
inline constexpr WORD kCompressEventsCommand = 33;

void AddEventCommand(HWND hwnd);
void DeleteEventCommand(HWND hwnd);
void EditEventCommand(HWND hwnd);
void ViewOldEventsCommand(HWND hwnd);
void CompressEventsCommand(HWND hwnd);

inline constexpr CommandSet<5> kCommandSet{
    {{
        {kAddEventCommand, AddEventCommand},
        {kDeleteEventCommand, DeleteEventCommand},
        {kEditEventCommand, EditEventCommand},
        {kViewOldEventsCommand, ViewOldEventsCommand},
        {kCompressEventsCommand, CompressEventsCommand},
    }},
    NoMenuRefresh,
};

}  // namespace events
