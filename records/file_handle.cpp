#include "records/file_handle.h"

#include <algorithm>

namespace records {
namespace {

constexpr int kFromStart = 0;
constexpr int kFromEnd = 2;
// One call reads or writes at most this much, well inside the calls' 32-bit counts.
constexpr std::size_t kLargestCall = std::size_t{1} << 30;

}  // namespace

bool FileHandle::Seek(std::int64_t position) const {
    if (!IsOpen() || position < 0) return false;
    // _llseek returns the position reached, so any other value, its error value included, counts
    // as failure.
    return _llseek(handle, position, kFromStart) == position;
}

std::int64_t FileHandle::Size() const {
    if (!IsOpen()) return -1;
    // Finding the size leaves the position at the end of the file, so a Seek must come before the
    // next read.
    const LONG64 size = _llseek(handle, 0, kFromEnd);
    return size < 0 ? -1 : size;
}

std::int64_t FileHandle::Read(std::span<std::uint8_t> buffer) const {
    if (!IsOpen()) return -1;
    std::int64_t done = 0;
    while (!buffer.empty()) {
        // A buffer of 3 GiB is filled by three calls of 1 GiB each.
        const auto part = static_cast<UINT>(std::min(buffer.size(), kLargestCall));
        const UINT count = _lread(handle, buffer.data(), part);
        if (count == HFILE_IO_ERROR) return -1;
        done += count;
        if (count < part) break;  // the end of the file
        buffer = buffer.subspan(count);
    }
    return done;
}

bool FileHandle::WriteAll(std::span<const std::uint8_t> bytes) const {
    if (!IsOpen()) return false;
    // A write of nothing would cut the file here, so none is made.
    while (!bytes.empty()) {
        const auto part = static_cast<UINT>(std::min(bytes.size(), kLargestCall));
        const UINT count = _lwrite(handle, bytes.data(), part);
        if (count != part) return false;
        bytes = bytes.subspan(part);
    }
    return true;
}

bool FileHandle::CutAt(std::int64_t position) const {
    // A write of nothing ends the file at the current position.
    return Seek(position) && _lwrite(handle, nullptr, 0) == 0;
}

bool FileHandle::Flush() const {
    return IsOpen() && FlushFileBuffers(handle) != FALSE;
}

bool FileHandle::Close() {
    if (!IsOpen()) return true;
    // The handle is cleared even if closing fails, so the destructor does not close it a second
    // time.
    const HFILE result = _lclose(std::exchange(handle, HFILE_ERROR));
    return result != HFILE_ERROR;
}

FileBytes ReadRest(FileHandle& file, std::int64_t position) {
    FileBytes result;
    const std::int64_t size = file.Size();
    // Size comes before Seek because it moves the position.
    if (size < 0 || !file.Seek(position) || size - position > kMostBytesInMemory) return result;
    // A position at or past the end gives an empty result that still counts as ok.
    result.bytes.resize(static_cast<std::size_t>(size > position ? size - position : 0));
    const std::int64_t count = result.bytes.empty() ? 0 : file.Read(result.bytes);
    if (count < 0) return result;
    // Drops the unfilled tail if fewer bytes arrived than the size promised.
    result.bytes.resize(static_cast<std::size_t>(count));
    result.ok = true;
    return result;
}

}  // namespace records
