// The data-file check with its full result: the number of event slots, or -1 when the program
// cannot go on. CheckDataFiles (shell/data_check.h) reduces it to go on or end.
#pragma once

#include <optional>

#include "platform/win.h"

namespace events {
class DueScan;
}

inline constexpr int kDataFilesUnusable = -1;

// Event slots of "vog.d8a" (its records after the header, at least 0), or kDataFilesUnusable;
// `due` as for CheckDataFiles.
int CheckDataFileSlots(HWND owner, std::optional<events::DueScan>* due = nullptr);
