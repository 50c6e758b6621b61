// A login manager for tests: owns org.freedesktop.login1 on the bus that DBUS_SYSTEM_BUS_ADDRESS
// names and acts as logind does towards one program. It grants delay inhibitors (one end of a
// pipe; the closing of the other end is its release), answers GetSession and GetSessionByPID with
// one session object, which has the property LockedHint and the signals Lock and Unlock, and
// emits PrepareForSleep. What to emit comes as lines on the control FIFO it makes:
//   sleep | wake | lock | unlock | locked-hint 1 | locked-hint 0
// It appends to LOG one line per event:
//   inhibit WHAT|WHO|WHY|MODE   (or "inhibit refused" with --refuse-inhibit)
//   released FILE=SIZE ...      (the sizes of the FILEs named after LOG at the release)
//   emitted COMMAND
//   read LockedHint             (a program asked for the property: it watches the session)
// writes "ready" to standard output once the name is taken, and ends on SIGTERM.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): set by the signal
volatile std::sig_atomic_t g_stop = 0;

void OnTerm(int) {
    g_stop = 1;
}

constexpr char kManagerPath[] = "/org/freedesktop/login1";
constexpr char kManager[] = "org.freedesktop.login1.Manager";
constexpr char kSessionPath[] = "/org/freedesktop/login1/session/_31";
constexpr char kSession[] = "org.freedesktop.login1.Session";

struct StandIn {
    std::string logPath;
    std::vector<std::string> watched;
    bool refuseInhibit = false;
    std::vector<int> inhibitors;  // our ends of the pipes handed out
    int lockedHint = 0;

    void Log(const std::string& line) const {
        std::ofstream(logPath, std::ios::app) << line << '\n';
    }

    void Released() const {
        std::string line = "released";
        for (const std::string& file : watched) {
            std::error_code error;
            const auto size = std::filesystem::file_size(file, error);
            line += " " + std::filesystem::path(file).filename().string() + "=" +
                    (error ? std::string("missing") : std::to_string(size));
        }
        Log(line);
    }
};

int OnInhibit(sd_bus_message* m, void* data, sd_bus_error* error) {
    auto& standIn = *static_cast<StandIn*>(data);
    const char* what = nullptr;
    const char* who = nullptr;
    const char* why = nullptr;
    const char* mode = nullptr;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
    const int r = sd_bus_message_read(m, "ssss", &what, &who, &why, &mode);
    if (r < 0) return r;
    if (standIn.refuseInhibit) {
        standIn.Log("inhibit refused");
        return sd_bus_error_set_const(error, SD_BUS_ERROR_ACCESS_DENIED, "not allowed");
    }
    standIn.Log(std::string("inhibit ") + what + "|" + who + "|" + why + "|" + mode);
    int ends[2] = {-1, -1};
    if (pipe2(ends, O_CLOEXEC) != 0) return -errno;
    standIn.inhibitors.push_back(ends[0]);
    const int sent = sd_bus_reply_method_return(m, "h", ends[1]);  // NOLINT(*-vararg)
    close(ends[1]);                                                // the message holds its own copy
    return sent;
}

int OnGetSession(sd_bus_message* m, void*, sd_bus_error*) {
    return sd_bus_reply_method_return(m, "o", kSessionPath);  // NOLINT(*-vararg)
}

int OnGetLockedHint(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply,
                    void* data, sd_bus_error*) {
    auto& standIn = *static_cast<StandIn*>(data);
    standIn.Log("read LockedHint");
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg)
    return sd_bus_message_append(reply, "b", standIn.lockedHint);
}

const sd_bus_vtable kManagerVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Inhibit", "ssss", "h", OnInhibit, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetSession", "s", "o", OnGetSession, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("GetSessionByPID", "u", "o", OnGetSession, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_SIGNAL("PrepareForSleep", "b", 0),
    SD_BUS_VTABLE_END,
};

