#include "platform/system/print_work_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace platform::system {
namespace {

// mkstemps's six characters, and the name's ends: ".NAME.XXXXXX.part".
constexpr std::size_t kUniqueLength = 6;
constexpr std::string_view kWorkSuffix = ".part";
// What a PDF begins with; a work file killed before cairo wrote anything is empty.
constexpr std::string_view kPdfStart = "%PDF-";
// A file made can be taken by a removal between its making and its lock: made again then.
constexpr int kTries = 8;

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// ".NAME.XXXXXX.part" with a NAME of its own.
bool IsPrintWorkName(std::string_view entry) {
    if (!entry.starts_with('.') || !entry.ends_with(kWorkSuffix)) return false;
    entry.remove_prefix(1);
    entry.remove_suffix(kWorkSuffix.size());
    if (entry.size() < kUniqueLength + 2) return false;
    const std::string_view unique = entry.substr(entry.size() - kUniqueLength);
    return entry[entry.size() - kUniqueLength - 1] == '.' &&
           std::ranges::all_of(unique,
                               [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// The entry is a work file a killed job left: a regular file of our own user that holds nothing
// or the start of a PDF, and that no job holds (its lock taken here, kept while it is removed).
bool RemoveIfLeftOver(int dirFd, const char* name) {
    const UniqueFd fd(::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.Valid()) return false;
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) return false;  // a job is writing it
    std::array<char, kPdfStart.size()> start{};
    const ssize_t length = ::pread(fd.Get(), start.data(), start.size(), 0);
    const bool pdfOrEmpty =
        length == 0 || (length == static_cast<ssize_t>(start.size()) &&
                        std::string_view(start.data(), start.size()) == kPdfStart);
    if (!pdfOrEmpty) return false;
    // Still the file looked at under that name.
    struct stat named {};
    if (::fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(info, named))
        return false;
    return ::unlinkat(dirFd, name, 0) == 0;
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

}  // namespace

std::string MakePrintWorkFile(const std::string& pattern, int suffixLength, UniqueFd& lock) {
    for (int attempt = 0; attempt < kTries; ++attempt) {
        std::string path = pattern;
        UniqueFd fd(::mkstemps(path.data(), suffixLength));
        if (!fd.Valid()) return {};
        ::fcntl(fd.Get(), F_SETFD, FD_CLOEXEC);
        // A removal that looked at the file first holds the lock until the file is gone.
        struct stat made {};
        struct stat named {};
        const bool locked = ::flock(fd.Get(), LOCK_EX) == 0;
        const bool ours = ::fstat(fd.Get(), &made) == 0 && ::lstat(path.c_str(), &named) == 0 &&
                          SameFile(made, named);
        if (locked && ours) {
            lock = std::move(fd);
            return path;
        }
        if (ours) ::unlink(path.c_str());
    }
    return {};
}

unsigned RemovePrintWorkFiles(const std::string& directory) {
    if (!directory.starts_with('/')) return 0;
    const std::unique_ptr<DIR, DirCloser> dir(::opendir(directory.c_str()));
    if (!dir) return 0;
    unsigned removed = 0;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (IsPrintWorkName(entry->d_name) && RemoveIfLeftOver(::dirfd(dir.get()), entry->d_name))
            ++removed;
    }
    return removed;
}

}  // namespace platform::system
