/*
 * Derives record counts from the file's length alone, without reading its contents.
 */
#include "records/record_file.h"

#include <algorithm>

namespace records {

std::int64_t WholeRecords(FileHandle& file, std::size_t recordSize) {
    const std::int64_t size = file.Size();
    // Integer division drops a partial record: 100 bytes of 33-byte records give 3. recordSize
    // must not be 0.
    return size < 0 ? -1 : size / static_cast<std::int64_t>(recordSize);
}

std::int32_t CountWholeRecords(const std::string& path, std::size_t recordSize) {
    FileHandle file = FileHandle::Open(path.c_str(), OF_READ);
    const std::int64_t count = file.IsOpen() ? WholeRecords(file, recordSize) : 0;
    // Limited before narrowing, so a huge count cannot wrap.
    return count < 0 ? 0 : static_cast<std::int32_t>(std::min<std::int64_t>(count, INT32_MAX));
}

}  // namespace records
