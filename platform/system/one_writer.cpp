/*
 * Lets one process own a data directory, through an flock on a file and a Unix socket on which
 * other processes send it a word. Take moves the locked descriptor into the lock object, whose
 * life is then the lock's; Name and HolderOf pass a short name through that file's contents. The
 * holder calls Listen once it has the lock, then TakeRequest to collect what SendRequest sent from
 * elsewhere.
 */
#include "platform/system/one_writer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace platform::system {
namespace {

constexpr mode_t kLockFileMode = 0600;
constexpr mode_t kSocketMode = 0600;
constexpr int kBacklog = 8;
// A request is one short word; anything longer is not one of ours.
constexpr std::size_t kLongestRequest = 16;
// How long a connection taken may take to send its word.
constexpr int kRequestWaitMs = 200;
// A holder's name is a short word or two.
constexpr std::size_t kLongestHolder = 32;

bool SocketAddress(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    // The copy below takes the terminating zero too, so with Linux's 108 bytes of sun_path the
    // longest path that fits has 107 characters.
    if (path.size() >= sizeof(address.sun_path)) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

sockaddr* AsAddress(sockaddr_un& address) {
    return reinterpret_cast<sockaddr*>(
        &address);  // NOLINT(cppcoreguidelines-pro-type-reinterpret-cast)
}

// The peer of a connection is our own user.
bool FromOurUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof(peer);
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

}  // namespace

DirectoryLock DirectoryLock::Take(const std::string& path, Result& result) {
    DirectoryLock lock;
    // Opened for writing because Name uses this same descriptor, and without O_TRUNC because a
    // start that then fails to get the lock must leave the holder's name in place.
    UniqueFd fd = OpenFd(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW, kLockFileMode);
    if (!fd.Valid()) {
        result = Result::Failed;
        return lock;
    }
    while (flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        result = errno == EWOULDBLOCK ? Result::HeldElsewhere : Result::Failed;
        return lock;
    }
    lock.m_fd = std::move(fd);
    result = Result::Taken;
    return lock;
}

bool DirectoryLock::Name(const std::string& holder) {
    if (!m_fd.Valid() || holder.size() > kLongestHolder) return false;
    // A reader that comes between the two calls finds no name, and takes the holder for the
    // program.
    if (::ftruncate(m_fd.Get(), 0) != 0) return false;
    // The file was emptied first so that a shorter name leaves no tail: "vog" over "editor" would
    // otherwise read back as "vogtor".
    return ::pwrite(m_fd.Get(), holder.data(), holder.size(), 0) ==
           static_cast<ssize_t>(holder.size());
}

// Does not test the lock, so a name left by a run that has ended is returned too; it tells who
// holds the lock only after Take said HeldElsewhere.
std::string DirectoryLock::HolderOf(const std::string& path) {
    const UniqueFd fd = OpenFd(path.c_str(), O_RDONLY | O_NOFOLLOW, 0);
    if (!fd.Valid()) return {};
    std::array<char, kLongestHolder> text{};
    const ssize_t length = ::pread(fd.Get(), text.data(), text.size(), 0);
    if (length <= 0) return {};
    return {text.data(), static_cast<std::size_t>(length)};
}

RequestSocket& RequestSocket::operator=(RequestSocket&& other) noexcept {
    if (this != &other) {
        Remove();
        m_fd = std::move(other.m_fd);
        m_path = std::exchange(other.m_path, std::string());
    }
    return *this;
}

RequestSocket::~RequestSocket() {
    Remove();
}

void RequestSocket::Remove() {
    if (!m_fd.Valid()) return;
    m_fd.Close();
    ::unlink(m_path.c_str());
}

RequestSocket RequestSocket::Listen(const std::string& path) {
    RequestSocket result;
    sockaddr_un address{};
    if (!SocketAddress(path, address)) return result;
    struct stat info {};
    // lstat judges a link itself, not its target, so a link to a socket is refused too. An old
    // socket file has to go because bind fails on a path that exists, even with nobody listening.
    if (lstat(path.c_str(), &info) == 0) {
        if (!S_ISSOCK(info.st_mode)) {
            errno = EEXIST;
            return result;
        }
        ::unlink(path.c_str());
    }
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd.Valid()) return result;
    // The socket file is made private from its first moment.
    const mode_t previous = umask(static_cast<mode_t>(~kSocketMode) & 0777);
    // The umask is now ~0600 & 0777 = 0177, so bind makes the file 0600 at most. It belongs to the
    // whole process and is put back whether or not bind worked.
    const bool bound = ::bind(fd.Get(), AsAddress(address), sizeof(address)) == 0;
    umask(previous);
    if (!bound) return result;
    if (::listen(fd.Get(), kBacklog) != 0) {
        ::unlink(path.c_str());
        return result;
    }
    result.m_fd = std::move(fd);
    result.m_path = path;
    return result;
}

bool RequestSocket::TakeRequest(const std::string& word) {
    bool asked = false;
    // Goes on after a match until accept fails, so several requests waiting together give one
    // true.
    while (m_fd.Valid()) {
        UniqueFd peer(::accept4(m_fd.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!peer.Valid()) {
            if (errno == EINTR) continue;
            break;  // nothing more waiting (EAGAIN), or a peer that went away
        }
        if (!FromOurUser(peer.Get())) continue;
        pollfd ready{peer.Get(), POLLIN, 0};
        if (::poll(&ready, 1, kRequestWaitMs) <= 0) continue;
        std::array<char, kLongestRequest> text{};
        const ssize_t length = ::recv(peer.Get(), text.data(), text.size(), MSG_DONTWAIT);
        if (length > 0 && std::string(text.data(), static_cast<std::size_t>(length)) == word)
            asked = true;
    }
    return asked;
}

bool SendRequest(const std::string& path, const std::string& word) {
    sockaddr_un address{};
    if (!SocketAddress(path, address)) return false;
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.Valid()) return false;
    if (::connect(fd.Get(), AsAddress(address), sizeof(address)) != 0) return false;
    // True means the kernel took the bytes, not that the other program acted on them. MSG_NOSIGNAL
    // makes a closed peer a failed send instead of a SIGPIPE.
    return ::send(fd.Get(), word.data(), word.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(word.size());
}

}  // namespace platform::system
