// File handles over POSIX descriptors. A handle is a small number from a table of the files this
// layer opened, so a stale or foreign number is refused and a reset can close what was left open.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <utility>

#include "platform/system/reset_parts.h"
#include "platform/system/unique_fd.h"
#include "platform/win.h"

namespace platform::system {
namespace {

constexpr mode_t kNewFileMode = 0644;
constexpr int kAccessMask = 0x0003;

struct FileTable {
    std::map<HFILE, UniqueFd> open;
    HFILE next = 1;
};

FileTable& Files() {
    static FileTable table;
    return table;
}

HFILE Adopt(UniqueFd fd) {
    if (!fd.Valid()) return HFILE_ERROR;
    FileTable& t = Files();
    // Numbers are not reused within a run, so a handle closed twice cannot hit another file.
    if (t.next == std::numeric_limits<HFILE>::max()) t.next = 1;
    while (t.open.contains(t.next)) ++t.next;
    const HFILE handle = t.next++;
    t.open.emplace(handle, std::move(fd));
    return handle;
}

int Descriptor(HFILE file) {
    const auto found = Files().open.find(file);
    return found != Files().open.end() ? found->second.Get() : -1;
}

int OpenFlags(int mode) {
    switch (mode & kAccessMask) {
        case OF_WRITE:
            return O_WRONLY;
        case OF_READWRITE:
            return O_RDWR;
        default:
            return O_RDONLY;
    }
}

// A directory opens for reading on Linux; as a file handle it must not.
UniqueFd OpenRegular(const char* path, int flags, mode_t mode) {
    UniqueFd fd = OpenFd(path, flags, mode);
    struct stat info {};
    if (fd.Valid() && (fstat(fd.Get(), &info) != 0 || S_ISDIR(info.st_mode))) return {};
    return fd;
}

bool IsRegularFile(const char* path) {
    struct stat info {};
    return stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

bool Exists(const char* path) {
    struct stat info {};
    return lstat(path, &info) == 0;
}

}  // namespace

void detail::CloseAllFiles() {
    Files().open.clear();
}

}  // namespace platform::system

using platform::system::Descriptor;

HFILE _lopen(LPCSTR path, int mode) {
    if (path == nullptr) return HFILE_ERROR;
    return platform::system::Adopt(
        platform::system::OpenRegular(path, platform::system::OpenFlags(mode), 0));
}

HFILE _lcreat(LPCSTR path, int /*attribute*/) {
    if (path == nullptr) return HFILE_ERROR;
    return platform::system::Adopt(platform::system::OpenRegular(path, O_RDWR | O_CREAT | O_TRUNC,
                                                                 platform::system::kNewFileMode));
}

LONG _llseek(HFILE file, LONG offset, int origin) {
    const int fd = Descriptor(file);
    if (fd < 0) return HFILE_ERROR;
    int whence = SEEK_SET;
    switch (origin) {
        case 0:
            whence = SEEK_SET;
            break;
        case 1:
            whence = SEEK_CUR;
            break;
        case 2:
            whence = SEEK_END;
            break;
        default:
            return HFILE_ERROR;
    }
    const off_t position = lseek(fd, offset, whence);
    if (position < 0 || position > std::numeric_limits<LONG>::max()) return HFILE_ERROR;
    return static_cast<LONG>(position);
}

UINT _lread(HFILE file, void* buffer, UINT count) {
    const int fd = Descriptor(file);
    if (fd < 0 || (buffer == nullptr && count > 0)) return HFILE_IO_ERROR;
    auto* bytes = static_cast<char*>(buffer);
    UINT done = 0;
    while (done < count) {
        const ssize_t got = ::read(fd, bytes + done, count - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return done > 0 ? done : HFILE_IO_ERROR;
        if (got == 0) break;
        done += static_cast<UINT>(got);
    }
    return done;
}

UINT _lwrite(HFILE file, const void* buffer, UINT count) {
    const int fd = Descriptor(file);
    if (fd < 0) return HFILE_IO_ERROR;
    if (count == 0) {
        // A write of nothing sets the file's end at the current position, as it always has.
        const off_t position = lseek(fd, 0, SEEK_CUR);
        if (position < 0 || ftruncate(fd, position) != 0) return HFILE_IO_ERROR;
        return 0;
    }
    if (buffer == nullptr) return HFILE_IO_ERROR;
    const auto* bytes = static_cast<const char*>(buffer);
    UINT done = 0;
    while (done < count) {
        const ssize_t put = ::write(fd, bytes + done, count - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return done > 0 ? done : HFILE_IO_ERROR;
        done += static_cast<UINT>(put);
    }
    return done;
}

HFILE _lclose(HFILE file) {
    auto& open = platform::system::Files().open;
    const auto found = open.find(file);
    if (found == open.end()) return HFILE_ERROR;
    const bool closed = found->second.Close();
    open.erase(found);
    return closed ? 0 : HFILE_ERROR;
}

BOOL DeleteFile(LPCSTR path) {
    if (path == nullptr) return FALSE;
    return ::unlink(path) == 0 ? TRUE : FALSE;
}

BOOL MoveFile(LPCSTR from, LPCSTR to) {
    if (from == nullptr || to == nullptr) return FALSE;
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return TRUE;
    if (errno != EINVAL && errno != ENOSYS) return FALSE;
    // The file system cannot rename without replacing: a hard link refuses an existing target
    // just as well; where links are not possible either, check first.
    if (::link(from, to) == 0) return ::unlink(from) == 0 ? TRUE : FALSE;
    if (errno == EEXIST || platform::system::Exists(to)) return FALSE;
    return ::rename(from, to) == 0 ? TRUE : FALSE;
}

BOOL FileExists(LPCSTR path) {
    return path != nullptr && platform::system::IsRegularFile(path) ? TRUE : FALSE;
}
