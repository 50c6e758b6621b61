// A file handle that is closed when it goes out of scope, with whole-buffer reads and writes.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "platform/win.h"

namespace records {

class FileHandle {
  public:
    FileHandle() = default;
    explicit FileHandle(HFILE file) : handle(file) {}
    static FileHandle Open(const char* path, int mode) { return FileHandle(_lopen(path, mode)); }
    static FileHandle Create(const char* path) { return FileHandle(_lcreat(path, 0)); }
    FileHandle(FileHandle&& other) noexcept : handle(std::exchange(other.handle, HFILE_ERROR)) {}
    FileHandle& operator=(FileHandle&& other) noexcept {
        if (this != &other) {
            Close();
            handle = std::exchange(other.handle, HFILE_ERROR);
        }
        return *this;
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { Close(); }

    bool IsOpen() const { return handle != HFILE_ERROR; }
    bool Seek(std::int64_t position) const;
    // The file's size in bytes; -1 when it cannot be found.
    std::int64_t Size() const;
    // Bytes read (fewer at the end of the file), or -1 on an error.
    std::int64_t Read(std::span<std::uint8_t> buffer) const;
    // Whether every byte was written: a short write is a failure.
    bool WriteAll(std::span<const std::uint8_t> bytes) const;
    // Ends the file at `position`, dropping what a failed write may have left after it.
    bool CutAt(std::int64_t position) const;
    // Waits until what was written is on the disk; false when it is not.
    bool Flush() const;
    // Closes now; false when the close itself failed.
    bool Close();

  private:
    HFILE handle = HFILE_ERROR;
};

// The file's bytes from `position` to its end; ok false when the file cannot be read whole, or
// holds more than kMostBytesInMemory after `position` (such files are read by blocks instead).
inline constexpr std::int64_t kMostBytesInMemory = std::int64_t{1} << 30;
struct FileBytes {
    bool ok = false;
    std::vector<std::uint8_t> bytes;
};
FileBytes ReadRest(FileHandle& file, std::int64_t position);

}  // namespace records
