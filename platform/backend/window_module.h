// The window module: the interactive backend built as a shared object beside the program and
// loaded only when a window is wanted, so that a run without a screen maps none of the desktop's
// libraries (SDL and, behind it, the display, sound and input stacks; the session bus).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/backend.h"
#include "platform/system/events.h"

namespace platform::window_module {

// The module's file name, and its one exported C symbol, which returns the entry table.
inline constexpr std::string_view kFileName = "vog-sdl.so";
inline constexpr char kEntrySymbol[] = "vog_window_module";
// Raised whenever the table changes; a module of another version is refused.
inline constexpr int kVersion = 4;

struct Entry {
    int version;
    // The backend, or null with the reason in `whyNot` (see sdl::MakeSdlBackend).
    std::unique_ptr<core::Backend> (*makeBackend)(std::string* whyNot, bool allowInvisible);
    // MessageBeep's tone.
    void (*playBeep)(unsigned type);
    // Desktop notifications (see notify::SendDesktopNotification), their close, and the end of
    // their bus.
    system::NotificationSender sendNotification;
    system::NotificationCloser closeNotification;
    void (*closeNotifications)();
};
using EntryProc = const Entry* (*)();

// Where the module is looked for, first to last, for a program in `programDir`: beside it (the
// build tree), then the install directory relative to it.
std::vector<std::string> Candidates(std::string_view programDir);

// The module's entry table, loaded on the first call and kept for the rest of the run; null with
// what went wrong in `whyNot` when no usable module is found.
const Entry* Load(std::string* whyNot);
// The entry table if Load has found the module, else null; never loads it.
const Entry* Loaded();

}  // namespace platform::window_module
