#include "platform/backend/window_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <climits>

// The module's directory relative to the program's, when both are installed (set by the build).
#ifndef VOG_MODULE_INSTALL_DIR
#define VOG_MODULE_INSTALL_DIR "../lib/vog"
#endif

namespace platform::window_module {

namespace {

// The directory of the running program, with a trailing '/'; empty when the kernel does not say.
std::string ProgramDir() {
    std::array<char, PATH_MAX> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) return {};
    const std::string program(path.data(), static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
}

const Entry* Open(const std::string& path, std::string* whyNot) {
    // Every symbol is bound now, so that a module that does not fit the program fails here with
    // the linker's reason instead of in the middle of the run. The handle is never closed: the
    // backend it makes lives until the process ends.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        *whyNot = dlerror();
        return nullptr;
    }
    auto* proc = reinterpret_cast<EntryProc>(dlsym(handle, kEntrySymbol));
    const Entry* entry = proc != nullptr ? proc() : nullptr;
    if (entry == nullptr) {
        *whyNot = path + " is not a window module (no " + kEntrySymbol + ")";
        return nullptr;
    }
    if (entry->version != kVersion) {
        *whyNot = path + " is version " + std::to_string(entry->version) + ", the program needs " +
                  std::to_string(kVersion);
        return nullptr;
    }
    return entry;
}

struct LoadState {
    bool tried = false;
    const Entry* entry = nullptr;
    std::string whyNot;
};

LoadState& State() {
    static LoadState state;
    return state;
}

const Entry* Find(std::string* whyNot) {
    const std::vector<std::string> candidates = Candidates(ProgramDir());
    for (const std::string& path : candidates) {
        if (access(path.c_str(), F_OK) == 0) return Open(path, whyNot);
    }
    *whyNot = "no window module " + std::string(kFileName) + " at " + candidates.front();
    for (std::size_t i = 1; i < candidates.size(); ++i) *whyNot += " or " + candidates[i];
    return nullptr;
}

}  // namespace

std::vector<std::string> Candidates(std::string_view programDir) {
    std::string dir(programDir);
    if (!dir.empty() && dir.back() != '/') dir += '/';
    const std::string file(kFileName);
    return {dir + file, dir + VOG_MODULE_INSTALL_DIR + "/" + file};
}

const Entry* Load(std::string* whyNot) {
    LoadState& state = State();
    if (!state.tried) {
        state.tried = true;
        state.entry = Find(&state.whyNot);
    }
    if (state.entry == nullptr && whyNot != nullptr) *whyNot = state.whyNot;
    return state.entry;
}

const Entry* Loaded() {
    return State().entry;
}

}  // namespace platform::window_module
