// The test acting as the user on the test notification server (notification_server.cpp): an
// action of a notification invoked, or the notification closed, through the server's test
// interface on the bus at `address`.
#pragma once

#include <systemd/sd-bus.h>

#include <cstdint>
#include <string>

namespace testbus {

namespace detail {

// A call to the server's test interface, waiting for its answer; true when it was answered.
template <typename... Args>
bool CallTestInterface(const std::string& address, const char* method, const char* types,
                       Args... args) {
    sd_bus* bus = nullptr;
    if (sd_bus_new(&bus) < 0) return false;
    bool ok = sd_bus_set_address(bus, address.c_str()) >= 0 && sd_bus_set_bus_client(bus, 1) >= 0 &&
              sd_bus_start(bus) >= 0;
    if (ok) {
        sd_bus_message* reply = nullptr;
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the bus library's call is variadic
        ok = sd_bus_call_method(bus, "org.freedesktop.Notifications",
                                "/org/freedesktop/Notifications", "org.vog.TestNotifications",
                                method, nullptr, &reply, types, args...) >= 0;
        sd_bus_message_unref(reply);
    }
    sd_bus_flush_close_unref(bus);
    return ok;
}

}  // namespace detail

// The user clicks action `key` of notification `id`.
inline bool InvokeAction(const std::string& address, std::uint32_t id, const std::string& key) {
    return detail::CallTestInterface(address, "InvokeAction", "us", id, key.c_str());
}

// The user closes notification `id` without an action.
inline bool DismissNotification(const std::string& address, std::uint32_t id) {
    return detail::CallTestInterface(address, "Dismiss", "u", id);
}

}  // namespace testbus
