#include "platform/system/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/system/paths.h"
#include "platform/system/unique_fd.h"

namespace platform::system {
namespace {

constexpr std::string_view kWinIni = "win.ini";
constexpr mode_t kNewFileMode = 0644;
constexpr mode_t kPermissionBits = 07777;
constexpr std::size_t kReadChunk = 4096;

// The file a symbolic link leads to, or the path itself.
std::string FollowLinks(const std::string& path) {
    std::array<char, PATH_MAX> resolved{};
    return realpath(path.c_str(), resolved.data()) != nullptr ? std::string(resolved.data()) : path;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

void SyncDirectoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const UniqueFd fd = OpenFd(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd.Valid()) fsync(fd.Get());  // best effort: the rename itself is already done
}

}  // namespace

std::string ProfilePath(const char* file) {
    const std::string_view name = file != nullptr && *file != '\0' ? file : kWinIni;
    if (name.find('/') != std::string_view::npos) return std::string(name);
    return paths::ConfigDir() + std::string(name);
}

bool IsWinIni(const std::string& path) {
    return path == paths::ConfigDir() + std::string(kWinIni);
}

std::optional<ProfileText> ReadProfile(const std::string& path) {
    const UniqueFd fd = OpenFd(path.c_str(), O_RDONLY);
    if (!fd.Valid()) {
        if (errno == ENOENT) return ProfileText{};
        return std::nullopt;
    }
    std::string bytes;
    std::array<char, kReadChunk> chunk{};
    for (;;) {
        const ssize_t got = ::read(fd.Get(), chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
    return ProfileText::Parse(bytes);
}

bool ReplaceFile(const std::string& path, std::string_view bytes) {
    const std::string target = FollowLinks(path);
    mode_t mode = kNewFileMode;
    struct stat info {};
    if (stat(target.c_str(), &info) == 0) mode = info.st_mode & kPermissionBits;

    std::string temp = target + ".XXXXXX";
    UniqueFd fd(mkostemp(temp.data(), O_CLOEXEC));
    if (!fd.Valid()) return false;
    bool ok = WriteAll(fd.Get(), bytes) && fchmod(fd.Get(), mode) == 0 && fsync(fd.Get()) == 0;
    ok = fd.Close() && ok;
    if (!ok || ::rename(temp.c_str(), target.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectoryOf(target);
    return true;
}

}  // namespace platform::system
