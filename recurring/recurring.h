// Recurring reminders: day-of-week ticklers and Weekly+ events. The calls the shell makes.
#pragma once

#include "platform/win.h"

int CheckTicklersToday(HWND owner);  // 1 when today's ticklers were listed
int CheckWeeklyToday(HWND owner);    // 1 when today's Weekly+ events were listed
