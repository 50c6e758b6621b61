#include "records/replace_file.h"

#include "platform/win.h"
#include "records/data_paths.h"
#include "records/file_handle.h"

namespace records {
namespace {

// Writes `bytes` as the whole work file; on any failure the work file is removed again.
bool WriteWorkFile(const std::string& workFile, std::span<const std::uint8_t> bytes) {
    FileHandle work = FileHandle::Create(workFile.c_str());
    if (!work.IsOpen()) return false;
    const bool written = work.WriteAll(bytes);
    const bool closed = work.Close();
    if (written && closed) return true;
    DeleteFile(workFile.c_str());
    return false;
}

}  // namespace

bool ReplaceFileContent(const std::string& path, std::span<const std::uint8_t> bytes) {
    const std::string& workFile = DataFilePaths().workFile;
    if (!WriteWorkFile(workFile, bytes)) return false;
    const bool existed = FileHandle::Open(path.c_str(), OF_READ).IsOpen();
    if (existed && !DeleteFile(path.c_str())) {
        DeleteFile(workFile.c_str());
        return false;
    }
    if (MoveFile(workFile.c_str(), path.c_str())) return true;
    if (!existed) DeleteFile(workFile.c_str());
    return false;
}

}  // namespace records
