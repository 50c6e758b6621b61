// The start-up check of the data files: creates what is missing, converts old layouts, loads the
// alarm table. Returns 1 when the program can go on, 0 when it must end.
#pragma once

#include "platform/win.h"

int CheckDataFiles(HWND owner);
