// The notification call goes out with "no reply expected", so an alarm never waits on a slow or
// missing notification server; the bus still starts an activatable server for it.
#include "platform/notify/desktop_notification.h"

#include <systemd/sd-bus.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/system/codepage.h"

namespace platform::notify {
namespace {

constexpr char kService[] = "org.freedesktop.Notifications";
constexpr char kPath[] = "/org/freedesktop/Notifications";
constexpr char kInterface[] = "org.freedesktop.Notifications";
constexpr char kMethod[] = "Notify";
constexpr std::uint8_t kUrgencyCritical = 2;  // stays on screen until the user dismisses it
constexpr std::int32_t kServerDefaultTimeout = -1;

struct BusClose {
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
struct MessageUnref {
    void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
using BusPtr = std::unique_ptr<sd_bus, BusClose>;
using MessagePtr = std::unique_ptr<sd_bus_message, MessageUnref>;

BusPtr& Bus() {
    static BusPtr bus;
    return bus;
}

// The session bus, opened on first use and again after it was lost.
sd_bus* SessionBus() {
    BusPtr& bus = Bus();
    if (bus && sd_bus_is_open(bus.get()) <= 0) bus.reset();
    if (!bus) {
        sd_bus* opened = nullptr;
        if (sd_bus_open_user(&opened) < 0) return nullptr;
        bus.reset(opened);
    }
    return bus.get();
}

MessagePtr NotifyMessage(sd_bus* bus, const std::string& appName, const std::string& summary,
                         const std::string& body) {
    sd_bus_message* raw = nullptr;
    if (sd_bus_message_new_method_call(bus, &raw, kService, kPath, kInterface, kMethod) < 0) {
        return nullptr;
    }
    MessagePtr message(raw);
    // app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the bus library's call is variadic
    const int appended = sd_bus_message_append(
        message.get(), "susssasa{sv}i", appName.c_str(), std::uint32_t{0}, "", summary.c_str(),
        body.c_str(), 0, 1, "urgency", "y", kUrgencyCritical, kServerDefaultTimeout);
    if (appended < 0 || sd_bus_message_set_expect_reply(message.get(), 0) < 0) return nullptr;
    return message;
}

}  // namespace

bool SendDesktopNotification(std::string_view appName1252, std::string_view summary1252,
                             std::string_view body1252) {
    sd_bus* bus = SessionBus();
    if (bus == nullptr) return false;
    const MessagePtr message =
        NotifyMessage(bus, codepage::ToUtf8(appName1252), codepage::ToUtf8(summary1252),
                      codepage::ToUtf8(body1252));
    if (!message || sd_bus_send(bus, message.get(), nullptr) < 0) return false;
    return sd_bus_flush(bus) >= 0;
}

void CloseNotificationBus() {
    Bus().reset();
}

}  // namespace platform::notify
