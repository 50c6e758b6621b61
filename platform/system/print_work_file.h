// The work file a print job to a file writes before it is renamed into place. The job holds a
// lock on it for as long as it runs, so that the removal of work files a killed job left (in any
// process: two runs on other data directories may print into one folder) never takes a live one.
#pragma once

#include <string>

#include "platform/system/unique_fd.h"

namespace platform::system {

// A fresh file made from the mkstemps `pattern` (its last `suffixLength` characters kept),
// locked while `lock` holds the descriptor returned in it; empty when none can be made.
std::string MakePrintWorkFile(const std::string& pattern, int suffixLength, UniqueFd& lock);

// Removes from `directory` (a full path) the print work files ".NAME.XXXXXX.part" that killed
// jobs left: each only when it is a regular file of our own user, holds nothing or the start of
// a PDF, and no job holds its lock. Returns how many were removed.
unsigned RemovePrintWorkFiles(const std::string& directory);

}  // namespace platform::system
