// The event commands of the menus: adding, deleting and editing events, the old-event file, the
// month calendar and the weekend days.
#pragma once

#include "platform/win.h"

void AddEventCommand(HWND hwnd);
void DeleteEventCommand(HWND hwnd);
void EditEventCommand(HWND hwnd);
void ViewOldEventsCommand(HWND hwnd);
void ShowCalendarCommand(HWND hwnd);
void WeekendDaysCommand(HWND hwnd);
