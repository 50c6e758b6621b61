// Notify goes out as an asynchronous call, so an alarm never waits on a slow or missing
// notification server (the bus still starts an activatable server for it). Its answer, the
// server's id, is read the next time the bus is used; the id is what a later replacement or
// CloseNotification names.
#include "platform/notify/desktop_notification.h"

#include <systemd/sd-bus.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/codepage.h"

namespace platform::notify {
namespace {

constexpr char kService[] = "org.freedesktop.Notifications";
constexpr char kPath[] = "/org/freedesktop/Notifications";
constexpr char kInterface[] = "org.freedesktop.Notifications";
constexpr char kNotify[] = "Notify";
constexpr char kClose[] = "CloseNotification";
constexpr std::uint8_t kUrgencyNormal = 1;
constexpr std::int32_t kServerDefaultTimeout = -1;
constexpr std::uint64_t kDefaultCallTimeout = 0;
// How long a replacement or a close waits for an id still on its way.
constexpr std::chrono::milliseconds kAnswerWait{500};

struct BusClose {
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
struct MessageUnref {
    void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
using BusPtr = std::unique_ptr<sd_bus, BusClose>;
using MessagePtr = std::unique_ptr<sd_bus_message, MessageUnref>;

// A notification on screen, by the caller's tag.
struct Shown {
    std::uint64_t callCookie = 0;  // the Notify call whose answer is awaited; 0 once answered
    std::uint32_t id = 0;          // the server's id (while awaited: the one it replaces)
    bool closeWanted = false;      // closed by the caller before its id came
};

struct NotifyState {
    std::map<unsigned, Shown> shown;
    BusPtr bus;  // last: goes first, before the table its answers write to
};

NotifyState& State() {
    static NotifyState state;
    return state;
}

// The session bus, opened on first use and again after it was lost (with what was shown on it).
sd_bus* SessionBus() {
    NotifyState& state = State();
    if (state.bus && sd_bus_is_open(state.bus.get()) <= 0) {
        state.bus.reset();
        state.shown.clear();
    }
    if (!state.bus) {
        sd_bus* opened = nullptr;
        if (sd_bus_open_user(&opened) < 0) return nullptr;
        state.bus.reset(opened);
    }
    return state.bus.get();
}

MessagePtr NewCall(sd_bus* bus, const char* method) {
    sd_bus_message* raw = nullptr;
    if (sd_bus_message_new_method_call(bus, &raw, kService, kPath, kInterface, method) < 0) {
        return nullptr;
    }
    return MessagePtr(raw);
}

// CloseNotification(id), no answer expected.
void SendClose(sd_bus* bus, std::uint32_t id) {
    const MessagePtr message = NewCall(bus, kClose);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the bus library's call is variadic
    if (!message || sd_bus_message_append(message.get(), "u", id) < 0 ||
        sd_bus_message_set_expect_reply(message.get(), 0) < 0) {
        return;
    }
    sd_bus_send(bus, message.get(), nullptr);
}

// The hints: urgency normal (the server's own timeout applies), and the desktop entry that
// names the program to the server.
int AppendHints(sd_bus_message* message, const std::string& desktopEntry) {
    int r = sd_bus_message_open_container(message, 'a', "{sv}");
    // NOLINTBEGIN(cppcoreguidelines-pro-type-vararg): the bus library's calls are variadic
    if (r >= 0) r = sd_bus_message_append(message, "{sv}", "urgency", "y", kUrgencyNormal);
    if (r >= 0 && !desktopEntry.empty()) {
        r = sd_bus_message_append(message, "{sv}", "desktop-entry", "s", desktopEntry.c_str());
    }
    // NOLINTEND(cppcoreguidelines-pro-type-vararg)
    if (r >= 0) r = sd_bus_message_close_container(message);
    return r;
}

MessagePtr NotifyMessage(sd_bus* bus, std::uint32_t replaces,
                         const system::Notification& notification) {
    MessagePtr message = NewCall(bus, kNotify);
    if (!message) return nullptr;
    const std::string appName = codepage::ToUtf8(notification.appName);
    const std::string icon = codepage::ToUtf8(notification.desktopEntry);
    const std::string summary = codepage::ToUtf8(notification.summary);
    const std::string body = codepage::ToUtf8(notification.body);
    // app_name, replaces_id, app_icon, summary, body, actions (none), hints, expire_timeout
    // NOLINTBEGIN(cppcoreguidelines-pro-type-vararg): the bus library's calls are variadic
    int r = sd_bus_message_append(message.get(), "susss", appName.c_str(), replaces, icon.c_str(),
                                  summary.c_str(), body.c_str());
    if (r >= 0) r = sd_bus_message_append(message.get(), "as", 0);
    if (r >= 0) r = AppendHints(message.get(), icon);
    if (r >= 0) r = sd_bus_message_append(message.get(), "i", kServerDefaultTimeout);
    // NOLINTEND(cppcoreguidelines-pro-type-vararg)
    return r >= 0 ? std::move(message) : nullptr;
}

// The answer to a Notify call: the id of the notification it showed, or an error (no server).
int OnNotifyAnswer(sd_bus_message* answer, void* /*userdata*/, sd_bus_error* /*error*/) {
    std::uint64_t cookie = 0;
    if (sd_bus_message_get_reply_cookie(answer, &cookie) < 0) return 0;
    auto& shown = State().shown;
    auto it = shown.begin();
    while (it != shown.end() && it->second.callCookie != cookie) ++it;
    if (it == shown.end()) return 0;
    std::uint32_t id = 0;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the bus library's call is variadic
    if (sd_bus_message_is_method_error(answer, nullptr) ||
        sd_bus_message_read(answer, "u", &id) < 0 || id == 0) {
        shown.erase(it);
        return 0;
    }
    it->second = Shown{0, id, it->second.closeWanted};
    if (it->second.closeWanted) {
        SendClose(sd_bus_message_get_bus(answer), id);
        shown.erase(it);
    }
    return 0;
}

bool Awaiting(unsigned tag) {
    const auto& shown = State().shown;
    const auto it = shown.find(tag);
    return it != shown.end() && it->second.callCookie != 0;
}

// Reads what has arrived on the bus; while `tag`'s id is awaited, waits up to kAnswerWait.
void Settle(sd_bus* bus, unsigned tag) {
    const auto until = std::chrono::steady_clock::now() + kAnswerWait;
    for (;;) {
        const int r = sd_bus_process(bus, nullptr);
        if (r < 0) return;
        if (r > 0) continue;
        if (!Awaiting(tag)) return;
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
            until - std::chrono::steady_clock::now());
        if (left.count() <= 0 || sd_bus_wait(bus, static_cast<std::uint64_t>(left.count())) < 0)
            return;
    }
}

}  // namespace

bool SendDesktopNotification(unsigned tag, const system::Notification& notification) {
    sd_bus* bus = SessionBus();
    if (bus == nullptr) return false;
    Settle(bus, tag);
    auto& shown = State().shown;
    const auto it = shown.find(tag);
    const std::uint32_t replaces = it != shown.end() ? it->second.id : 0;
    const MessagePtr message = NotifyMessage(bus, replaces, notification);
    if (!message || sd_bus_call_async(bus, nullptr, message.get(), OnNotifyAnswer, nullptr,
                                      kDefaultCallTimeout) < 0) {
        return false;
    }
    std::uint64_t cookie = 0;
    sd_bus_message_get_cookie(message.get(), &cookie);
    shown[tag] = Shown{cookie, replaces, false};
    return sd_bus_flush(bus) >= 0;
}

void CloseDesktopNotification(unsigned tag) {
    NotifyState& state = State();
    sd_bus* bus = state.bus.get();
    const auto it = state.shown.find(tag);
    if (it == state.shown.end()) return;
    if (bus == nullptr) {
        state.shown.erase(it);
        return;
    }
    if (it->second.callCookie == 0) {
        SendClose(bus, it->second.id);
        state.shown.erase(it);
    } else {
        it->second.closeWanted = true;  // closed by its answer, read below or later
        Settle(bus, tag);
    }
    sd_bus_flush(bus);
}

void CloseNotificationBus() {
    NotifyState& state = State();
    if (state.bus) {
        std::vector<unsigned> closing;
        for (const auto& [tag, shown] : state.shown) {
            if (shown.closeWanted) closing.push_back(tag);
        }
        for (const unsigned tag : closing) Settle(state.bus.get(), tag);
    }
    state.bus.reset();
    state.shown.clear();
}

}  // namespace platform::notify
