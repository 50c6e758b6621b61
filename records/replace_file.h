// Replacing a whole data file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "platform/win.h"

namespace records {

// A whole data file being replaced, its new content streamed in. The content goes into the work
// file ("vog.tmp" of the data paths, beside the file it replaces), created afresh: an existing
// work file is never followed, emptied or removed, and the replacement then fails. Commit writes
// it to the disk and renames it over the old file in one step (through a link to the file it
// leads to, keeping the link). Until then, and after any failure, the old file is exactly as it
// was; without a Commit the work file is removed again.
class FileReplacement {
  public:
    // Nothing open (IsOpen false, and Error says why) when the work file cannot be made.
    static FileReplacement Begin(const std::string& path);
    FileReplacement(FileReplacement&& other) noexcept
        : handle(std::exchange(other.handle, HFILE_ERROR)),
          failed(other.failed),
          error(other.error) {}
    FileReplacement& operator=(FileReplacement&&) = delete;
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;
    ~FileReplacement();

    bool IsOpen() const { return handle != HFILE_ERROR; }
    // Appends to the new content; false (and every later call false) once a write failed.
    bool Write(std::span<const std::uint8_t> bytes);
    // Puts the new content in place; false when it could not be, the old file then unchanged.
    bool Commit();
    // The reason of the first failure (GetLastError's numbers).
    DWORD Error() const { return error; }

  private:
    explicit FileReplacement(HFILE file, DWORD reason) : handle(file), error(reason) {}
    void Fail();

    HFILE handle = HFILE_ERROR;
    bool failed = false;
    DWORD error = ERROR_SUCCESS;
};

// Replaces everything the data file at `path` holds with `bytes` (the file is created when it is
// missing), as one FileReplacement. Every rewrite of a data file (compression, conversion of an
// older layout, a compact file's delete, a missing file's creation) goes through this one class.
bool ReplaceFileContent(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace records
