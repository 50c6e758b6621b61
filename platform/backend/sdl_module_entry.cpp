// The window module's entry: the table the program looks up by name once it has loaded the module.
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/backend/window_module.h"
#include "platform/notify/desktop_notification.h"

namespace {

// The backend, with the notification bus's watch waking its loop to read the bus.
std::unique_ptr<platform::core::Backend> MakeBackend(std::string* whyNot, bool allowInvisible) {
    auto backend = platform::sdl::MakeSdlBackend(whyNot, allowInvisible);
    if (backend) {
        platform::sdl::SetWakeHandler(platform::notify::ServiceNotificationBus);
        platform::notify::SetBusWake(platform::sdl::WakeLoop);
    }
    return backend;
}

constexpr platform::window_module::Entry kEntry{
    platform::window_module::kVersion,
    MakeBackend,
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
