/*
 * Starts the helper processes that the CalDAV tests talk to and makes sure they are gone
 * afterwards. Each helper object owns a temporary directory and at most one child: the directory
 * is filled first, Spawn forks the program with its output going to a log there, and a polling
 * loop waits until it is ready or a time limit passes. A pid of -1 means that no child is left to
 * end, so whoever reaps a child must reset it. Destructors kill and reap the child before the
 * directory is removed, because members are destroyed after the destructor's body.
 */
#include "tests/caldav_net/servers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

namespace caldavtest {

namespace {

using Clock = std::chrono::steady_clock;
// The limit counts for each attempt, so a server that hangs without answering can hold Launch for
// about a minute: 3 tries of 20 seconds.
constexpr auto kStartLimit = std::chrono::seconds(20);
constexpr auto kPoll = std::chrono::milliseconds(20);
constexpr int kStartTries = 3;
// A server that answers on its port is taken as started once it still runs this much later: one
// that lost the port to another process exits at once.
constexpr auto kSettle = std::chrono::milliseconds(50);

// The program's path: the Debian package's, else as the search path finds it; empty if none.
std::string Program(const std::string& name) {
    std::string debian = "/usr/bin/" + name;
    if (access(debian.c_str(), X_OK) == 0) return debian;
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "";
    std::size_t start = 0;
    // The `<=` lets the last directory be tried, as it has no colon after it. With "/a:/b" the
    // first pass takes 0 to 2 and the second 3 to 5; then start is 6 and the loop ends. Empty
    // entries are skipped, since they would otherwise look in the root directory.
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

// `env` entries ("NAME=value") replace or add to this process's environment. The child is
// killed when this process ends, however it ends, so no server outlives its test.
pid_t Spawn(const std::vector<std::string>& argv, const fs::path& log,
            const std::vector<std::string>& env = {}) {
    // Everything the child needs is built before the fork, because a child forked from a process
    // with several threads must not allocate memory.
    std::vector<std::string> envText;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        // The key keeps its '=', so an override of "PATH=" does not also drop a variable whose
        // name merely begins with PATH.
        const std::string key = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const std::string& own : env) replaced = replaced || own.rfind(key, 0) == 0;
        if (!replaced) envText.push_back(entry);
    }
    envText.insert(envText.end(), env.begin(), env.end());
    std::vector<char*> envp;
    envp.reserve(envText.size() + 1);
    // These pointers lead into the strings of envText, which must not change or go away before
    // execve has used them. The null at the end is how execve finds the end of the list.
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> text = argv;
    std::vector<char*> args;
    args.reserve(text.size() + 1);
    for (auto& a : text) args.push_back(a.data());
    args.push_back(nullptr);
    const std::string logPath = log.string();
    // Read before the fork, so that the child can tell whether its parent died before the death
    // signal was set up. In that case it has a new parent and no signal would ever come, so it
    // leaves by itself.
    const pid_t parent = getpid();
    // Linux sends the death signal when the thread that forked ends, so call this from a thread
    // that lives as long as the server should. A failed fork returns -1 to the caller, which is
    // why callers test for `<= 0`.
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // The child: only calls that are safe between fork and exec.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    const int in = open("/dev/null", O_RDONLY);
    // Appending keeps the output of earlier attempts and of the time before a restart in the same
    // log.
    const int out = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0) _exit(127);
    // execve does not search PATH, so argv[0] must be a full path such as Program returns.
    execve(args[0], args.data(), envp.data());
    // Reached only when execve fails. _exit skips the exit handlers and buffered output copied
    // from the parent; the parent sees status 127 as an early end.
    _exit(127);
}

// Ends the child at once: the servers' data are the tests' own, and Radicale takes up to two
// seconds to leave after SIGTERM.
void End(pid_t& pid) {
    // The guard matters beyond saving a call: kill with -1 would signal every process this user
    // may signal, and with 0 the whole process group. Setting the pid to -1 afterwards makes a
    // second call do nothing and keeps a reused number from being hit.
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
}

// True means only that some process listens on the port, not that it is the child just started;
// Launch checks that separately.
bool Answers(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}

