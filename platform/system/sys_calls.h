// The system calls of the file layer, each passing its fault point first and retrying when a
// signal interrupts it. A failed call leaves errno set, as the call itself would.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "platform/system/fault_point.h"
#include "platform/system/unique_fd.h"

namespace platform::system::sys {

inline bool Failed(Fault fault) {
    if (fault == Fault::kNone || fault == Fault::kShortWrite) return false;
    errno = fault == Fault::kNoSpace ? ENOSPC : EIO;
    return true;
}

inline bool Allowed(const char* call) {
    return !Failed(FaultPoint(call));
}

inline UniqueFd Open(const char* path, int flags, mode_t mode = 0) {
    if (!Allowed("open")) return {};
    for (;;) {
        UniqueFd fd = OpenFd(path, flags, mode);
        if (fd.Valid() || errno != EINTR) return fd;
    }
}

inline ssize_t Read(int fd, void* buffer, std::size_t count) {
    if (!Allowed("read")) return -1;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, count);
        if (got >= 0 || errno != EINTR) return got;
    }
}

inline ssize_t Write(int fd, const void* buffer, std::size_t count) {
    const Fault fault = FaultPoint("write");
    if (Failed(fault)) return -1;
    if (fault == Fault::kShortWrite) count /= 2;  // as a disk that filled up part way
    for (;;) {
        const ssize_t put = ::write(fd, buffer, count);
        if (put >= 0 || errno != EINTR) return put;
    }
}

inline int Fsync(int fd) {
    if (!Allowed("fsync")) return -1;
    for (;;) {
        const int result = ::fsync(fd);
        if (result == 0 || errno != EINTR) return result;
    }
}

// The data and what is needed to read it back (the size), without the times: enough for a record
// that must survive, and cheaper than a full fsync.
inline int DataSync(int fd) {
    if (!Allowed("fdatasync")) return -1;
    for (;;) {
        const int result = ::fdatasync(fd);
        if (result == 0 || errno != EINTR) return result;
    }
}

inline int Truncate(int fd, off_t length) {
    if (!Allowed("ftruncate")) return -1;
    return ::ftruncate(fd, length);
}

inline int Rename(const char* from, const char* to) {
    if (!Allowed("rename")) return -1;
    return ::rename(from, to);
}

inline int Unlink(const char* path) {
    if (!Allowed("unlink")) return -1;
    return ::unlink(path);
}

inline bool Close(UniqueFd& fd) {
    if (!Allowed("close")) {
        fd.Close();  // the descriptor is gone either way, as after a failed close(2)
        errno = EIO;
        return false;
    }
    return fd.Close();
}

}  // namespace platform::system::sys
