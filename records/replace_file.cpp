#include "records/replace_file.h"

#include <algorithm>

#include "records/data_paths.h"

namespace records {
namespace {

// One write call carries at most this much, well inside its 32-bit count.
constexpr std::size_t kLargestWrite = std::size_t{1} << 30;

}  // namespace

FileReplacement FileReplacement::Begin(const std::string& path) {
    // Without data paths (a tool, a test) the work file gets a name of its own.
    const std::string& work = DataFilePaths().workFile;
    const HFILE file = BeginReplaceFile(path.c_str(), work.empty() ? nullptr : work.c_str());
    return FileReplacement(file, file == HFILE_ERROR ? GetLastError() : ERROR_SUCCESS);
}

FileReplacement::~FileReplacement() {
    if (IsOpen()) AbortReplaceFile(handle);
}

void FileReplacement::Fail() {
    if (!failed) error = GetLastError();
    failed = true;
}

bool FileReplacement::Write(std::span<const std::uint8_t> bytes) {
    if (!IsOpen() || failed) return false;
    while (!bytes.empty()) {
        const auto part = static_cast<UINT>(std::min(bytes.size(), kLargestWrite));
        if (_lwrite(handle, bytes.data(), part) != part) {
            Fail();
            return false;
        }
        bytes = bytes.subspan(part);
    }
    return true;
}

bool FileReplacement::Commit() {
    if (!IsOpen() || failed) return false;
    if (CommitReplaceFile(std::exchange(handle, HFILE_ERROR)) != FALSE) return true;
    Fail();
    return false;
}

bool ReplaceFileContent(const std::string& path, std::span<const std::uint8_t> bytes) {
    FileReplacement replacement = FileReplacement::Begin(path);
    return replacement.Write(bytes) && replacement.Commit();
}

}  // namespace records
