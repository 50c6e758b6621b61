// The event commands of the menus: each opens its dialogs or runs its file operation.
#include "events/events_commands.h"

#include "common/dialog_conventions.h"
#include "events/event_dialogs.h"
#include "events/event_maintenance.h"

namespace events {

void AddEventCommand(HWND hwnd) {
    AddEvents(hwnd);
}

void DeleteEventCommand(HWND hwnd) {
    BrowseEvents(hwnd, kModeDelete);
}

void EditEventCommand(HWND hwnd) {
    BrowseEvents(hwnd, kModeEdit);
}

void ViewOldEventsCommand(HWND hwnd) {
    ViewOldEvents(hwnd);
}

void CompressEventsCommand(HWND hwnd) {
    CompressEventFile(hwnd);
}

}  // namespace events