// Keeps the end of the log, where the cause of a failed start usually stands. A log of 1000 bytes
// gives "..." and its last 800; a missing one gives empty text.
std::string Tail(const fs::path& log) {
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr std::size_t kShown = 800;
    return text.size() > kShown ? "..." + text.substr(text.size() - kShown) : text;
}

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A CA and a server certificate for 127.0.0.1 and localhost signed by it, made in `dir`.
bool MakeCertificates(const fs::path& dir, std::string* whyNot) {
    const std::string openssl = Program("openssl");
    if (openssl.empty()) {
        *whyNot = "openssl is not installed (Debian package openssl)";
        return false;
    }
    const fs::path log = dir / "openssl.log";
    Write(dir / "server.ext",
          "subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
          "keyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n");
    const std::string d = dir.string() + "/";
    // The steps make the CA, then the server's key and request, then the signed certificate. Each
    // needs files from those before it, so the first failure stops the chain and leaves its
    // message at the end of the log.
    const bool ok =
        Run({openssl,
             "req",
             "-x509",
             "-newkey",
             "ec",
             "-pkeyopt",
             "ec_paramgen_curve:prime256v1",
             "-nodes",
             "-keyout",
             d + "ca.key",
             "-out",
             d + "ca.pem",
             "-days",
             "2",
             "-subj",
             "/CN=Vog test CA",
             "-addext",
             "basicConstraints=critical,CA:TRUE",
             "-addext",
             "keyUsage=critical,keyCertSign,cRLSign"},
            log) &&
        Run({openssl, "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
             "-keyout", d + "server.key", "-out", d + "server.csr", "-subj", "/CN=127.0.0.1"},
            log) &&
        Run({openssl, "x509", "-req", "-in", d + "server.csr", "-CA", d + "ca.pem", "-CAkey",
             d + "ca.key", "-CAcreateserial", "-out", d + "server.pem", "-days", "2", "-extfile",
             d + "server.ext"},
            log);
    if (!ok) *whyNot = "the test certificates could not be made: " + Tail(log);
    return ok;
}

}  // namespace

