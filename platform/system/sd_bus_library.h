// The sd-bus calls of the systemd library, loaded at run time on first use and kept loaded for
// the rest of the process: a run that never watches the bus never maps the library.
#pragma once

#include <systemd/sd-bus.h>

namespace platform::system {

struct SdBusLibrary {
    decltype(&sd_bus_open_system) openSystem = nullptr;
    decltype(&sd_bus_close) close = nullptr;
    decltype(&sd_bus_unref) unref = nullptr;
    decltype(&sd_bus_get_fd) getFd = nullptr;
    decltype(&sd_bus_get_events) getEvents = nullptr;
    decltype(&sd_bus_get_timeout) getTimeout = nullptr;
    decltype(&sd_bus_process) process = nullptr;
    decltype(&sd_bus_match_signal_async) matchSignal = nullptr;
    decltype(&sd_bus_call_method_async) callMethod = nullptr;
    decltype(&sd_bus_message_is_method_error) isMethodError = nullptr;
    decltype(&sd_bus_message_read) read = nullptr;
    decltype(&sd_bus_message_skip) skip = nullptr;
    decltype(&sd_bus_message_enter_container) enterContainer = nullptr;
    decltype(&sd_bus_message_exit_container) exitContainer = nullptr;
};

// The calls, or null when the library or one of them is missing.
const SdBusLibrary* LoadSdBus();

}  // namespace platform::system
