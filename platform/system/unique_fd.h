// A POSIX file descriptor that closes itself.
#pragma once

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <utility>

namespace platform::system {

class UniqueFd {
  public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept {
        if (this != &other) {
            Close();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd() { Close(); }

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Closes now and tells whether the close succeeded (a failed close can mean lost writes).
    bool Close() {
        if (fd_ < 0) return true;
        return ::close(std::exchange(fd_, -1)) == 0;
    }

  private:
    int fd_ = -1;
};

// open(2), close-on-exec; its mode is a variadic argument, so the one call lives here.
inline UniqueFd OpenFd(const char* path, int flags, mode_t mode = 0) {
    return UniqueFd(
        ::open(path, flags | O_CLOEXEC, mode));  // NOLINT(cppcoreguidelines-pro-type-vararg)
}

}  // namespace platform::system
