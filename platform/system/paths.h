// Where the program's files live: VOG_HOME, else the XDG data and config directories.
#pragma once

#include <optional>
#include <string>

namespace platform::paths {

// The program's directory (data files, help file), with a trailing '/'; made on first use.
std::string DataDir();
// The directory of vog.ini and win.ini, with a trailing '/'; made on first use.
std::string ConfigDir();
// The user's cache directory for what the program can always work out again (the font files it
// found): $XDG_CACHE_HOME/vog, else ~/.cache/vog, whatever VOG_HOME says; made on first use.
std::string CacheDir();
// Why the directories cannot be used as set (a path too long for the system to open the files in
// it), or nothing when they can.
std::optional<std::string> Problem();
// Re-reads the environment (tests change VOG_HOME between runs).
void Reset();

}  // namespace platform::paths
