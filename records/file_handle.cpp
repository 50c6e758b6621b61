#include "records/file_handle.h"

namespace records {
namespace {

constexpr int kFromStart = 0;
constexpr int kFromEnd = 2;

}  // namespace

bool FileHandle::Seek(std::int64_t position) {
    if (!IsOpen() || position < 0) return false;
    return _llseek(handle, position, kFromStart) == position;
}

std::int64_t FileHandle::Size() {
    if (!IsOpen()) return -1;
    const LONG64 size = _llseek(handle, 0, kFromEnd);
    return size < 0 ? -1 : size;
}

std::int64_t FileHandle::Read(std::span<std::uint8_t> buffer) {
    if (!IsOpen()) return -1;
    const UINT count = _lread(handle, buffer.data(), static_cast<UINT>(buffer.size()));
    if (count == HFILE_IO_ERROR) return -1;
    return count;
}

bool FileHandle::WriteAll(std::span<const std::uint8_t> bytes) {
    if (!IsOpen()) return false;
    if (bytes.empty()) return true;  // a write of nothing would cut the file here
    const UINT count = _lwrite(handle, bytes.data(), static_cast<UINT>(bytes.size()));
    return count != HFILE_IO_ERROR && count == bytes.size();
}

bool FileHandle::Close() {
    if (!IsOpen()) return true;
    const HFILE result = _lclose(std::exchange(handle, HFILE_ERROR));
    return result != HFILE_ERROR;
}

FileBytes ReadRest(FileHandle& file, std::int64_t position) {
    FileBytes result;
    const std::int64_t size = file.Size();
    if (size < 0 || !file.Seek(position)) return result;
    result.bytes.resize(static_cast<std::size_t>(size > position ? size - position : 0));
    const std::int64_t count = result.bytes.empty() ? 0 : file.Read(result.bytes);
    if (count < 0) return result;
    result.bytes.resize(static_cast<std::size_t>(count));
    result.ok = true;
    return result;
}

}  // namespace records
