// Rewriting the event files through "vog.tmp": compression (dropping free slots) and conversion
// from the two older layouts. A file is replaced only once the whole new file was written.
#pragma once

#include <string>

#include "platform/win.h"

// Asks, then rewrites "vog.d8a" without its free slots and reports the outcome.
bool CompressEventFile(HWND owner);
// Asks, then converts "vog.d8a" and (after it) "vog.sav" from the older layout `version`; false
// when the user declined or a conversion failed (the program must then end).
bool ConvertOldEvents(HWND owner, int version);

namespace events {

// The work of CompressEventFile without its question and messages.
bool CompressEventFileNow();
// Converts one file from layout 1 or 2 through the work file; any other version fails untouched.
bool ConvertEventFile(const std::string& path, int version);

// The old layouts' record sizes; 0 for a version that cannot be converted.
std::size_t OldRecordSize(int version);

}  // namespace events
