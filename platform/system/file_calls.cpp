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

#include "platform/system/file_table.h"
#include "platform/system/reset_parts.h"
#include "platform/system/sys_calls.h"
#include "platform/system/unique_fd.h"
#include "platform/win.h"

namespace platform::system {
namespace {

// Data files are the user's own: nobody else reads them.
constexpr mode_t kNewFileMode = 0600;
constexpr int kAccessMask = 0x0003;

struct OpenFile {
    UniqueFd fd;
    std::optional<Replacement> replacement;
};

struct FileTable {
    std::map<HFILE, OpenFile> open;
    HFILE next = 1;
};

FileTable& Files() {
    static FileTable table;
    return table;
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

// Only a regular file opens. The open does not wait (a named pipe without a writer would hold it
// forever), and what it opened is looked at before anything is read or written.
UniqueFd OpenRegular(const char* path, int flags, mode_t mode) {
    UniqueFd fd = sys::Open(path, flags | O_NONBLOCK, mode);
    if (!fd.Valid()) {
        SetErrorFromErrno(errno);
        return {};
    }
    struct stat info {};
    if (fstat(fd.Get(), &info) != 0) {
        SetErrorFromErrno(errno);
        return {};
    }
    if (S_ISDIR(info.st_mode)) {
        SetLastError(ERROR_DIRECTORY);
        return {};
    }
    if (!S_ISREG(info.st_mode)) {
        SetLastError(ERROR_BAD_FILE_TYPE);
        return {};
    }
    const int status = fcntl(fd.Get(), F_GETFL);  // NOLINT(cppcoreguidelines-pro-type-vararg)
    if (status < 0 || fcntl(fd.Get(), F_SETFL,    // NOLINT(cppcoreguidelines-pro-type-vararg)
                            status & ~O_NONBLOCK) != 0) {
        SetErrorFromErrno(errno);
        return {};
    }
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

// Closes a handle's descriptor; a replacement never committed takes its work file with it.
bool Finish(OpenFile& file) {
    const bool closed = sys::Close(file.fd);
    if (file.replacement) ::unlink(file.replacement->work.c_str());
    return closed;
}

}  // namespace

HFILE AdoptFile(UniqueFd fd, std::optional<Replacement> replacement) {
    if (!fd.Valid()) return HFILE_ERROR;
    FileTable& t = Files();
    // Numbers are not reused within a run, so a handle closed twice cannot hit another file.
    if (t.next == std::numeric_limits<HFILE>::max()) t.next = 1;
    while (t.open.contains(t.next)) ++t.next;
    const HFILE handle = t.next++;
    t.open.emplace(handle, OpenFile{std::move(fd), std::move(replacement)});
    return handle;
}

int FileDescriptor(HFILE file) {
    const auto found = Files().open.find(file);
    if (found == Files().open.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return -1;
    }
    return found->second.fd.Get();
}

std::optional<TakenFile> TakeFile(HFILE file) {
    auto& open = Files().open;
    const auto found = open.find(file);
    if (found == open.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return std::nullopt;
    }
    TakenFile taken{std::move(found->second.fd), std::move(found->second.replacement)};
    open.erase(found);
    return taken;
}

void detail::CloseAllFiles() {
    for (auto& [handle, file] : Files().open) Finish(file);
    Files().open.clear();
}

}  // namespace platform::system

using platform::system::FileDescriptor;
namespace sys = platform::system::sys;

HFILE _lopen(LPCSTR path, int mode) {
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HFILE_ERROR;
    }
    return platform::system::AdoptFile(
        platform::system::OpenRegular(path, platform::system::OpenFlags(mode), 0));
}

HFILE _lcreat(LPCSTR path, int /*attribute*/) {
    if (path == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HFILE_ERROR;
    }
    // Emptied only once it is known to be a regular file.
    platform::system::UniqueFd fd =
        platform::system::OpenRegular(path, O_RDWR | O_CREAT, platform::system::kNewFileMode);
    if (fd.Valid() && sys::Truncate(fd.Get(), 0) != 0) {
        platform::system::SetErrorFromErrno(errno);
        return HFILE_ERROR;
    }
    return platform::system::AdoptFile(std::move(fd));
}

LONG64 _llseek(HFILE file, LONG64 offset, int origin) {
    const int fd = FileDescriptor(file);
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
            SetLastError(ERROR_INVALID_PARAMETER);
            return HFILE_ERROR;
    }
    static_assert(sizeof(off_t) >= sizeof(LONG64), "file offsets must be 64-bit");
    const off_t position = lseek(fd, static_cast<off_t>(offset), whence);
    if (position < 0) {
        platform::system::SetErrorFromErrno(errno);
        return HFILE_ERROR;
    }
    return static_cast<LONG64>(position);
}