TempDir::TempDir() {
    // mkdtemp writes the chosen name over the X characters, so it needs a string of its own to
    // change. If it fails, m_path stays empty, which the starters below test for.
    std::string pattern = (fs::temp_directory_path() / "vog-caldav-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    if (!m_path.empty()) fs::remove_all(m_path, ignored);
}

// Binding to port 0 lets the kernel choose, and getsockname tells which port it took. The socket
// is closed before returning so that the server can bind the port, which leaves a short gap for
// another process to take it. Returns 0 on failure.
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

// Waits without a time limit, so it suits only commands that end by themselves. A program that
// could not be executed (status 127) or was killed by a signal counts as failed.
bool Run(const std::vector<std::string>& argv, const fs::path& log) {
    pid_t pid = Spawn(argv, log);
    if (pid <= 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

Server::~Server() {
    Stop();
}

void Server::Stop() {
    End(m_pid);
}

platform::caldav::Account Server::AccountFor(const std::string& url) const {
    platform::caldav::Account account;
    account.url = url;
    account.user = m_user;
    account.password = m_password;
    account.caFile = m_caFile;
    account.timeoutMs = 5000;
    return account;
}

bool Server::Restart(std::string* whyNot) {
    Stop();
    // m_argv still holds the PORT placeholder, so Launch can fill it in as at the first start.
    // Passing the old port keeps the URLs already handed out valid.
    return Launch(m_argv, m_logName, m_port, whyNot);
}

bool Server::Launch(const std::vector<std::string>& argv, const std::string& logName, int port,
                    std::string* whyNot) {
    // On a restart both arguments are these very members, and assigning them to themselves changes
    // nothing. `port` is passed by value, so it stays as given while m_port is set below.
    m_argv = argv;
    m_logName = logName;
    const fs::path log = m_dir.Path() / logName;
    for (int attempt = 0; attempt < kStartTries; ++attempt) {
        // A port asked for stays the same on each try, while 0 picks a new one each time, so a
        // port lost to another process is not tried again.
        m_port = port != 0 ? port : FreePort();
        // A fresh copy for each try, since the replacement uses up the placeholder.
        std::vector<std::string> args = argv;
        for (std::string& a : args) {
            const auto at = a.find("PORT");
            if (at != std::string::npos) a.replace(at, 4, std::to_string(m_port));
        }
        if (m_kind == Kind::Radicale) {
            // Radicale reads its port from the configuration file.
            std::ifstream in(m_dir.Path() / "config.in");
            std::string config((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
            const auto at = config.find("PORT");
            if (at != std::string::npos) config.replace(at, 4, std::to_string(m_port));
            // Written anew from the template config.in, which keeps its placeholder for the next
            // try or a restart.
            Write(m_dir.Path() / "config", config);
        }
        m_pid = Spawn(args, log);
        if (m_pid <= 0) break;
        const auto limit = Clock::now() + kStartLimit;
        bool exited = false;
        while (Clock::now() < limit) {
            int status = 0;
            // Checked before the port, so a server that exits at once is noticed within a poll or
            // so instead of after the full limit. waitpid has reaped it by then, so the pid must
            // be dropped here: End would otherwise signal a number that may belong to another
            // process.
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                exited = true;
                m_pid = -1;
                break;
            }
            if (Answers(m_port)) {
                std::this_thread::sleep_for(kSettle);
                // A result of 0 means that the child still runs, so the answer is taken as its
                // own. If it has gone, another process answered on that port and the next try
                // begins.
                if (waitpid(m_pid, &status, WNOHANG) == 0) return true;
                exited = true;
                m_pid = -1;
                break;
            }
            std::this_thread::sleep_for(kPoll);
        }
        // Still running but silent when the time was up: it must be killed before the next try
        // overwrites m_pid.
        if (!exited) End(m_pid);
        // Lost the port to another server, or it will not start: try again, then give up.
    }
    *whyNot = std::string(Name()) + " did not start: " + Tail(log);
    return false;
}

std::unique_ptr<Server> StartRadicale(const RadicaleOptions& options, std::string* whyNot) {
    const std::string program = Program("radicale");
    if (program.empty()) {
        *whyNot = "radicale is not installed (Debian package radicale)";
        return nullptr;
    }
    // The constructor is private and open only to the friend functions, which make_unique is not.
    // From here on an early return destroys the server and its directory with it.
    std::unique_ptr<Server> server(new Server());
    server->m_kind = Kind::Radicale;
    const fs::path dir = server->m_dir.Path();
    if (dir.empty()) {
        *whyNot = "no temporary directory";
        return nullptr;
    }
    server->m_user = options.user;
    server->m_password = options.password;
    // The store's folders mirror the URL paths: collection-root/alice/calendar is served as
    // /alice/calendar/. The user name therefore becomes both a folder and a part of the URL, and
    // must be usable as either.
    const fs::path root = dir / "store" / "collection-root" / options.user;
    Write(root / "calendar" / ".Radicale.props",
          R"({"tag": "VCALENDAR", "D:displayname": "Test calendar", )"
          R"("C:supported-calendar-component-set": "VEVENT,VTODO"})");
    Write(root / "tasks" / ".Radicale.props",
          R"({"tag": "VCALENDAR", "C:supported-calendar-component-set": "VTODO"})");
    // A colon separates name and password on the line, so the user name must not contain one.
    Write(dir / "users", options.user + ":" + options.password + "\n");
    std::string config = "[server]\nhosts = 127.0.0.1:PORT\n";
    if (options.tls) {
        if (!MakeCertificates(dir, whyNot)) return nullptr;
        config += "ssl = True\ncertificate = " + (dir / "server.pem").string() +
                  "\nkey = " + (dir / "server.key").string() + "\n";
        server->m_caFile = (dir / "ca.pem").string();
    }
    config += "[auth]\ntype = htpasswd\nhtpasswd_filename = " + (dir / "users").string() +
              "\nhtpasswd_encryption = plain\ndelay = 0\n"
              "[rights]\ntype = owner_only\n"
              "[storage]\nfilesystem_folder = " +
              (dir / "store").string() + "\n[web]\ntype = none\n[logging]\nlevel = warning\n";
    Write(dir / "config.in", config);
    if (!server->Launch({program, "--config", (dir / "config").string()}, "radicale.log", 0,
                        whyNot))
        return nullptr;
    // Built only after Launch, because the port is not settled until a try has succeeded.
    server->m_origin = std::string(options.tls ? "https" : "http") +
                       "://127.0.0.1:" + std::to_string(server->m_port);
    server->m_calendarPath = "/" + options.user + "/calendar/";
    server->m_otherPath = "/" + options.user + "/";
    server->m_tasksPath = "/" + options.user + "/tasks/";
    return server;
}

std::unique_ptr<Server> StartXandikos(std::string* whyNot) {
    const std::string program = Program("xandikos");
    if (program.empty()) {
        *whyNot = "xandikos is not installed (Debian package xandikos)";
        return nullptr;
    }
    // User, password, CA file and tasks path stay empty here, so AccountFor gives an account
    // without a login and TasksUrl an empty string.
    std::unique_ptr<Server> server(new Server());
    server->m_kind = Kind::Xandikos;
    const fs::path dir = server->m_dir.Path();
    if (dir.empty()) {
        *whyNot = "no temporary directory";
        return nullptr;
    }
    // --defaults makes the user's calendar home, calendar and address book at the first start.
    if (!server->Launch(
            {program, "--defaults", "-d", (dir / "data").string(), "-l", "127.0.0.1", "-p", "PORT"},
            "xandikos.log", 0, whyNot))
        return nullptr;
    server->m_origin = "http://127.0.0.1:" + std::to_string(server->m_port);
    server->m_calendarPath = "/user/calendars/calendar/";
    server->m_otherPath = "/user/calendars/";
    return server;
}

std::unique_ptr<Server> Start(Kind kind, std::string* whyNot) {
    // The default options mean plain HTTP with the standard test user.
    return kind == Kind::Radicale ? StartRadicale({}, whyNot) : StartXandikos(whyNot);
}

SessionBus::SessionBus() {
    const std::string daemon = Program("dbus-daemon");
    if (daemon.empty() || m_dir.Path().empty()) return;
    const fs::path socket = m_dir.Path() / "bus";
    const fs::path config = m_dir.Path() / "bus.conf";
    // No service directories: nothing on this bus can be started by name.
    Write(config, "<busconfig><type>session</type><listen>unix:path=" + socket.string() +
                      "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                      "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                      "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>");
    m_pid =
        Spawn({daemon, "--config-file=" + config.string(), "--nofork"}, m_dir.Path() / "bus.log");
    if (m_pid <= 0) return;
    const auto limit = Clock::now() + kStartLimit;
    while (Clock::now() < limit) {
        // The socket file appears when the daemon begins to listen, so it serves as the sign that
        // the bus is ready. The address is set only then, which is why an empty one means that the
        // start failed.
        if (fs::exists(socket)) {
            m_address = "unix:path=" + socket.string();
            return;
        }
        std::this_thread::sleep_for(kPoll);
    }
    End(m_pid);
}

SessionBus::~SessionBus() {
    End(m_pid);
}

SecretServiceStandIn::SecretServiceStandIn(const SessionBus& bus) {
    if (bus.Address().empty() || m_dir.Path().empty() || access("/usr/bin/python3", X_OK) != 0)
        return;
    const fs::path ready = m_dir.Path() / "ready";
    // The bus address is given to the child alone; a test that wants the code under test to use
    // this bus must set the variable for itself.
    m_pid = Spawn({"/usr/bin/python3", VOG_SECRET_SERVICE_STAND_IN, ready.string(),
                   (m_dir.Path() / "stored").string()},
                  m_dir.Path() / "service.log", {"DBUS_SESSION_BUS_ADDRESS=" + bus.Address()});
    if (m_pid <= 0) return;
    const auto limit = Clock::now() + kStartLimit;
    while (Clock::now() < limit) {
        // The script is handed this path to create as its signal, so no time has to be guessed. If
        // it exits first, the loop below ends early and m_running stays false.
        if (fs::exists(ready)) {
            m_running = true;
            return;
        }
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return;
        }
        std::this_thread::sleep_for(kPoll);
    }
    End(m_pid);
}

SecretServiceStandIn::~SecretServiceStandIn() {
    End(m_pid);
}

std::string SecretServiceStandIn::Stored() const {
    // Read afresh on each call, so the text follows what the service has written by then; it is
    // empty before the first write.
    std::ifstream in(m_dir.Path() / "stored");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CannedServer::CannedServer(const std::string& scriptJson) {
    if (m_dir.Path().empty() || access("/usr/bin/python3", X_OK) != 0) return;
    const fs::path portFile = m_dir.Path() / "port";
    Write(m_dir.Path() / "script.json", scriptJson);
    m_pid = Spawn({"/usr/bin/python3", VOG_CANNED_SERVER, portFile.string(),
                   (m_dir.Path() / "script.json").string(), (m_dir.Path() / "requests").string()},
                  m_dir.Path() / "server.log");
    if (m_pid <= 0) return;
    const auto limit = Clock::now() + kStartLimit;
    while (Clock::now() < limit) {
        std::ifstream in(portFile);
        int port = 0;
        // The script reports its port through this file. A file that is missing or still empty
        // fails the extraction, so the loop simply polls again.
        if (in >> port && port > 0) {
            m_origin = "http://127.0.0.1:" + std::to_string(port);
            return;
        }
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return;
        }
        std::this_thread::sleep_for(kPoll);
    }
    End(m_pid);
}

CannedServer::~CannedServer() {
    End(m_pid);
}

std::vector<std::string> CannedServer::Requests() const {
    std::ifstream in(m_dir.Path() / "requests");
    std::vector<std::string> lines;
    // One entry per line, read anew each time; with no log yet the list is empty.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace caldavtest
