// The calendar views' menu commands: Show Event Calendar and Set Weekend Days.
#pragma once

#include "platform/win.h"

// Asks for the month and year when Ask For Month is on (else takes today's), then opens the month
// calendar on them.
void ShowCalendarCommandImpl(HWND hwnd);
// Opens the weekend dialog; when it is confirmed, saves the options.
void WeekendDaysCommandImpl(HWND hwnd);
