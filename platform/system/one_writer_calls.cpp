// The data directory's lock and request socket, held by the system layer for the whole run.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/system/file_table.h"
#include "platform/system/one_writer.h"
#include "platform/system/reset_parts.h"
#include "platform/win.h"

namespace platform::system {
namespace {

constexpr char kLockName[] = "vog.lck";
constexpr char kSocketName[] = "vog.sock";
constexpr char kRaiseWord[] = "raise";
constexpr mode_t kOthersMayWrite = S_IWGRP | S_IWOTH;

struct OneWriter {
    DirectoryLock lock;
    RequestSocket socket;
};

OneWriter& W() {
    static OneWriter state;
    return state;
}

// A null or empty directory gives the bare name, which opens relative to the current directory;
// "/data" and "/data/" both give "/data/vog.lck".
std::string InDirectory(LPCSTR directory, const char* name) {
    std::string path = directory != nullptr ? directory : "";
    if (!path.empty() && path.back() != '/') path += '/';
    return path + name;
}

}  // namespace

int RaiseSocketDescriptor() {
    return W().socket.Descriptor();
}

namespace detail {
void ReleaseDataDirectory() {
    W() = OneWriter{};
}
}  // namespace detail

}  // namespace platform::system

using namespace platform::system;

// W() changes only when the lock is taken. A second call for a directory this process already
// holds gives DATA_LOCK_HELD, because flock conflicts between separate opens of a file even within
// one process.
UINT LockDataDirectory(LPCSTR directory) {
    DirectoryLock::Result result = DirectoryLock::Result::Failed;
    DirectoryLock lock = DirectoryLock::Take(InDirectory(directory, kLockName), result);
    switch (result) {
        case DirectoryLock::Result::Taken:
            W().lock = std::move(lock);
            SetLastError(ERROR_SUCCESS);
            return DATA_LOCK_TAKEN;
        case DirectoryLock::Result::HeldElsewhere:
            SetLastError(ERROR_LOCK_VIOLATION);
            return DATA_LOCK_HELD;
        case DirectoryLock::Result::Failed:
            break;
    }
    // The errno read here is the one Take left, so no call that may set it belongs between the
    // two.
    SetErrorFromErrno(errno);
    return DATA_LOCK_FAILED;
}

BOOL NameDataDirectoryHolder(LPCSTR holder) {
    return holder != nullptr && W().lock.Name(holder) ? TRUE : FALSE;
}

int GetDataDirectoryHolder(LPCSTR directory, LPSTR buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    const std::string holder = DirectoryLock::HolderOf(InDirectory(directory, kLockName));
    // size counts the terminating zero: the holder "editor" with a size of 4 gives "edi" and
    // returns 3.
    const std::size_t length = std::min(holder.size(), static_cast<std::size_t>(size - 1));
    holder.copy(buffer, length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

void UnlockDataDirectory() {
    detail::ReleaseDataDirectory();
}

// Looks only at the write bits of group and others: mode 0755 gives TRUE, 0775 gives FALSE.
BOOL DataDirectoryIsPrivate(LPCSTR directory) {
    struct stat info {};
    if (directory == nullptr || stat(directory, &info) != 0) return TRUE;  // its opens report it
    return (info.st_mode & kOthersMayWrite) == 0 ? TRUE : FALSE;
}

BOOL ListenForRaise(LPCSTR directory) {
    // Listen removes a socket file it finds at the path; holding the lock is what shows that it
    // was left by a run now over.
    if (!W().lock.Held()) return FALSE;
    W().socket = RequestSocket::Listen(InDirectory(directory, kSocketName));
    return W().socket.Listening() ? TRUE : FALSE;
}

BOOL TakeRaiseRequest() {
    return W().socket.TakeRequest(kRaiseWord) ? TRUE : FALSE;
}

// Works from the path alone and leaves W() untouched, so a start that was refused the lock can
// call it.
BOOL SendRaiseRequest(LPCSTR directory) {
    return SendRequest(InDirectory(directory, kSocketName), kRaiseWord) ? TRUE : FALSE;
}
