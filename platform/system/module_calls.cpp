// The module name, the mode flags and procedure instances.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/system/paths.h"
#include "platform/win.h"

namespace {

constexpr const char* kModuleName = "vog";

}  // namespace

int GetModuleFileName(HINSTANCE /*instance*/, LPSTR buffer, int size) {
    if (buffer == nullptr || size <= 0) return 0;
    // DataDir() ends in '/', so the name joins on directly; its first call also makes the
    // directory.
    const std::string name = platform::paths::DataDir() + kModuleName;
    // One byte is kept for the terminator: size 4 copies at most 3 characters, size 1 none.
    const std::size_t length = std::min(name.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, name.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length);
}

DWORD GetWinFlags() {
    return WF_PMODE | WF_CPU386 | WF_ENHANCED;
}

// The result is the procedure itself, so FreeProcInstance has nothing to release.
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE /*instance*/) {
    return proc;
}

void FreeProcInstance(FARPROC /*proc*/) {}
