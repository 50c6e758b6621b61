// The test's own system bus: a dbus-daemon of its own and, on it, the login manager stand-in
// (logind_standin); Vog run headless in the background against them, so that the test can make
// the session change while the program's script waits.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace session_test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline bool WaitFor(const std::function<bool()>& ready, std::chrono::milliseconds timeout = 10s) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        if (ready()) return true;
        std::this_thread::sleep_for(10ms);
    }
    return ready();
}

// How often `line` is a whole line of the file.
inline int CountLines(const fs::path& file, const std::string& line) {
    std::istringstream in(ReadAll(file));
    int n = 0;
    for (std::string l; std::getline(in, l);) n += l == line ? 1 : 0;
    return n;
}

// A child process with its output in `out`, started in `directory` unless it is empty; `env`
// entries (NAME=VALUE, or NAME= to remove) replace those of this process. Ended with SIGTERM
// unless it ended by itself.
class Process {
  public:
    Process(const std::vector<std::string>& argv, const fs::path& out,
            const std::vector<std::string>& env = {}, const fs::path& directory = {}) {
        std::vector<std::string> argText = argv;
        std::vector<char*> args;
        for (auto& a : argText) args.push_back(a.data());
        args.push_back(nullptr);
        std::vector<std::string> envText;
        const auto key = [](const std::string& e) { return e.substr(0, e.find('=') + 1); };
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry(*e);
            if (std::ranges::none_of(env,
                                     [&](const std::string& x) { return key(x) == key(entry); }))
                envText.push_back(entry);
        }
        for (const std::string& e : env) {
            if (e.back() != '=') envText.push_back(e);
        }
        std::vector<char*> envp;
        for (auto& e : envText) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
        if (posix_spawnp(&m_pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Process() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const { return m_pid > 0; }
    // Its exit code once it has ended by itself within `timeout`; -1 when it had to be killed.
    int Wait(std::chrono::milliseconds timeout = 30s) {
        int status = 0;
        const bool ended = WaitFor(
            [&] { return m_pid <= 0 || waitpid(m_pid, &status, WNOHANG) == m_pid; }, timeout);
        if (!ended) return -1;
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t m_pid = -1;
};

// A dbus-daemon, open to everyone on it, as the system bus of the test; its files in `dir`, its
// socket in a short directory of its own (a socket's path holds at most 107 bytes).
class SystemBus {
  public:
    explicit SystemBus(const fs::path& dir) : m_dir(ShortDirectory()) {
        const fs::path config = dir / "system-bus.conf";
        std::ofstream(config)
            << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\""
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig><type>system</type><listen>unix:path="
            << (m_dir / "socket").string()
            << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
               "<allow send_destination=\"*\"/><allow receive_sender=\"*\"/>"
               "<allow own=\"*\"/></policy></busconfig>\n";
        m_daemon = std::make_unique<Process>(
            std::vector<std::string>{"dbus-daemon", "--config-file=" + config.string(), "--nofork",
                                     "--nopidfile"},
            dir / "system-bus.out");
        m_ready = m_daemon->Started() && WaitFor([&] { return fs::exists(m_dir / "socket"); });
    }
    ~SystemBus() {
        m_daemon.reset();
        fs::remove_all(m_dir);
    }
    SystemBus(const SystemBus&) = delete;
    SystemBus& operator=(const SystemBus&) = delete;
    bool Ready() const { return m_ready; }
    std::string Address() const { return "unix:path=" + (m_dir / "socket").string(); }

  private:
    static fs::path ShortDirectory() {
        std::string pattern = (fs::temp_directory_path() / "vog-bus-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return {};
        return pattern;
    }

    fs::path m_dir;
    std::unique_ptr<Process> m_daemon;
    bool m_ready = false;
};

// The login manager stand-in on `bus`, told what to emit through its control FIFO.
class LoginManager {
  public:
    LoginManager(const SystemBus& bus, const fs::path& dir, const std::vector<std::string>& watched,
                 bool refuseInhibit = false)
        : m_control(dir / "logind.control"), m_log(dir / "logind.log") {
        std::vector<std::string> argv{LOGIND_STANDIN};
        if (refuseInhibit) argv.emplace_back("--refuse-inhibit");
        argv.push_back(m_control.string());
        argv.push_back(m_log.string());
        argv.insert(argv.end(), watched.begin(), watched.end());
        const fs::path out = dir / "logind.out";
        m_process = std::make_unique<Process>(
            argv, out, std::vector<std::string>{"DBUS_SYSTEM_BUS_ADDRESS=" + bus.Address()});
        m_ready =
            m_process->Started() && WaitFor([&] { return ReadAll(out).starts_with("ready"); });
    }
    bool Ready() const { return m_ready; }
    const fs::path& Log() const { return m_log; }
    // Sends one command line; true once the stand-in says it emitted it.
    bool Emit(const std::string& command) const {
        const int before = CountLines(m_log, "emitted " + command);
        std::ofstream(m_control) << command << '\n';
        return WaitFor([&] { return CountLines(m_log, "emitted " + command) > before; });
    }
    // How many programs have asked for LockedHint: each one that has subscribed to every signal
    // of the session.
    int Watchers() const { return CountLines(m_log, "read LockedHint"); }
    std::vector<std::string> LogLines() const {
        std::istringstream in(ReadAll(m_log));
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }

  private:
    fs::path m_control;
    fs::path m_log;
    std::unique_ptr<Process> m_process;
    bool m_ready = false;
};

}  // namespace session_test
