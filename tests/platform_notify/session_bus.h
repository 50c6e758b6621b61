// A private session bus for tests: a dbus-daemon of its own (no activatable services) and, on
// request, the test notification server on it. Both end with the object.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testbus {

namespace fs = std::filesystem;

// Runs a message bus and a server as child processes with their output sent to files, and learns
// that they are up by polling those files and the bus socket. SessionBus writes a configuration,
// starts the daemon and waits for its socket; StartServer then needs that bus, passes its address
// in the server's environment and waits for the word "ready". The caller's own environment is not
// touched. Failures to start are not thrown but reported through Started, Ready and the result of
// StartServer.
inline bool HaveDbusDaemon() {
    return std::system("command -v dbus-daemon >/dev/null 2>&1") == 0;
}

// A child process whose standard output goes to `outPath` (and its standard error too, unless
// `errPath` names a file of its own); `env` entries replace the same keys of this process's
// environment. Ended with SIGTERM and waited for.
class Child {
  public:
    // argv must hold at least the program's name, which is looked up on PATH when it has no slash.
    Child(const std::vector<std::string>& argv, const fs::path& outPath,
          const std::vector<std::string>& env = {}, const fs::path& errPath = {}) {
        std::vector<char*> args;
        // A copy, because the spawn call wants pointers to writable characters. The pointers in
        // args lead into it, so it must not change from here on.
        std::vector<std::string> argText = argv;
        args.reserve(argText.size() + 1);
        for (auto& a : argText) args.push_back(a.data());
        args.push_back(nullptr);
        std::vector<std::string> envText;
        const auto replaced = [&](std::string_view entry) {
            return std::ranges::any_of(env, [&](const std::string& e) {
                // Compares keys with their "=" included, so an entry for "PATH=" does not replace
                // one for "PATHEXT=".
                return e.substr(0, e.find('=') + 1) == entry.substr(0, entry.find('=') + 1);
            });
        };
        for (char** e = environ; *e != nullptr; ++e) {
            if (!replaced(*e)) envText.emplace_back(*e);
        }
        envText.insert(envText.end(), env.begin(), env.end());
        // Pointers are taken only now that envText is complete; adding to it later could move the
        // strings.
        std::vector<char*> envp;
        envp.reserve(envText.size() + 1);
        for (auto& e : envText) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        if (errPath.empty()) {
            // Has to follow the opening of descriptor 1, as the actions run in order; before it,
            // errors would go to the parent's standard output.
            posix_spawn_file_actions_adddup2(&actions, 1, 2);
        } else {
            posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
        }
        // The call returns an error number and may leave the pid undefined, hence the reset to -1.
        if (posix_spawnp(&m_pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() {
        // kill with -1 would signal every process this user may signal.
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        int status = 0;
        // Reaps the child so that no zombie is left. It blocks until the child ends, so the
        // program run has to end on SIGTERM.
        waitpid(m_pid, &status, 0);
    }
    // Two objects with one pid would both signal it and wait for it.
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    Child(Child&&) = delete;
    Child& operator=(Child&&) = delete;
    bool Started() const { return m_pid > 0; }

  private:
    pid_t m_pid = -1;
};

inline bool WaitFor(const std::function<bool()>& ready, std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        if (ready()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // One last look, for a condition that came true during the final sleep; with a timeout of zero
    // it is the only one.
    return ready();
}

// A file that does not exist yet reads as empty, so callers can poll before the child has created
// it.
inline std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SessionBus {
  public:
    explicit SessionBus(const fs::path& dir) : m_dir(dir) {
        fs::create_directories(dir);
        const fs::path config = dir / "bus.conf";
        // The temporary stream is closed at the end of this statement, before the daemon reads the
        // file.
        std::ofstream(config)
            << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\""
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig><type>session</type><listen>unix:path="
            << (dir / "bus").string()
            << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
               "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
               "<allow own=\"*\"/></policy></busconfig>\n";
        // --nofork keeps the daemon as the direct child, so the pid held is the one to signal.
        m_daemon = std::make_unique<Child>(
            std::vector<std::string>{"dbus-daemon", "--config-file=" + config.string(), "--nofork",
                                     "--nopidfile"},
            dir / "daemon.out");
        // A failed spawn gives false at once instead of waiting out the five seconds.
        m_ready = m_daemon->Started() &&
                  WaitFor([&] { return fs::exists(dir / "bus"); }, std::chrono::seconds(5));
    }
    bool Ready() const { return m_ready; }
    std::string Address() const { return "unix:path=" + (m_dir / "bus").string(); }

    // Starts `serverBinary` on this bus, recording into `log`; true once it owns its name.
    bool StartServer(const std::string& serverBinary, const fs::path& log) {
        const fs::path out = m_dir / "server.out";
        m_server = std::make_unique<Child>(
            std::vector<std::string>{serverBinary, log.string()}, out,
            std::vector<std::string>{"DBUS_SESSION_BUS_ADDRESS=" + Address()});
        return m_server->Started() &&
               WaitFor([&] { return ReadAll(out).starts_with("ready"); }, std::chrono::seconds(5));
    }

  private:
    fs::path m_dir;
    std::unique_ptr<Child> m_daemon;
    // Declared after the daemon and so destroyed before it: the server ends while its bus is still
    // there.
    std::unique_ptr<Child> m_server;
    bool m_ready = false;
};

}  // namespace testbus
