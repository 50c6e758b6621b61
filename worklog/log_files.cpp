/*
 * Reads files whole with an explicit outcome and builds work log paths.
 */
#include "worklog/log_files.h"

#include "platform/win.h"
#include "records/data_paths.h"
#include "records/file_handle.h"

namespace worklog {

FileContent ReadWholeFile(const std::string& path) {
    FileContent content;
    records::FileHandle file = records::FileHandle::Open(path.c_str(), OF_READ);
    if (!file.IsOpen()) {
        // A file that exists but cannot be opened counts as Failed, so callers do not mistake it
        // for an absent one.
        content.result = FileExists(path.c_str()) ? ReadResult::Failed : ReadResult::Missing;
        return content;
    }
    records::FileBytes all = records::ReadRest(file, 0);
    content.result = all.ok ? ReadResult::Read : ReadResult::Failed;
    content.bytes = std::move(all.bytes);
    return content;
}

std::string WorkLogPath(std::int32_t jobNumber) {
    // No separator is inserted, so the directory must end in one.
    return DataFilePaths().directory + "C" + std::to_string(jobNumber) + ".clm";
}

}  // namespace worklog
