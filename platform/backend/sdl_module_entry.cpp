// The window module's entry: the table the program looks up by name once it has loaded the module.
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/window_module.h"
#include "platform/notify/desktop_notification.h"

namespace {

constexpr platform::window_module::Entry kEntry{
    platform::window_module::kVersion,
    platform::sdl::MakeSdlBackend,
    platform::sdl::PlayBeep,
    platform::notify::SendDesktopNotification,
    platform::notify::CloseDesktopNotification,
    platform::notify::CloseNotificationBus,
};

}  // namespace

extern "C" [[gnu::visibility("default")]] const platform::window_module::Entry*
vog_window_module() {
    return &kEntry;
}
