// The watching thread: every bus call is asynchronous, and the thread sleeps in poll on the bus
// and on a stop pipe, so it costs nothing while the session is quiet and ends at once when asked.
#include "platform/system/session_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "platform/system/codepage.h"
#include "platform/system/programs.h"
#include "platform/system/sd_bus_library.h"

namespace platform::system {
namespace {

constexpr char kLogin[] = "org.freedesktop.login1";
constexpr char kManagerPath[] = "/org/freedesktop/login1";
constexpr char kManager[] = "org.freedesktop.login1.Manager";
constexpr char kSession[] = "org.freedesktop.login1.Session";
constexpr char kProperties[] = "org.freedesktop.DBus.Properties";
constexpr char kLockedHint[] = "LockedHint";
// The delay inhibitor: what it holds up, and how (who and why are the caller's).
constexpr char kInhibitWhat[] = "sleep";
constexpr char kInhibitMode[] = "delay";
constexpr int kLowestFd = 3;
constexpr std::int64_t kUsPerMs = 1000;
constexpr std::int64_t kUsPerS = 1'000'000;
constexpr std::int64_t kNsPerUs = 1000;

// What the thread hands over, and where the message loop posts it.
struct Shared {
    std::mutex lock;
    std::condition_variable arrived;
    std::vector<SessionChange> changes;
    std::uint64_t taken = 0;
    HWND window = nullptr;
    UINT message = 0;
    std::string who;  // UTF-8, for the inhibitor
    std::string why;
};

Shared& S() {
    static auto* shared = new Shared;  // lives until the process ends: the thread uses it
    return *shared;
}

void Hand(WPARAM kind, UniqueFd inhibitor = UniqueFd()) {
    SessionChange change;
    change.kind = kind;
    // A virtual clock is the message loop's: it stamps the change when it takes it.
    if (!clock::IsVirtual()) change.at = clock::Now();
    change.inhibitor = std::move(inhibitor);
    Shared& s = S();
    {
        const std::lock_guard<std::mutex> guard(s.lock);
        s.changes.push_back(std::move(change));
        detail::sessionChangeWaiting = true;
    }
    s.arrived.notify_all();
    WakeMessageLoop();
}

// One connection to the system bus and what the thread knows of the session.
class LoginWatch {
  public:
    LoginWatch(const SdBusLibrary& calls, sd_bus* bus) : m_calls(calls), m_bus(bus) {}
    LoginWatch(const LoginWatch&) = delete;
    LoginWatch& operator=(const LoginWatch&) = delete;
    ~LoginWatch() {
        m_calls.close(m_bus);
        m_calls.unref(m_bus);
    }

    // Signals first, so that nothing falls between them and the inhibitor.
    bool Begin() {
        if (m_calls.matchSignal(m_bus, nullptr, kLogin, kManagerPath, kManager, "PrepareForSleep",
                                OnPrepareForSleep, nullptr, this) < 0) {
            return false;
        }
        FindSession();
        TakeInhibitor();
        return true;
    }

    // Until the stop pipe is readable or the connection is lost.
    void Run(int stopFd) {
        for (;;) {
            int r = 0;
            while ((r = m_calls.process(m_bus, nullptr)) > 0) {
            }
            if (r < 0) return;
            const int fd = m_calls.getFd(m_bus);
            const int events = m_calls.getEvents(m_bus);
            if (fd < 0 || events < 0) return;
            std::array<pollfd, 2> fds{pollfd{fd, static_cast<short>(events), 0},
                                      pollfd{stopFd, POLLIN, 0}};
            if (poll(fds.data(), fds.size(), PollTimeoutMs()) < 0 && errno != EINTR) return;
            if (fds[1].revents != 0) return;
        }
    }

