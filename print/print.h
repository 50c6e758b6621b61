// Printing: the print job and the reports. The calls the shell makes.
#pragma once

#include "platform/win.h"

// Prints today's events, ticklers and Weekly+ events.
void PrintTodaysEvents(HWND owner);
