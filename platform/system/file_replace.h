// Whole-file replacement for the platform's own files (the profiles), over the same steps as
// BeginReplaceFile and CommitReplaceFile.
#pragma once

#include <string>
#include <string_view>

namespace platform::system {

// Replaces the file `path` leads to with `bytes` through a uniquely named work file beside it.
bool ReplaceWholeFile(const std::string& path, std::string_view bytes);

}  // namespace platform::system