  private:
    // The bus's own next timeout (an awaited answer), as poll's milliseconds; -1 for none.
    int PollTimeoutMs() const {
        std::uint64_t until = 0;
        if (m_calls.getTimeout(m_bus, &until) < 0 || until == UINT64_MAX) return -1;
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const std::int64_t nowUs = now.tv_sec * kUsPerS + now.tv_nsec / kNsPerUs;
        const std::int64_t leftUs = static_cast<std::int64_t>(until) - nowUs;
        if (leftUs <= 0) return 0;
        return static_cast<int>(std::min<std::int64_t>((leftUs + kUsPerMs - 1) / kUsPerMs,
                                                       std::numeric_limits<int>::max()));
    }

    static LoginWatch& Of(void* self) { return *static_cast<LoginWatch*>(self); }

    void TakeInhibitor() {
        if (m_inhibitAsked || m_inhibitor.Valid()) return;
        std::string who;
        std::string why;
        {
            const std::lock_guard<std::mutex> guard(S().lock);
            who = S().who;
            why = S().why;
        }
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the bus library's call is variadic
        if (m_calls.callMethod(m_bus, nullptr, kLogin, kManagerPath, kManager, "Inhibit",
                               OnInhibited, this, "ssss", kInhibitWhat, who.c_str(), why.c_str(),
                               kInhibitMode) >= 0) {
            m_inhibitAsked = true;
        }
    }

    // The session of this process: the one the environment names, else the one it runs in.
    void FindSession() {
        const char* id = std::getenv("XDG_SESSION_ID");
        if (id != nullptr && *id != '\0') {
            // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the bus library's call is variadic
            m_calls.callMethod(m_bus, nullptr, kLogin, kManagerPath, kManager, "GetSession",
                               OnSessionByName, this, "s", id);
        } else {
            FindSessionByProcess();
        }
    }

    void FindSessionByProcess() {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the bus library's call is variadic
        m_calls.callMethod(m_bus, nullptr, kLogin, kManagerPath, kManager, "GetSessionByPID",
                           OnSessionByProcess, this, "u", static_cast<std::uint32_t>(getpid()));
    }

    void WatchSession(const char* path) {
        m_session = path;
        m_calls.matchSignal(m_bus, nullptr, kLogin, path, kSession, "Lock", OnLock, nullptr, this);
        m_calls.matchSignal(m_bus, nullptr, kLogin, path, kSession, "Unlock", OnUnlock, nullptr,
                            this);
        m_calls.matchSignal(m_bus, nullptr, kLogin, path, kProperties, "PropertiesChanged",
                            OnPropertiesChanged, nullptr, this);
        AskLockedHint();
    }

    void AskLockedHint() {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the bus library's call is variadic
        m_calls.callMethod(m_bus, nullptr, kLogin, m_session.c_str(), kProperties, "Get",
                           OnLockedHint, this, "ss", kSession, kLockedHint);
    }

    void Locked(bool locked) {
        m_lockKnown = true;
        if (locked == m_locked) return;
        m_locked = locked;
        Hand(locked ? SESSION_LOCK : SESSION_UNLOCK);
    }

    // A sleep takes the inhibitor with it: it is released once the loop has handled the sleep.
    // After the wake a new one is taken for the next sleep.
    void Sleeping(bool sleeping) {
        if (sleeping == m_sleeping) return;
        m_sleeping = sleeping;
        if (sleeping) {
            Hand(SESSION_SLEEP, std::move(m_inhibitor));
        } else {
            Hand(SESSION_WAKE);
            TakeInhibitor();
        }
    }

    static int OnPrepareForSleep(sd_bus_message* m, void* self, sd_bus_error*) {
        LoginWatch& w = Of(self);
        int start = 0;
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the bus library's call is variadic
        if (w.m_calls.read(m, "b", &start) >= 0) w.Sleeping(start != 0);
        return 0;
    }

