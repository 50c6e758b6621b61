#include "records/replace_file.h"

#include "platform/win.h"
#include "records/data_paths.h"

namespace records {

bool ReplaceFileContent(const std::string& path, std::span<const std::uint8_t> bytes) {
    const HFILE work = BeginReplaceFile(path.c_str(), DataFilePaths().workFile.c_str());
    if (work == HFILE_ERROR) return false;
    const auto size = static_cast<UINT>(bytes.size());
    if (size != 0 && _lwrite(work, bytes.data(), size) != size) {
        AbortReplaceFile(work);
        return false;
    }
    return CommitReplaceFile(work) != FALSE;
}

}  // namespace records
