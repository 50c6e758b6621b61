// Library loading. The only library there is, the custom-control library, is built into the
// platform: loading it by name gives a fixed handle, and its entry points, reached by ordinal, are
// the platform's own dialog and message-box functions. Being built in, it never unloads.
#include <array>
#include <cctype>
#include <cstdint>
#include <string_view>

#include "platform/win.h"

namespace {

// Any value of 32 or more is a valid module handle; this one is the custom-control library's.
constexpr std::uintptr_t kControlLibraryHandle = 0xBC00;
// What LoadLibrary returns for a name it cannot find.
constexpr std::uintptr_t kErrorFileNotFound = 2;

// The library answers to its file name, or to its module name without the extension.
constexpr std::string_view kControlLibraryFile = "CCL.DLL";
constexpr std::string_view kControlLibraryModule = "CCL";

constexpr WORD kControlLibraryVersion = 0x0200;

HINSTANCE ControlLibraryHandle() {
    return reinterpret_cast<HINSTANCE>(kControlLibraryHandle);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (std::toupper(ca) != std::toupper(cb)) return false;
    }
    return true;
}

// The last component of a path written with either kind of separator or a drive letter.
std::string_view BaseName(std::string_view path) {
    const auto cut = path.find_last_of("/\\:");
    return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

WORD ControlLibraryVersion() {
    return kControlLibraryVersion;
}

struct Entry {
    WORD ordinal;
    FARPROC proc;
};

const std::array<Entry, 6>& Entries() {
    static const std::array<Entry, 6> entries{{
        {2, AsFarProc(&DialogBox)},
        {3, AsFarProc(&DialogBoxParam)},
        {4, AsFarProc(&CreateDialog)},
        {9, AsFarProc(&MessageBox)},
        {11, AsFarProc(&ControlLibraryVersion)},
        {14, AsFarProc(&DefDlgProc)},
    }};
    return entries;
}

}  // namespace

HINSTANCE LoadLibrary(LPCSTR name) {
    if (name != nullptr) {
        const std::string_view base = BaseName(name);
        if (EqualsIgnoringCase(base, kControlLibraryFile) ||
            EqualsIgnoringCase(base, kControlLibraryModule)) {
            return ControlLibraryHandle();
        }
    }
    return reinterpret_cast<HINSTANCE>(kErrorFileNotFound);
}

void FreeLibrary(HINSTANCE) {}

FARPROC GetProcAddress(HINSTANCE library, LPCSTR name) {
    if (library != ControlLibraryHandle() || name == nullptr || !IS_INTRESOURCE(name)) {
        return nullptr;
    }
    const auto ordinal = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
    for (const Entry& entry : Entries()) {
        if (entry.ordinal == ordinal) return entry.proc;
    }
    return nullptr;
}