    static int OnInhibited(sd_bus_message* m, void* self, sd_bus_error*) {
        LoginWatch& w = Of(self);
        w.m_inhibitAsked = false;
        int fd = -1;
        // No permission, no login manager: sleeps are watched all the same, without a delay.
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the bus library's call is variadic
        if (w.m_calls.isMethodError(m, nullptr) != 0 || w.m_calls.read(m, "h", &fd) < 0) return 0;
        // The message owns its descriptor; a sleep already under way is not held up.
        UniqueFd held(fcntl(fd, F_DUPFD_CLOEXEC, kLowestFd));
        if (!w.m_sleeping) w.m_inhibitor = std::move(held);
        return 0;
    }

    static int OnSessionByName(sd_bus_message* m, void* self, sd_bus_error*) {
        LoginWatch& w = Of(self);
        if (w.m_calls.isMethodError(m, nullptr) != 0) {
            w.FindSessionByProcess();
            return 0;
        }
        return OnSessionByProcess(m, self, nullptr);
    }

    static int OnSessionByProcess(sd_bus_message* m, void* self, sd_bus_error*) {
        LoginWatch& w = Of(self);
        const char* path = nullptr;
        if (w.m_calls.isMethodError(m, nullptr) != 0 ||
            // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the bus library's call
            w.m_calls.read(m, "o", &path) < 0 || path == nullptr) {
            return 0;
        }
        w.WatchSession(path);
        return 0;
    }

    static int OnLockedHint(sd_bus_message* m, void* self, sd_bus_error*) {
        LoginWatch& w = Of(self);
        int locked = 0;
        if (w.m_calls.isMethodError(m, nullptr) != 0 ||
            // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): the bus library's call
            w.m_calls.read(m, "v", "b", &locked) < 0) {
            return 0;
        }
        // The first answer is the state the watch starts from, not a change.
        if (!w.m_lockKnown) {
            w.m_lockKnown = true;
            w.m_locked = locked != 0;
            return 0;
        }
        w.Locked(locked != 0);
        return 0;
    }

    static int OnLock(sd_bus_message*, void* self, sd_bus_error*) {
        Of(self).Locked(true);
        return 0;
    }

    static int OnUnlock(sd_bus_message*, void* self, sd_bus_error*) {
        Of(self).Locked(false);
        return 0;
    }

    // PropertiesChanged(interface, changed a{sv}, invalidated as) of the session.
    static int OnPropertiesChanged(sd_bus_message* m, void* self, sd_bus_error*) {
        LoginWatch& w = Of(self);
        const SdBusLibrary& c = w.m_calls;
        const char* interface = nullptr;
        // NOLINTBEGIN(cppcoreguidelines-pro-type-vararg): the bus library's calls are variadic
        if (c.read(m, "s", &interface) < 0 || interface == nullptr ||
            std::strcmp(interface, kSession) != 0 || c.enterContainer(m, 'a', "{sv}") < 0) {
            return 0;
        }
        while (c.enterContainer(m, 'e', "sv") > 0) {
            const char* name = nullptr;
            int locked = 0;
            if (c.read(m, "s", &name) < 0) return 0;
            if (name != nullptr && std::strcmp(name, kLockedHint) == 0) {
                if (c.read(m, "v", "b", &locked) < 0) return 0;
                w.Locked(locked != 0);
            } else if (c.skip(m, "v") < 0) {
                return 0;
            }
            c.exitContainer(m);
        }
        if (c.exitContainer(m) < 0 || c.enterContainer(m, 'a', "s") < 0) return 0;
        const char* invalidated = nullptr;
        while (c.read(m, "s", &invalidated) > 0) {
            if (invalidated != nullptr && std::strcmp(invalidated, kLockedHint) == 0) {
                w.m_lockKnown = true;  // what the answer says is a change
                w.AskLockedHint();
            }
        }
        // NOLINTEND(cppcoreguidelines-pro-type-vararg)
        return 0;
    }

