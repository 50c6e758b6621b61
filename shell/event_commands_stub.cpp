// The event commands before the event editor, the event browsers and the month calendar are
// part of the program: each does nothing yet.
#include "shell/event_commands.h"

void AddEventCommand(HWND) {}
void DeleteEventCommand(HWND) {}
void EditEventCommand(HWND) {}
void ViewOldEventsCommand(HWND) {}
void ShowCalendarCommand(HWND) {}
void WeekendDaysCommand(HWND) {}
