// The start-up check of the data files: creates what is missing, converts old layouts, loads the
// alarm table. Returns 1 when the program can go on, 0 when it must end.
#pragma once

#include <optional>

#include "platform/win.h"

namespace events {
class DueScan;
}

// With `due`, today's due events are taken from the check's own read of the event file, for the
// start-up list; it stays empty when the check changed the file or could not read it through.
int CheckDataFiles(HWND owner, std::optional<events::DueScan>* due = nullptr);
