// VOG_HOME holds everything when set; otherwise data and settings follow the XDG base directories.
// Each directory is made on first use and remembered until Reset.
#include "platform/system/paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

namespace platform::paths {
namespace {

// The base directories are private to the user, as the XDG rules ask for directories they make.
constexpr mode_t kDirectoryMode = 0700;
// The system opens paths of up to PATH_MAX (4,096) bytes; this leaves room for the longest name of
// a file in the directory.
constexpr std::size_t kLongestDirectory = 4000;

struct State {
    std::optional<std::string> dataDir;
    std::optional<std::string> configDir;
    std::optional<std::string> cacheDir;
};

State& S() {
    static State state;
    return state;
}

std::string_view Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

std::string WithSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir.push_back('/');
    return dir;
}

std::string HomeDir() {
    if (const auto home = Env("HOME"); !home.empty()) return std::string(home);
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return ".";
}

// mkdir -p; failures are left for the callers, whose opens report them.
void MakeDirectories(const std::string& dir) {
    for (std::size_t cut = dir.find('/', 1); cut != std::string::npos;
         cut = dir.find('/', cut + 1)) {
        const std::string prefix = dir.substr(0, cut);
        if (mkdir(prefix.c_str(), kDirectoryMode) != 0 && errno != EEXIST) return;
    }
}

// `xdgVariable` names the XDG base directory; relative values are ignored, as the XDG rules say.
std::string Resolve(const char* xdgVariable, std::string_view homeFallback) {
    if (const auto home = Env("VOG_HOME"); !home.empty()) return WithSlash(std::string(home));
    const auto xdg = Env(xdgVariable);
    std::string base = !xdg.empty() && xdg.front() == '/'
                           ? std::string(xdg)
                           : WithSlash(HomeDir()) + std::string(homeFallback);
    return WithSlash(WithSlash(std::move(base)) + "vog");
}

const std::string& Made(std::optional<std::string>& slot, const char* xdgVariable,
                        std::string_view homeFallback) {
    if (!slot) {
        slot = Resolve(xdgVariable, homeFallback);
        MakeDirectories(*slot);
    }
    return *slot;
}

}  // namespace

std::string DataDir() {
    return Made(S().dataDir, "XDG_DATA_HOME", ".local/share");
}

std::string ConfigDir() {
    return Made(S().configDir, "XDG_CONFIG_HOME", ".config");
}

std::string CacheDir() {
    std::optional<std::string>& slot = S().cacheDir;
    if (!slot) {
        const auto xdg = Env("XDG_CACHE_HOME");
        const std::string base =
            !xdg.empty() && xdg.front() == '/' ? std::string(xdg) : WithSlash(HomeDir()) + ".cache";
        slot = WithSlash(WithSlash(base) + "vog");
        MakeDirectories(*slot);
    }
    return *slot;
}

std::optional<std::string> Problem() {
    for (const auto& [variable, fallback] :
         {std::pair{"XDG_DATA_HOME", ".local/share"}, std::pair{"XDG_CONFIG_HOME", ".config"}}) {
        const std::string dir = Resolve(variable, fallback);
        if (dir.size() <= kLongestDirectory) continue;
        const char* named = Env("VOG_HOME").empty() ? variable : "VOG_HOME";
        return std::string(named) + " names a directory of " + std::to_string(dir.size()) +
               " characters; at most " + std::to_string(kLongestDirectory) + " are supported";
    }
    return std::nullopt;
}

void Reset() {
    S() = State{};
}

}  // namespace platform::paths
