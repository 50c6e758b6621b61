// A notification service for tests: owns org.freedesktop.Notifications on the session bus and
// appends each call to the file named by its argument, as one line
//   Notify<TAB>APP_NAME<TAB>APP_ICON<TAB>SUMMARY<TAB>BODY<TAB>URGENCY<TAB>DESKTOP_ENTRY<TAB>
//       REPLACES_ID<TAB>ID[<TAB>KEY=LABEL,KEY=LABEL...]   (the actions, when there are any)
//   CloseNotification<TAB>ID
// It answers Notify with a new notification id (the replaced one's when it names one), writes
// "ready" to standard output once the name is taken, and ends on SIGTERM. The test acts as the
// user through the interface org.vog.TestNotifications on the same path: InvokeAction(id, key)
// emits ActionInvoked(id, key), Dismiss(id) emits NotificationClosed(id, 2), as a desktop does
// when the user clicks an action or closes the notification.
#include <systemd/sd-bus.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): set by the signal
volatile std::sig_atomic_t g_stop = 0;

void OnTerm(int) {
    g_stop = 1;
}

struct Server {
    std::string logPath;
    std::uint32_t nextId = 1;
};

struct Hints {
    int urgency = -1;  // missing: -1
    std::string desktopEntry;
};

Hints ReadHints(sd_bus_message* m) {
    Hints hints;
    if (sd_bus_message_enter_container(m, 'a', "{sv}") < 0) return hints;
    while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
        const char* key = nullptr;
        sd_bus_message_read(m, "s", &key);  // NOLINT(cppcoreguidelines-pro-type-vararg)
        if (key != nullptr && std::strcmp(key, "urgency") == 0) {
            std::uint8_t value = 0;
            // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
            if (sd_bus_message_read(m, "v", "y", &value) >= 0) hints.urgency = value;
        } else if (key != nullptr && std::strcmp(key, "desktop-entry") == 0) {
            const char* value = nullptr;
            // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
            if (sd_bus_message_read(m, "v", "s", &value) >= 0 && value != nullptr)
                hints.desktopEntry = value;
        } else {
            sd_bus_message_skip(m, "v");
        }
        sd_bus_message_exit_container(m);
    }
    sd_bus_message_exit_container(m);
    return hints;
}

// The actions as KEY=LABEL, comma-separated.
std::string ReadActions(sd_bus_message* m) {
    std::string out;
    if (sd_bus_message_enter_container(m, 'a', "s") < 0) return out;
    const char* key = nullptr;
    const char* label = nullptr;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
    while (sd_bus_message_read(m, "ss", &key, &label) > 0) {
        out += (out.empty() ? "" : ",") + std::string(key) + "=" + label;
    }
    sd_bus_message_exit_container(m);
    return out;
}

int OnNotify(sd_bus_message* m, void* data, sd_bus_error*) {
    auto& server = *static_cast<Server*>(data);
    const char* app = nullptr;
    std::uint32_t replaces = 0;
    const char* icon = nullptr;
    const char* summary = nullptr;
    const char* body = nullptr;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
    const int r = sd_bus_message_read(m, "susss", &app, &replaces, &icon, &summary, &body);
    if (r < 0) return r;
    const std::string actions = ReadActions(m);
    const Hints hints = ReadHints(m);
    const std::uint32_t id = replaces != 0 ? replaces : server.nextId++;
    std::ofstream(server.logPath, std::ios::app)
        << "Notify\t" << app << '\t' << icon << '\t' << summary << '\t' << body << '\t'
        << hints.urgency << '\t' << hints.desktopEntry << '\t' << replaces << '\t' << id
        << (actions.empty() ? "" : "\t" + actions) << '\n';
    if (sd_bus_message_get_expect_reply(m) == 0) return 1;
    return sd_bus_reply_method_return(m, "u", id);  // NOLINT(*-vararg)
}

int OnCloseNotification(sd_bus_message* m, void* data, sd_bus_error*) {
    auto& server = *static_cast<Server*>(data);
    std::uint32_t id = 0;
    const int r = sd_bus_message_read(m, "u", &id);  // NOLINT(cppcoreguidelines-pro-type-vararg)
    if (r < 0) return r;
    std::ofstream(server.logPath, std::ios::app) << "CloseNotification\t" << id << '\n';
    if (sd_bus_message_get_expect_reply(m) == 0) return 1;
    return sd_bus_reply_method_return(m, "");
}

int OnGetServerInformation(sd_bus_message* m, void*, sd_bus_error*) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
    return sd_bus_reply_method_return(m, "ssss", "test-notifications", "vog", "1", "1.2");
}

constexpr char kPath[] = "/org/freedesktop/Notifications";
constexpr char kInterface[] = "org.freedesktop.Notifications";

int OnInvokeAction(sd_bus_message* m, void*, sd_bus_error*) {
    std::uint32_t id = 0;
    const char* key = nullptr;
    const int r = sd_bus_message_read(m, "us", &id, &key);  // NOLINT(*-vararg)
    if (r < 0) return r;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
    sd_bus_emit_signal(sd_bus_message_get_bus(m), kPath, kInterface, "ActionInvoked", "us", id,
                       key);
    return sd_bus_reply_method_return(m, "");
}

int OnDismiss(sd_bus_message* m, void*, sd_bus_error*) {
    std::uint32_t id = 0;
    const int r = sd_bus_message_read(m, "u", &id);  // NOLINT(cppcoreguidelines-pro-type-vararg)
    if (r < 0) return r;
    constexpr std::uint32_t kDismissedByUser = 2;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
    sd_bus_emit_signal(sd_bus_message_get_bus(m), kPath, kInterface, "NotificationClosed", "uu", id,
                       kDismissedByUser);
    return sd_bus_reply_method_return(m, "");
}

const sd_bus_vtable kTestVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("InvokeAction", "us", "", OnInvokeAction, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Dismiss", "u", "", OnDismiss, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END,
};

const sd_bus_vtable kVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", OnNotify, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("CloseNotification", "u", "", OnCloseNotification, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetServerInformation", "", "ssss", OnGetServerInformation,
                  SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_VTABLE_END,
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: notification_server LOG\n", stderr);
        return 2;
    }
    Server server{argv[1]};
    std::signal(SIGTERM, OnTerm);
    sd_bus* bus = nullptr;
    if (sd_bus_open_user(&bus) < 0) return 1;
    sd_bus_slot* slot = nullptr;
    sd_bus_slot* testSlot = nullptr;
    if (sd_bus_add_object_vtable(bus, &slot, kPath, kInterface, kVtable, &server) < 0 ||
        sd_bus_add_object_vtable(bus, &testSlot, kPath, "org.vog.TestNotifications", kTestVtable,
                                 &server) < 0 ||
        sd_bus_request_name(bus, "org.freedesktop.Notifications", 0) < 0) {
        return 1;
    }
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    while (!g_stop) {
        const int r = sd_bus_process(bus, nullptr);
        if (r < 0) break;
        if (r > 0) continue;
        sd_bus_wait(bus, 200'000);  // wakes up now and then to see SIGTERM
    }
    sd_bus_slot_unref(testSlot);
    sd_bus_slot_unref(slot);
    sd_bus_flush_close_unref(bus);
    return 0;
}