    const SdBusLibrary& m_calls;
    sd_bus* m_bus;
    std::string m_session;
    UniqueFd m_inhibitor;
    bool m_inhibitAsked = false;
    bool m_sleeping = false;
    bool m_locked = false;
    bool m_lockKnown = false;
};

// Whether the stop came already: a run that ends at once (a check, then quit) loads nothing.
bool Stopped(int stopFd) {
    pollfd stop{stopFd, POLLIN, 0};
    return poll(&stop, 1, 0) != 0;
}

void Watch(int stopFd) {
    if (Stopped(stopFd)) return;
    const SdBusLibrary* calls = LoadSdBus();
    if (calls == nullptr || Stopped(stopFd)) return;
    sd_bus* bus = nullptr;
    if (calls->openSystem(&bus) < 0 || bus == nullptr) return;
    LoginWatch watch(*calls, bus);
    if (watch.Begin()) watch.Run(stopFd);
}

// The thread and its stop pipe, whose both ends stay open until the thread has ended (a write
// into a pipe without a reader would raise SIGPIPE). Stopped when the process ends, if not before.
struct Watcher {
    std::thread thread;
    UniqueFd stopRead;
    UniqueFd stopWrite;

    Watcher() = default;
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;
    ~Watcher() { Stop(); }

    void Stop() {
        if (!thread.joinable()) return;
        const char byte = 1;
        if (::write(stopWrite.Get(), &byte, 1) < 0) {
            // An empty pipe always takes one byte.
        }
        thread.join();
        stopWrite.Close();
        stopRead.Close();
    }
};

Watcher& TheWatcher() {
    static Watcher watcher;
    return watcher;
}

}  // namespace

void StartSessionWatch() {
    Watcher& w = TheWatcher();
    if (w.thread.joinable()) return;
    std::array<int, 2> ends{-1, -1};
    if (pipe2(ends.data(), O_CLOEXEC) != 0) return;
    w.stopRead = UniqueFd(ends[0]);
    w.stopWrite = UniqueFd(ends[1]);
    w.thread = std::thread([stopFd = ends[0]] { Watch(stopFd); });
}

void StopSessionWatch() {
    TheWatcher().Stop();
    Shared& s = S();
    const std::lock_guard<std::mutex> guard(s.lock);
    s.changes.clear();
    detail::sessionChangeWaiting = false;
}

std::vector<SessionChange> TakeSessionChanges() {
    Shared& s = S();
    const std::lock_guard<std::mutex> guard(s.lock);
    std::vector<SessionChange> changes = std::move(s.changes);
    s.changes.clear();
    detail::sessionChangeWaiting = false;
    return changes;
}

bool WaitForSessionChange(std::chrono::milliseconds timeout) {
    Shared& s = S();
    std::unique_lock<std::mutex> guard(s.lock);
    return s.arrived.wait_for(guard, timeout, [&] { return !s.changes.empty(); });
}

void CountSessionChangeTaken() {
    const std::lock_guard<std::mutex> guard(S().lock);
    ++S().taken;
}

std::uint64_t SessionChangesTaken() {
    const std::lock_guard<std::mutex> guard(S().lock);
    return S().taken;
}

HWND SessionChangeWindow() {
    const std::lock_guard<std::mutex> guard(S().lock);
    return S().window;
}

UINT SessionChangeMessage() {
    const std::lock_guard<std::mutex> guard(S().lock);
    return S().message;
}

}  // namespace platform::system

void NotifySessionChange(HWND hwnd, UINT message, LPCSTR who, LPCSTR why) {
    {
        platform::system::Shared& s = platform::system::S();
        const std::lock_guard<std::mutex> guard(s.lock);
        s.window = hwnd;
        s.message = message;
        if (s.who.empty()) {
            s.who = platform::codepage::ToUtf8(who != nullptr ? who : "");
            s.why = platform::codepage::ToUtf8(why != nullptr ? why : "");
        }
    }
    platform::system::StartSessionWatch();
}
