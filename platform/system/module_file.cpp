/*
 * Finds a loadable module on disk and resolves its entry symbol. The running program's directory,
 * read from /proc/self/exe, yields the candidate paths, and the first one that exists is the only
 * one tried: a failed load or a missing symbol ends the search with a reason instead of moving on
 * to the next path.
 */
#include "platform/system/module_file.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <climits>

// The modules' directory relative to the program's, when both are installed (set by the build).
#ifndef VOG_MODULE_INSTALL_DIR
#define VOG_MODULE_INSTALL_DIR "../lib/vog"
#endif

namespace platform::system {

std::string ProgramDir() {
    std::array<char, PATH_MAX> path{};
    // readlink adds no terminating zero, so the string is built from the returned length;
    // "/usr/bin/prog" then gives "/usr/bin/".
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) return {};
    const std::string program(path.data(), static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
}

std::vector<std::string> ModuleCandidates(std::string_view programDir, std::string_view fileName) {
    std::string dir(programDir);
    if (!dir.empty() && dir.back() != '/') dir += '/';
    const std::string file(fileName);
    // With the default install directory, "/opt/bin" and "m.so" give "/opt/bin/m.so" and
    // "/opt/bin/../lib/vog/m.so".
    return {dir + file, dir + VOG_MODULE_INSTALL_DIR + "/" + file};
}

void* OpenModule(std::string_view fileName, const char* entrySymbol, std::string_view what,
                 std::string* path, std::string* whyNot) {
    const std::vector<std::string> candidates = ModuleCandidates(ProgramDir(), fileName);
    for (const std::string& candidate : candidates) {
        if (access(candidate.c_str(), F_OK) != 0) continue;
        *path = candidate;
        void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            // dlerror clears its message when read, so it is called once and the result kept.
            const char* error = dlerror();
            *whyNot = error != nullptr ? error : candidate + " could not be loaded";
            return nullptr;
        }
        void* symbol = dlsym(handle, entrySymbol);
        if (symbol == nullptr)
            *whyNot = candidate + " is not a " + std::string(what) + " (no " + entrySymbol + ")";
        return symbol;
    }
    *whyNot = "no " + std::string(what) + " " + std::string(fileName) + " at " + candidates.front();
    for (std::size_t i = 1; i < candidates.size(); ++i) *whyNot += " or " + candidates[i];
    return nullptr;
}

}  // namespace platform::system
