// Profile files on disk: where a name points, reading one whole, and replacing one atomically.
#pragma once

#include <memory>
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

// The same, read afresh only when the file changed. The process keeps the parsed text of each
// file by path, and every call checks it against the file's identity (device, inode, size, and
// the change and modification times to the nanosecond), so a change made by another program is
// seen by the next call. A file changed so recently that a further change could keep the same
// times is not kept. Null when the file exists but cannot be read.
std::shared_ptr<const ProfileText> CachedProfile(const std::string& path);
// Drops the kept text of one file (after a write of ours) or of all of them.
void ForgetProfile(const std::string& path);
void ForgetProfiles();

// Writes a temporary file beside the target, flushes it to disk and renames it over the target,
// so a crash leaves either the old file or the new one. A symbolic link keeps pointing at the
// file it named, and the file keeps its permissions.
bool ReplaceFile(const std::string& path, std::string_view bytes);

}  // namespace platform::system