const sd_bus_vtable kSessionVtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("LockedHint", "b", OnGetLockedHint, 0, SD_BUS_VTABLE_PROPERTY_EMITS_CHANGE),
    SD_BUS_SIGNAL("Lock", "", 0),
    SD_BUS_SIGNAL("Unlock", "", 0),
    SD_BUS_VTABLE_END,
};

void Command(sd_bus* bus, StandIn& standIn, const std::string& command) {
    int r = -1;
    // NOLINTBEGIN(cppcoreguidelines-pro-type-vararg)
    if (command == "sleep" || command == "wake") {
        r = sd_bus_emit_signal(bus, kManagerPath, kManager, "PrepareForSleep", "b",
                               command == "sleep" ? 1 : 0);
    } else if (command == "lock" || command == "unlock") {
        r = sd_bus_emit_signal(bus, kSessionPath, kSession, command == "lock" ? "Lock" : "Unlock",
                               "");
    } else if (command == "locked-hint 1" || command == "locked-hint 0") {
        standIn.lockedHint = command.back() == '1' ? 1 : 0;
        r = sd_bus_emit_properties_changed(bus, kSessionPath, kSession, "LockedHint", nullptr);
    }
    // NOLINTEND(cppcoreguidelines-pro-type-vararg)
    sd_bus_flush(bus);
    standIn.Log((r >= 0 ? "emitted " : "failed ") + command);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    StandIn standIn;
    if (!args.empty() && args.front() == "--refuse-inhibit") {
        standIn.refuseInhibit = true;
        args.erase(args.begin());
    }
    if (args.size() < 2) {
        std::fputs("usage: logind_standin [--refuse-inhibit] CONTROL LOG [FILE...]\n", stderr);
        return 2;
    }
    const std::string control = args[0];
    standIn.logPath = args[1];
    standIn.watched.assign(args.begin() + 2, args.end());
    std::signal(SIGTERM, OnTerm);
    if (mkfifo(control.c_str(), 0600) != 0 && errno != EEXIST) return 1;
    // Read and write, so that a writer closing it never gives an end of file.
    const int controlFd = open(control.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (controlFd < 0) return 1;
    sd_bus* bus = nullptr;
    if (sd_bus_open_system(&bus) < 0) return 1;
    if (sd_bus_add_object_vtable(bus, nullptr, kManagerPath, kManager, kManagerVtable, &standIn) <
            0 ||
        sd_bus_add_object_vtable(bus, nullptr, kSessionPath, kSession, kSessionVtable, &standIn) <
            0 ||
        sd_bus_request_name(bus, "org.freedesktop.login1", 0) < 0) {
        return 1;
    }
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    std::string pending;
    while (!g_stop) {
        int r = 0;
        while ((r = sd_bus_process(bus, nullptr)) > 0) {
        }
        if (r < 0) break;
        std::vector<pollfd> fds{{sd_bus_get_fd(bus), static_cast<short>(sd_bus_get_events(bus)), 0},
                                {controlFd, POLLIN, 0}};
        for (const int end : standIn.inhibitors) fds.push_back({end, 0, 0});  // POLLHUP alone
        poll(fds.data(), fds.size(), 200);  // wakes up now and then to see SIGTERM
        if ((fds[1].revents & POLLIN) != 0) {
            char buffer[256];
            const ssize_t n = read(controlFd, buffer, sizeof buffer);
            if (n > 0) pending.append(buffer, static_cast<std::size_t>(n));
            for (std::size_t end = 0; (end = pending.find('\n')) != std::string::npos;) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                Command(bus, standIn, line);
            }
        }
        for (std::size_t i = 2; i < fds.size(); ++i) {
            if ((fds[i].revents & POLLHUP) == 0) continue;
            standIn.Released();
            close(fds[i].fd);
            std::erase(standIn.inhibitors, fds[i].fd);
        }
    }
    sd_bus_flush_close_unref(bus);
    return 0;
}
