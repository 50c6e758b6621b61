#include "platform/caldav/module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <mutex>

// The module's directory relative to the program's, when both are installed (set by the build).
#ifndef VOG_MODULE_INSTALL_DIR
#define VOG_MODULE_INSTALL_DIR "../lib/vog"
#endif

namespace platform::caldav::module {

namespace {

std::string ProgramDir() {
    std::array<char, PATH_MAX> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) return {};
    const std::string program(path.data(), static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
}

const VogCaldavEntry* Open(const std::string& path, std::string* whyNot) {
    // Every symbol bound now, so that a module that does not fit fails here with the linker's
    // reason. The handle is never closed: the module's libraries keep threads of their own.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* error = dlerror();
        *whyNot = error != nullptr ? error : path + " could not be loaded";
        return nullptr;
    }
    auto* proc = reinterpret_cast<VogCaldavEntryProc>(dlsym(handle, kEntrySymbol));
    const VogCaldavEntry* entry = proc != nullptr ? proc() : nullptr;
    if (entry == nullptr) {
        *whyNot = path + " is not the CalDAV module (no " + kEntrySymbol + ")";
        return nullptr;
    }
    if (entry->version != kVersion) {
        *whyNot = path + " is version " + std::to_string(entry->version) + ", the program needs " +
                  std::to_string(kVersion);
        return nullptr;
    }
    return entry;
}

const VogCaldavEntry* Find(std::string* whyNot) {
    const std::vector<std::string> candidates = Candidates(ProgramDir());
    for (const std::string& path : candidates) {
        if (access(path.c_str(), F_OK) == 0) return Open(path, whyNot);
    }
    *whyNot = "no CalDAV module " + std::string(kFileName) + " at " + candidates.front();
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

const VogCaldavEntry* Load(std::string* whyNot) {
    static std::once_flag once;
    static const VogCaldavEntry* entry = nullptr;
    static std::string problem;
    std::call_once(once, [] { entry = Find(&problem); });
    if (entry == nullptr && whyNot != nullptr) *whyNot = problem;
    return entry;
}

}  // namespace platform::caldav::module
