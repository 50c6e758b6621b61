// Work files that a replacement cut short by a kill left behind: removed when they are plainly
// ours (the name a replacement gives, a regular file, our own user) and never otherwise.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <string_view>

#include "platform/system/paths.h"
#include "platform/system/print_work_file.h"
#include "platform/win.h"

namespace {

// mkstemp's six characters.
constexpr std::size_t kUniqueLength = 6;

bool IsUniquePart(std::string_view text) {
    return text.size() == kUniqueLength && std::ranges::all_of(text, [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) != 0;
           });
}

// "NAME.XXXXXX": a replaced file's or profile's work file.
bool IsWorkFileOf(std::string_view entry, std::string_view name) {
    if (!entry.starts_with(name) || entry.size() != name.size() + 1 + kUniqueLength) return false;
    entry.remove_prefix(name.size());
    return entry.front() == '.' && IsUniquePart(entry.substr(1));
}

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

}  // namespace

UINT DeleteLeftoverWorkFiles(LPCSTR path, BOOL printed) {
    if (path == nullptr || *path == '\0') return 0;
    std::string full = path;
    if (full.find('/') == std::string::npos) full = platform::paths::ConfigDir() + full;
    const std::size_t slash = full.rfind('/');
    const std::string directory = full.substr(0, slash + 1);
    const std::string name = full.substr(slash + 1);
    if (printed != FALSE) return platform::system::RemovePrintWorkFiles(directory);
    if (name.empty()) return 0;
    const std::unique_ptr<DIR, DirCloser> dir(opendir(directory.c_str()));
    if (!dir) return 0;
    UINT removed = 0;
    while (const dirent* entry = readdir(dir.get())) {
        if (!IsWorkFileOf(entry->d_name, name)) continue;
        struct stat info {};
        if (fstatat(dirfd(dir.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(info.st_mode) || info.st_uid != geteuid()) continue;
        if (unlinkat(dirfd(dir.get()), entry->d_name, 0) == 0) ++removed;
    }
    return removed;
}
