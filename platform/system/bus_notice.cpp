// The session bus through libsystemd, loaded at run time like the CUPS library: a run that
// notifies nothing never maps it.
#include "platform/system/bus_notice.h"

#include <dlfcn.h>
#include <systemd/sd-bus.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/system/codepage.h"
#include "platform/system/events.h"

namespace platform::system {

namespace {

// Makes one blocking Notify call per request: the library is loaded, its five functions are looked
// up, the user's bus is opened, and all of it is released again on return. Nothing is kept between
// calls, and a failure at any step gives false.
constexpr char kSystemdLibrary[] = "libsystemd.so.0";
constexpr char kService[] = "org.freedesktop.Notifications";
constexpr char kObject[] = "/org/freedesktop/Notifications";
constexpr std::int32_t kServerTimeout = -1;  // the server's own

struct LibraryCloser {
    void operator()(void* library) const { dlclose(library); }
};

// Proc is deduced from the caller's pointer, declared with decltype from the sd-bus header, so the
// cast takes the header's signature without linking to the library.
template <typename Proc>
bool Bind(void* library, const char* name, Proc& proc) {
    proc = reinterpret_cast<Proc>(dlsym(library, name));
    return proc != nullptr;
}

}  // namespace

bool SendBusNotice(const std::string& summary, const std::string& body) {
    const std::unique_ptr<void, LibraryCloser> library(
        dlopen(kSystemdLibrary, RTLD_NOW | RTLD_LOCAL));
    if (!library) return false;
    decltype(&sd_bus_open_user) openUser = nullptr;
    decltype(&sd_bus_call_method) callMethod = nullptr;
    decltype(&sd_bus_error_free) errorFree = nullptr;
    decltype(&sd_bus_message_unref) messageUnref = nullptr;
    decltype(&sd_bus_flush_close_unref) closeBus = nullptr;
    if (!Bind(library.get(), "sd_bus_open_user", openUser) ||
        !Bind(library.get(), "sd_bus_call_method", callMethod) ||
        !Bind(library.get(), "sd_bus_error_free", errorFree) ||
        !Bind(library.get(), "sd_bus_message_unref", messageUnref) ||
        !Bind(library.get(), "sd_bus_flush_close_unref", closeBus)) {
        return false;
    }
    sd_bus* raw = nullptr;
    if (openUser(&raw) < 0) return false;
    const auto busCloser = [closeBus](sd_bus* bus) { closeBus(bus); };
    // Declared after `library` so that it is destroyed first: closeBus is code inside that library
    // and must run before dlclose.
    const std::unique_ptr<sd_bus, decltype(busCloser)> bus(raw, busCloser);
    // These two are Windows-1252, while summary and body already arrive in UTF-8, which D-Bus
    // strings require.
    const std::string name = codepage::ToUtf8(NotificationProgramName());
    const std::string icon = codepage::ToUtf8(NotificationDesktopEntry());
    sd_bus_error error{};  // SD_BUS_ERROR_NULL
    // In the argument list below, the two plain zeros are the element counts of the empty arrays
    // "as" and "a{sv}"; replaces_id 0 replaces no earlier notification.
    sd_bus_message* reply = nullptr;
    // Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout)
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): sd-bus takes its arguments so
    const int sent = callMethod(bus.get(), kService, kObject, kService, "Notify", &error, &reply,
                                "susssasa{sv}i", name.c_str(), std::uint32_t{0}, icon.c_str(),
                                summary.c_str(), body.c_str(), 0, 0, kServerTimeout);
    // Runs after success and failure alike; an error left unset is accepted.
    errorFree(&error);
    if (reply != nullptr) messageUnref(reply);
    return sent >= 0;
}

}  // namespace platform::system
