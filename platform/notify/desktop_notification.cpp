// Notify goes out as an asynchronous call, so an alarm never waits on a slow or missing
// notification server (the bus still starts an activatable server for it). Its answer, the
// server's id, is read the next time the bus is used; the id is what a later replacement or
// CloseNotification names, and what the server's ActionInvoked and NotificationClosed signals
// name. Those are read when the bus watch wakes the loop, or whenever the bus is next used.
#include "platform/notify/desktop_notification.h"

#include <systemd/sd-bus.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/notify/bus_watch.h"
#include "platform/system/codepage.h"
#include "platform/win.h"

namespace platform::notify {
namespace {

constexpr char kService[] = "org.freedesktop.Notifications";
constexpr char kPath[] = "/org/freedesktop/Notifications";
constexpr char kInterface[] = "org.freedesktop.Notifications";
constexpr char kNotify[] = "Notify";
constexpr char kClose[] = "CloseNotification";
constexpr char kActionInvoked[] = "ActionInvoked";
constexpr char kClosed[] = "NotificationClosed";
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
struct SlotUnref {
    void operator()(sd_bus_slot* slot) const { sd_bus_slot_unref(slot); }
};
using BusPtr = std::unique_ptr<sd_bus, BusClose>;
using MessagePtr = std::unique_ptr<sd_bus_message, MessageUnref>;
using SlotPtr = std::unique_ptr<sd_bus_slot, SlotUnref>;

// A notification on screen, by the caller's tag.
struct Shown {
    std::uint64_t callCookie = 0;   // the Notify call whose answer is awaited; 0 once answered
    std::uint32_t id = 0;           // the server's id (while awaited: the one it replaces)
    bool closeWanted = false;       // closed by the caller before its id came
    std::vector<std::string> keys;  // its actions' keys, in the caller's order
};

struct NotifyState {
    std::map<unsigned, Shown> shown;
    void (*wake)() = nullptr;
    BusPtr bus;  // after the table: goes before it, as its answers write to it
    SlotPtr actionMatch;
    SlotPtr closedMatch;
    std::unique_ptr<BusWatch> watch;  // last: stops first, before the bus it watches
};

NotifyState& State() {
    static NotifyState state;
    return state;
}

void DropBus(NotifyState& state) {
    state.watch.reset();
    state.actionMatch.reset();
    state.closedMatch.reset();
    state.bus.reset();
    state.shown.clear();
}

// The tag of the notification the server knows as `id`; none when it is not one of ours.
std::map<unsigned, Shown>::iterator ShownWithId(std::uint32_t id) {
    auto& shown = State().shown;
    return std::ranges::find_if(shown, [&](const auto& entry) {
        return entry.second.callCookie == 0 && entry.second.id == id;
    });
}

// ActionInvoked(id, key): the index of the key among the notification's actions.
int OnActionInvoked(sd_bus_message* signal, void* /*userdata*/, sd_bus_error* /*error*/) {
    std::uint32_t id = 0;
    const char* key = nullptr;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the bus library's call is variadic
    if (sd_bus_message_read(signal, "us", &id, &key) < 0 || key == nullptr) return 0;
    const auto it = ShownWithId(id);
    if (it == State().shown.end()) return 0;
    const auto& keys = it->second.keys;
    const auto at = std::ranges::find(keys, key);
    if (at == keys.end()) return 0;
    system::NotificationAnswered(it->first, static_cast<long>(at - keys.begin()));
    return 0;
}

// NotificationClosed(id, reason): gone from the screen, whoever closed it. The program's own
// closes are forgotten before their signal comes.
int OnNotificationClosed(sd_bus_message* signal, void* /*userdata*/, sd_bus_error* /*error*/) {
    std::uint32_t id = 0;
    std::uint32_t reason = 0;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the bus library's call is variadic
    if (sd_bus_message_read(signal, "uu", &id, &reason) < 0) return 0;
    const auto it = ShownWithId(id);
    if (it == State().shown.end()) return 0;
    const unsigned tag = it->first;
    State().shown.erase(it);
    system::NotificationAnswered(tag, NOTIFY_CLOSED);
    return 0;
}

// The match rules for the server's two signals, asked for without waiting: the bus daemon takes
// them before the Notify sent after them.
bool AddMatches(NotifyState& state) {
    sd_bus_slot* action = nullptr;
    sd_bus_slot* closed = nullptr;
    if (sd_bus_match_signal_async(state.bus.get(), &action, nullptr, kPath, kInterface,
                                  kActionInvoked, OnActionInvoked, nullptr, nullptr) < 0) {
        return false;
    }
    state.actionMatch.reset(action);
    if (sd_bus_match_signal_async(state.bus.get(), &closed, nullptr, kPath, kInterface, kClosed,
                                  OnNotificationClosed, nullptr, nullptr) < 0) {
        return false;
    }
    state.closedMatch.reset(closed);
    return true;
}

// The session bus, opened on first use and again after it was lost (with what was shown on it).
sd_bus* SessionBus() {
    NotifyState& state = State();
    if (state.bus && sd_bus_is_open(state.bus.get()) <= 0) DropBus(state);
    if (!state.bus) {
        sd_bus* opened = nullptr;
        if (sd_bus_open_user(&opened) < 0) return nullptr;
        state.bus.reset(opened);
        if (!AddMatches(state)) {
            DropBus(state);
            return nullptr;
        }
        const int fd = sd_bus_get_fd(state.bus.get());
        if (state.wake != nullptr && fd >= 0)
            state.watch = std::make_unique<BusWatch>(fd, state.wake);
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

// The actions as the protocol lists them: key and label, one after the other.
int AppendActions(sd_bus_message* message, std::span<const system::NotificationAction> actions) {
    int r = sd_bus_message_open_container(message, 'a', "s");
    for (const system::NotificationAction& action : actions) {
        if (r < 0) break;
        const std::string key = codepage::ToUtf8(action.key);
        const std::string label = codepage::ToUtf8(action.label);
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the bus library's call is variadic
        r = sd_bus_message_append(message, "ss", key.c_str(), label.c_str());
    }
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
    // app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout
    // NOLINTBEGIN(cppcoreguidelines-pro-type-vararg): the bus library's calls are variadic
    int r = sd_bus_message_append(message.get(), "susss", appName.c_str(), replaces, icon.c_str(),
                                  summary.c_str(), body.c_str());
    if (r >= 0) r = AppendActions(message.get(), notification.actions);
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
    it->second.callCookie = 0;
    it->second.id = id;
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
    Shown sent{cookie, replaces, false, {}};
    for (const system::NotificationAction& action : notification.actions) {
        sent.keys.emplace_back(action.key);
    }
    shown[tag] = std::move(sent);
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
    state.watch.reset();
    if (state.bus) {
        std::vector<unsigned> closing;
        for (const auto& [tag, shown] : state.shown) {
            if (shown.closeWanted) closing.push_back(tag);
        }
        for (const unsigned tag : closing) Settle(state.bus.get(), tag);
    }
    DropBus(state);
}

void SetBusWake(void (*wake)()) {
    State().wake = wake;
}

void ServiceNotificationBus() {
    NotifyState& state = State();
    if (!state.bus) return;
    while (sd_bus_process(state.bus.get(), nullptr) > 0) {
    }
    if (state.watch) state.watch->Serviced();
}

}  // namespace platform::notify
