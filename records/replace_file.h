// Replacing a whole data file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace records {

// Replaces everything the data file at `path` holds with `bytes`; the file is created when it is
// missing. The new content is first written whole into the work file ("vog.tmp" of the data
// paths) and only then put in the place of the old file, so a failed write leaves the old file as
// it was and never a partial file in its place. Every rewrite of a data file (compression,
// conversion of an older layout, a compact file's delete, a missing file's creation) goes through
// this one function. False when the content could not be put in place; when the old file was
// already gone by then, the work file is kept, as it holds the only copy.
bool ReplaceFileContent(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace records
