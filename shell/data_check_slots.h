// The data-file check with its full result: the number of event slots, or -1 when the program
// cannot go on. CheckDataFiles (shell/data_check.h) reduces it to go on or end.
#pragma once

#include "platform/win.h"

inline constexpr int kDataFilesUnusable = -1;

// Event slots of "vog.d8a" (its records after the header, at least 0), or kDataFilesUnusable.
int CheckDataFileSlots(HWND owner);
