// Crash-safe replacement of a whole file: the new content goes into a work file created
// exclusively beside the file it replaces, is written to the disk, and is renamed over the old
// file in one step; the directory is then written to the disk too. Until the rename the old file
// is untouched, and after it the new one is complete, so a crash at any point loses nothing.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/system/file_replace.h"
#include "platform/system/file_table.h"
#include "platform/system/sys_calls.h"
#include "platform/win.h"

namespace platform::system {
namespace {

constexpr int kMostLinks = 40;  // as many as the system itself follows
constexpr mode_t kPermissionBits = 07777;
// Data files are the user's own: nobody else reads them.
constexpr mode_t kNewFileMode = 0600;

std::string DirectoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file `path` names once each link of its last part is followed (a relative link counts from
// the link's own folder); the path itself when it is no link or names nothing yet.
std::optional<std::string> FollowLinks(std::string path) {
    for (int hop = 0; hop < kMostLinks; ++hop) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        std::array<char, PATH_MAX> link{};
        const ssize_t length = readlink(path.c_str(), link.data(), link.size() - 1);
        if (length <= 0) return std::nullopt;
        const std::string next(link.data(), static_cast<std::size_t>(length));
        path = next.front() == '/' ? next : DirectoryOf(path).append(next);
    }
    errno = ELOOP;
    return std::nullopt;
}

// Makes the rename durable; the rename itself already happened, so this is best effort.
void SyncDirectory(const std::string& dir) {
    UniqueFd fd = sys::Open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd.Valid()) sys::Fsync(fd.Get());
}

UniqueFd CreateUnique(std::string& work, mode_t mode) {
    if (!sys::Allowed("open")) return {};
    work += ".XXXXXX";
    UniqueFd fd(mkostemp(work.data(), O_CLOEXEC));
    if (fd.Valid() && fchmod(fd.Get(), mode) != 0) {
        ::unlink(work.c_str());
        return {};
    }
    return fd;
}

}  // namespace

bool ReplaceWholeFile(const std::string& path, std::string_view bytes) {
    const HFILE work = BeginReplaceFile(path.c_str(), nullptr);
    if (work == HFILE_ERROR) return false;
    while (!bytes.empty()) {
        const UINT chunk =
            bytes.size() > UINT_MAX / 2 ? UINT_MAX / 2 : static_cast<UINT>(bytes.size());
        if (_lwrite(work, bytes.data(), chunk) != chunk) {
            AbortReplaceFile(work);
            return false;
        }
        bytes.remove_prefix(chunk);
    }
    return CommitReplaceFile(work) != FALSE;
}

}  // namespace platform::system

using namespace platform::system;

HFILE BeginReplaceFile(LPCSTR path, LPCSTR workPath) {
    if (path == nullptr || *path == '\0' || (workPath != nullptr && NameOf(workPath).empty())) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HFILE_ERROR;
    }
    const auto target = FollowLinks(path);
    if (!target) {
        SetErrorFromErrno(errno);
        return HFILE_ERROR;
    }
    std::optional<mode_t> mode;
    struct stat info {};
    if (stat(target->c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            SetLastError(ERROR_DIRECTORY);
            return HFILE_ERROR;
        }
        if (!S_ISREG(info.st_mode)) {
            SetLastError(ERROR_BAD_FILE_TYPE);
            return HFILE_ERROR;
        }
        mode = info.st_mode & kPermissionBits;
    } else if (errno != ENOENT) {
        SetErrorFromErrno(errno);
        return HFILE_ERROR;
    }

    std::string work = DirectoryOf(*target);
    UniqueFd fd;
    if (workPath != nullptr) {
        work += NameOf(workPath);
        // Never an existing file, never through a link: both make the open fail.
        fd = sys::Open(work.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW,
                       mode.value_or(kNewFileMode));
        if (fd.Valid() && mode && fchmod(fd.Get(), *mode) != 0) {
            SetErrorFromErrno(errno);
            ::unlink(work.c_str());
            return HFILE_ERROR;
        }
    } else {
        work = *target;
        fd = CreateUnique(work, mode.value_or(kNewFileMode));
    }
    if (!fd.Valid()) {
        SetErrorFromErrno(errno);
        return HFILE_ERROR;
    }
    return AdoptFile(std::move(fd), Replacement{*target, work, mode});
}

BOOL CommitReplaceFile(HFILE work) {
    auto taken = TakeFile(work);
    if (!taken) return FALSE;
    if (!taken->replacement) {
        taken->fd.Close();
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const Replacement& r = *taken->replacement;
    bool ok = sys::Fsync(taken->fd.Get()) == 0;
    int error = errno;
    if (!sys::Close(taken->fd) && ok) {
        ok = false;
        error = errno;
    }
    if (ok && sys::Rename(r.work.c_str(), r.target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(r.work.c_str());
        SetErrorFromErrno(error);
        return FALSE;
    }
    SyncDirectory(DirectoryOf(r.target));
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

void AbortReplaceFile(HFILE work) {
    auto taken = TakeFile(work);
    if (!taken) return;
    taken->fd.Close();
    if (taken->replacement) ::unlink(taken->replacement->work.c_str());
}
