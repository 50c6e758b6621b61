#include "shell/help_install.h"

#include "platform/win.h"

bool InstallHelpFile(const std::string& path) {
    if (path.empty()) return false;
    // Whatever stands at the path (the user's own help file, a link, even something unreadable)
    // is left alone.
    if (GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    const std::string_view bytes = EmbeddedHelpFile();
    const HFILE work = BeginReplaceFile(path.c_str(), nullptr);
    if (work == HFILE_ERROR) return false;
    if (_lwrite(work, bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size()) {
        AbortReplaceFile(work);
        return false;
    }
    return CommitReplaceFile(work) != FALSE;
}