UINT _lread(HFILE file, void* buffer, UINT count) {
    const int fd = FileDescriptor(file);
    if (fd < 0) return HFILE_IO_ERROR;
    if (buffer == nullptr && count > 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HFILE_IO_ERROR;
    }
    auto* bytes = static_cast<char*>(buffer);
    UINT done = 0;
    while (done < count) {
        const ssize_t got = sys::Read(fd, bytes + done, count - done);
        if (got < 0) {
            platform::system::SetErrorFromErrno(errno);
            if (errno == EIO) SetLastError(ERROR_READ_FAULT);
            // A failure is a failure even after some bytes: they may not be the file's.
            return HFILE_IO_ERROR;
        }
        if (got == 0) break;
        done += static_cast<UINT>(got);
    }
    return done;
}

UINT _lwrite(HFILE file, const void* buffer, UINT count) {
    const int fd = FileDescriptor(file);
    if (fd < 0) return HFILE_IO_ERROR;
    if (count == 0) {
        // A write of nothing sets the file's end at the current position, as it always has.
        const off_t position = lseek(fd, 0, SEEK_CUR);
        if (position < 0 || sys::Truncate(fd, position) != 0) {
            platform::system::SetErrorFromErrno(errno);
            return HFILE_IO_ERROR;
        }
        return 0;
    }
    if (buffer == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HFILE_IO_ERROR;
    }
    const auto* bytes = static_cast<const char*>(buffer);
    UINT done = 0;
    while (done < count) {
        const ssize_t put = sys::Write(fd, bytes + done, count - done);
        if (put <= 0) {
            platform::system::SetErrorFromErrno(put == 0 ? ENOSPC : errno);
            return done > 0 ? done : HFILE_IO_ERROR;
        }
        done += static_cast<UINT>(put);
    }
    return done;
}

HFILE _lclose(HFILE file) {
    auto taken = platform::system::TakeFile(file);
    if (!taken) return HFILE_ERROR;
    const bool closed = sys::Close(taken->fd);
    if (!closed) platform::system::SetErrorFromErrno(errno);
    // Closing a replacement that was never committed abandons it.
    if (taken->replacement) ::unlink(taken->replacement->work.c_str());
    return closed ? 0 : HFILE_ERROR;
}

BOOL FlushFileBuffers(HFILE file) {
    const int fd = FileDescriptor(file);
    if (fd < 0) return FALSE;
    if (sys::DataSync(fd) != 0) {
        platform::system::SetErrorFromErrno(errno);
        return FALSE;
    }
    return TRUE;
}

BOOL DeleteFile(LPCSTR path) {
    if (path == nullptr) return FALSE;
    if (sys::Unlink(path) != 0) {
        platform::system::SetErrorFromErrno(errno);
        return FALSE;
    }
    return TRUE;
}

BOOL MoveFile(LPCSTR from, LPCSTR to) {
    if (from == nullptr || to == nullptr) return FALSE;
    if (!sys::Allowed("rename")) {
        platform::system::SetErrorFromErrno(errno);
        return FALSE;
    }
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return TRUE;
    if (errno != EINVAL && errno != ENOSYS) {
        platform::system::SetErrorFromErrno(errno);
        return FALSE;
    }
    // The file system cannot rename without replacing: a hard link refuses an existing target
    // just as well; where links are not possible either, check first.
    if (::link(from, to) == 0) return ::unlink(from) == 0 ? TRUE : FALSE;
    if (errno == EEXIST || platform::system::Exists(to)) {
        SetLastError(ERROR_FILE_EXISTS);
        return FALSE;
    }
    return ::rename(from, to) == 0 ? TRUE : FALSE;
}

BOOL FileExists(LPCSTR path) {
    return path != nullptr && platform::system::IsRegularFile(path) ? TRUE : FALSE;
}

DWORD GetFileAttributes(LPCSTR path) {
    struct stat info {};
    if (path == nullptr || lstat(path, &info) != 0) {
        platform::system::SetErrorFromErrno(path == nullptr ? EINVAL : errno);
        return INVALID_FILE_ATTRIBUTES;
    }
    if (S_ISLNK(info.st_mode)) return FILE_ATTRIBUTE_REPARSE_POINT;
    if (S_ISDIR(info.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
    if (!S_ISREG(info.st_mode)) return FILE_ATTRIBUTE_DEVICE;
    return access(path, W_OK) == 0 ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}
