// Profile files on disk: where a name points, reading one whole, and replacing one atomically.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/system/profile_text.h"

namespace platform::system {

// A bare file name lives in the settings directory; a name with a '/' is a path. No name at all
// means WIN.INI, which is "win.ini" in the settings directory.
std::string ProfilePath(const char* file);
bool IsWinIni(const std::string& path);

// The file's text; an empty text when it does not exist; nullopt when it exists but cannot be
// read (so that a write never replaces a file it could not read).
std::optional<ProfileText> ReadProfile(const std::string& path);

// Writes a temporary file beside the target, flushes it to disk and renames it over the target,
// so a crash leaves either the old file or the new one. A symbolic link keeps pointing at the
// file it named, and the file keeps its permissions.
bool ReplaceFile(const std::string& path, std::string_view bytes);

}  // namespace platform::system
