#include "platform/system/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/system/file_replace.h"
#include "platform/system/paths.h"
#include "platform/system/unique_fd.h"

namespace platform::system {
namespace {

constexpr std::string_view kWinIni = "win.ini";
constexpr std::size_t kReadChunk = 4096;

// How far a file's times may lag behind the clock: a timestamp is taken from the kernel's coarse
// clock, one tick (at most 10 ms) behind; a file system that keeps whole seconds only (its times
// have no nanoseconds) lags up to two seconds.
constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
constexpr std::int64_t kFineTimesLag = 100'000'000;
constexpr std::int64_t kWholeSecondTimesLag = 2 * kNanosPerSecond;

std::int64_t Nanos(const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * kNanosPerSecond + t.tv_nsec;
}

// What tells one state of a file from another.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified = 0;
    std::int64_t changed = 0;
    bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const struct stat& info) {
    return {info.st_dev, info.st_ino, info.st_size, Nanos(info.st_mtim), Nanos(info.st_ctim)};
}

// Whether a change after `readAt` is bound to give the file other times than `identity` has:
// its times are older than the clock's lag before the read began.
bool SettledBefore(const FileIdentity& identity, std::int64_t readAt) {
    const bool wholeSeconds =
        identity.modified % kNanosPerSecond == 0 && identity.changed % kNanosPerSecond == 0;
    const std::int64_t lag = wholeSeconds ? kWholeSecondTimesLag : kFineTimesLag;
    return std::max(identity.modified, identity.changed) + lag < readAt;
}

std::int64_t RealNowNanos() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return Nanos(now);
}

struct KeptProfile {
    FileIdentity identity;
    std::shared_ptr<const ProfileText> text;
};

struct ProfileCache {
    std::mutex lock;
    std::unordered_map<std::string, KeptProfile> files;
};

ProfileCache& Cache() {
    static ProfileCache cache;
    return cache;
}

// The file's bytes read from an open descriptor; nullopt on a read error.
std::optional<std::string> ReadAllOf(int fd) {
    std::string bytes;
    std::array<char, kReadChunk> chunk{};
    for (;;) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) return bytes;
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
}

// Reads the file; with `identity`, also what it was when read.
std::optional<ProfileText> ReadProfileFile(const std::string& path, FileIdentity* identity) {
    // Not waiting on a named pipe; only a regular file is read.
    const UniqueFd fd = OpenFd(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (!fd.Valid()) {
        if (errno == ENOENT) return ProfileText{};
        return std::nullopt;
    }
    struct stat info {};
    if (fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    const std::optional<std::string> bytes = ReadAllOf(fd.Get());
    if (!bytes) return std::nullopt;
    if (identity != nullptr) *identity = IdentityOf(info);
    return ProfileText::Parse(*bytes);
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
    return ReadProfileFile(path, nullptr);
}

std::shared_ptr<const ProfileText> CachedProfile(const std::string& path) {
    ProfileCache& cache = Cache();
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        const std::lock_guard hold(cache.lock);
        const auto kept = cache.files.find(path);
        if (kept != cache.files.end() && kept->second.identity == IdentityOf(info)) {
            return kept->second.text;
        }
    }
    const std::int64_t readAt = RealNowNanos();
    FileIdentity identity;
    std::optional<ProfileText> text = ReadProfileFile(path, &identity);
    const std::lock_guard hold(cache.lock);
    cache.files.erase(path);
    if (!text) return nullptr;
    auto shared = std::make_shared<const ProfileText>(std::move(*text));
    // A missing file is not kept (one failed look costs what the check would); nor is one whose
    // next change could go unseen.
    if (identity.inode != 0 && SettledBefore(identity, readAt)) {
        cache.files[path] = KeptProfile{identity, shared};
    }
    return shared;
}

void ForgetProfile(const std::string& path) {
    const std::lock_guard hold(Cache().lock);
    Cache().files.erase(path);
}

void ForgetProfiles() {
    const std::lock_guard hold(Cache().lock);
    Cache().files.clear();
}

bool ReplaceFile(const std::string& path, std::string_view bytes) {
    return ReplaceWholeFile(path, bytes);
}

}  // namespace platform::system
