// The event commands of the menus: each opens its dialogs in the event subsystem.
#include "shell/event_commands.h"

#include "calview/calview_commands.h"
#include "events/event_dialogs.h"
#include "shell/dialog_conventions.h"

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

void ShowCalendarCommand(HWND hwnd) {
    ShowCalendarCommandImpl(hwnd);
}

void WeekendDaysCommand(HWND hwnd) {
    WeekendDaysCommandImpl(hwnd);
}
