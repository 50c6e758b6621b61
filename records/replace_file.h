// Replacing a whole data file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace records {

// Replaces everything the data file at `path` holds with `bytes`; the file is created when it is
// missing. The new content is written whole into the work file ("vog.tmp" of the data paths,
// created beside the file and never over an existing one) and put in the old file's place in one
// step only once it is on the disk, so a failure or a crash at any moment leaves the old file
// whole or the new one whole, never a partial file. Every rewrite of a data file (compression,
// conversion of an older layout, a compact file's delete, a missing file's creation) goes through
// this one function. False when the content could not be put in place; the old file is then as
// it was and no work file is left.
bool ReplaceFileContent(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace records
