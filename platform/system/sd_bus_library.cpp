#include "platform/system/sd_bus_library.h"

#include <dlfcn.h>

#include <mutex>

namespace platform::system {
namespace {

constexpr char kSystemdLibrary[] = "libsystemd.so.0";

template <typename Proc>
bool Bind(void* library, const char* name, Proc& proc) {
    proc = reinterpret_cast<Proc>(dlsym(library, name));
    return proc != nullptr;
}

// Loaded once; the handle is never closed, since the watching thread may still run at exit.
const SdBusLibrary* Load() {
    void* library = dlopen(kSystemdLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    static SdBusLibrary calls;
    SdBusLibrary& c = calls;
    const bool bound = Bind(library, "sd_bus_open_system", c.openSystem) &&
                       Bind(library, "sd_bus_close", c.close) &&
                       Bind(library, "sd_bus_unref", c.unref) &&
                       Bind(library, "sd_bus_get_fd", c.getFd) &&
                       Bind(library, "sd_bus_get_events", c.getEvents) &&
                       Bind(library, "sd_bus_get_timeout", c.getTimeout) &&
                       Bind(library, "sd_bus_process", c.process) &&
                       Bind(library, "sd_bus_match_signal_async", c.matchSignal) &&
                       Bind(library, "sd_bus_call_method_async", c.callMethod) &&
                       Bind(library, "sd_bus_message_is_method_error", c.isMethodError) &&
                       Bind(library, "sd_bus_message_read", c.read) &&
                       Bind(library, "sd_bus_message_skip", c.skip) &&
                       Bind(library, "sd_bus_message_enter_container", c.enterContainer) &&
                       Bind(library, "sd_bus_message_exit_container", c.exitContainer);
    if (!bound) {
        dlclose(library);
        return nullptr;
    }
    return &calls;
}

}  // namespace

const SdBusLibrary* LoadSdBus() {
    static std::once_flag once;
    static const SdBusLibrary* loaded = nullptr;
    std::call_once(once, [] { loaded = Load(); });
    return loaded;
}

}  // namespace platform::system
