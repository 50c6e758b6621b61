/*
 * Keeps and looks up CalDAV passwords in the desktop's Secret Service through libsecret.
 * SecretServiceAnswers is meant to be asked first: it looks at the environment, then asks the
 * session bus whether the service runs or could be started. StoreInService and LookupInService
 * then make one blocking call each, tied together by the schema and by the same url and user
 * strings. GLib errors are held by ErrorHolder and turned into the message of an Outcome.
 */
#include "platform/caldav/module/secret_service.h"

#include <libsecret/secret.h>
#include <sys/stat.h>

#include <cstdlib>

namespace platform::caldav::module {

namespace {

constexpr char kServiceName[] = "org.freedesktop.secrets";
// Bounds each call to the bus. The two questions of SecretServiceAnswers can thus hold the caller
// for about four seconds if the bus stays silent.
constexpr int kBusTimeoutMs = 2000;

// Built once and kept for the life of the process, since libsecret is handed a pointer to it.
const SecretSchema* Schema() {
    static const SecretSchema schema = [] {
        // The zero initialisation matters: libsecret reads the attributes up to the first one
        // without a name, which is `attributes[2]` here.
        SecretSchema s{};
        s.name = "org.vog.CalDAV";
        // Without the flag that ignores the name, a lookup matches the schema name as well as the
        // attributes. Changing the name or an attribute would leave passwords already kept
        // unfindable.
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0].name = "url";
        s.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        s.attributes[1].name = "user";
        s.attributes[1].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        return s;
    }();
    return &schema;
}

// Owns the error a GLib call may set through `&error.error`, and frees it on every return path.
// One holder serves one call, as GLib expects the pointer to be null beforehand.
struct ErrorHolder {
    GError* error = nullptr;
    ErrorHolder() = default;
    ErrorHolder(const ErrorHolder&) = delete;
    ErrorHolder& operator=(const ErrorHolder&) = delete;
    ~ErrorHolder() {
        if (error != nullptr) g_error_free(error);
    }
    std::string Message() const {
        return error != nullptr && error->message != nullptr ? error->message : "unknown error";
    }
};

// Whether the environment names a session bus at all: its address, or the socket in the runtime
// directory where the bus lives when the address is not set.
bool BusNamed() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // An empty variable counts as unset. The address itself is not tried here; connecting to it
    // shows whether it works.
    if (address != nullptr && *address != '\0') return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') return false;
    struct stat info {};
    const std::string socket = std::string(runtime) + "/bus";
    // With a runtime directory of /run/user/1000 this looks for /run/user/1000/bus, and accepts it
    // only if it is a socket, not a leftover file or directory.
    return stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// The reply of one call to the bus itself, or null.
GVariant* CallBus(GDBusConnection* bus, const char* method, GVariant* parameters,
                  const GVariantType* replyType) {
    // Passes no place for an error, so a timeout, a refusal and a reply of the wrong type all come
    // back as null. A reply belongs to the caller, who must unref it; freshly made `parameters`
    // are taken over by the call.
    return g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                       "org.freedesktop.DBus", method, parameters, replyType,
                                       G_DBUS_CALL_FLAGS_NONE, kBusTimeoutMs, nullptr, nullptr);
}

Outcome Make(Status status, std::string message) {
    Outcome outcome;
    outcome.status = status;
    outcome.message = std::move(message);
    return outcome;
}

}  // namespace

bool SecretServiceAnswers() {
    if (!BusNamed()) return false;
    ErrorHolder error;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error.error);
    if (bus == nullptr) return false;
    // The connection is the process's shared one, which libsecret uses too; by default GLib ends
    // the process when it closes (the bus going away), which is not this library's decision.
    g_dbus_connection_set_exit_on_close(bus, FALSE);
    bool answers = false;
    // The cheap question first: when the service already runs, the list of startable names is not
    // fetched.
    if (GVariant* owned = CallBus(bus, "NameHasOwner", g_variant_new("(s)", kServiceName),
                                  G_VARIANT_TYPE("(b)"))) {
        gboolean has = FALSE;
        g_variant_get(owned, "(b)", &has);
        answers = has != FALSE;
        g_variant_unref(owned);
    }
    if (!answers) {
        // The service may be idle and started by the bus on first use, so being on this list
        // counts as answering. Nothing is started by asking.
        if (GVariant* names =
                CallBus(bus, "ListActivatableNames", nullptr, G_VARIANT_TYPE("(as)"))) {
            GVariantIter* iter = nullptr;
            g_variant_get(names, "(as)", &iter);
            const gchar* name = nullptr;
            // "&s" lends a pointer into `names` instead of copying, so `name` holds only until
            // that reply is released. Testing `answers` first stops the loop at the match.
            while (!answers && g_variant_iter_next(iter, "&s", &name))
                answers = g_strcmp0(name, kServiceName) == 0;
            g_variant_iter_free(iter);
            g_variant_unref(names);
        }
    }
    // Gives back this function's reference only; the shared connection is not closed by it.
    g_object_unref(bus);
    return answers;
}

Outcome StoreInService(const std::string& url, const std::string& user,
                       const std::string& password) {
    ErrorHolder error;
    // Only what a password manager shows to the user. Lookups go by the attributes, so its wording
    // can change without losing entries.
    const std::string label = "Vog CalDAV: " + (user.empty() ? url : user + " at " + url);
    // Blocks until the service answers, which may include the user unlocking the collection. An
    // entry with the same url and user is updated, not doubled. The attribute list must end in
    // null.
    const gboolean stored = secret_password_store_sync(
        Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), password.c_str(), nullptr, &error.error,
        "url", url.c_str(), "user", user.c_str(), nullptr);
    if (stored == FALSE)
        return Make(Status::ServerError,
                    "the Secret Service did not keep the password: " + error.Message());
    return {};
}

Outcome LookupInService(const std::string& url, const std::string& user,
                        std::optional<std::string>& password) {
    ErrorHolder error;
    // Finds only what was stored under exactly these strings: a URL differing by one trailing
    // slash is another entry.
    gchar* found = secret_password_lookup_sync(Schema(), nullptr, &error.error, "url", url.c_str(),
                                               "user", user.c_str(), nullptr);
    // Null is returned both on failure and when nothing is kept, so the error decides which it is.
    // In the second case `password` is left as it was and the outcome is Ok.
    if (error.error != nullptr)
        return Make(Status::ServerError,
                    "the Secret Service did not give the password: " + error.Message());
    if (found != nullptr) {
        password = std::string(found);
        // The text came from libsecret and goes back through its own function, which also wipes
        // it; the copy in `password` is the caller's from here on.
        secret_password_free(found);
    }
    return {};
}

}  // namespace platform::caldav::module
