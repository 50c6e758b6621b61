#include "platform/system/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/system/file_replace.h"
#include "platform/system/paths.h"
#include "platform/system/unique_fd.h"

namespace platform::system {
namespace {

constexpr std::string_view kWinIni = "win.ini";
constexpr std::size_t kReadChunk = 4096;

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
    // Not waiting on a named pipe; only a regular file is read.
    const UniqueFd fd = OpenFd(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (!fd.Valid()) {
        if (errno == ENOENT) return ProfileText{};
        return std::nullopt;
    }
    struct stat info {};
    if (fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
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
    return ReplaceWholeFile(path, bytes);
}

}  // namespace platform::system
