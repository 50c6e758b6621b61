// CalDAV servers for tests, each started on a free loopback port with a data directory of its own
// and stopped when its object ends:
//
//   Radicale (Debian `radicale`): htpasswd login (plain passwords), optionally HTTPS with a server
//     certificate from a CA the fixture makes with the openssl command; a calendar of events and
//     tasks, a calendar of tasks only, and the user's principal (a collection but no calendar).
//   xandikos (Debian `xandikos`): no login, no TLS; its default calendar and calendar home.
//
// Use (link the library `caldav_test_servers`, include "tests/caldav_net/servers.h"):
//
//   std::string whyNot;
//   auto server = caldavtest::StartRadicale({.tls = true}, &whyNot);
//   if (!server) GTEST_SKIP() << whyNot;  // only when the package is missing or cannot start
//   platform::caldav::Account account = server->AccountFor(server->CalendarUrl());
//   ... account.caFile is set for TLS; server->Stop() kills the server (the offline case) and
//   server->Restart(&whyNot) starts it again on the same port and data.
//
// Servers start in about a second; many may run at once (each picks its own port), and each dies
// with the test process however it ends. Beside them: CannedServer (an HTTP server answering from
// a script, for answers the real servers never give), SessionBus (a private session bus with no
// services) and SecretServiceStandIn (a Secret Service on such a bus). Each test binary that
// opens sessions needs the module beside it: vog_caldav_program(TARGET) in its CMakeLists.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/caldav/caldav.h"

namespace caldavtest {

namespace fs = std::filesystem;

// A fresh directory under the system's temporary directory, removed with everything in it.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& Path() const { return m_path; }

  private:
    fs::path m_path;
};

enum class Kind { Radicale, Xandikos };

struct RadicaleOptions {
    bool tls = false;
    std::string user = "alice";
    std::string password = "correct horse";
};

class Server {
  public:
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    Kind kind() const { return m_kind; }
    const char* Name() const { return m_kind == Kind::Radicale ? "Radicale" : "xandikos"; }
    // "http[s]://127.0.0.1:PORT"
    const std::string& Origin() const { return m_origin; }
    int Port() const { return m_port; }
    // A calendar collection that holds events (and tasks), URL ending in '/'.
    std::string CalendarUrl() const { return m_origin + m_calendarPath; }
    const std::string& CalendarPath() const { return m_calendarPath; }
    // A collection that is no calendar.
    std::string OtherUrl() const { return m_origin + m_otherPath; }
    // A calendar of tasks only (Radicale); empty for xandikos.
    std::string TasksUrl() const { return m_tasksPath.empty() ? "" : m_origin + m_tasksPath; }
    const std::string& User() const { return m_user; }
    const std::string& Password() const { return m_password; }
    // The CA's certificate (PEM) when the server speaks TLS, else empty.
    const std::string& CaFile() const { return m_caFile; }
    // An account on `url` with this server's login and CA and a short timeout.
    platform::caldav::Account AccountFor(const std::string& url) const;
    // The server's data directory.
    const fs::path& DataDir() const { return m_dir.Path(); }
    // Ends the server now, killed as by a crash (later requests find nobody listening).
    void Stop();
    // Starts it again on the same port and data (stopping it first if it runs); false with the
    // reason when it will not answer (another process took the port meanwhile).
    bool Restart(std::string* whyNot);

  private:
    friend std::unique_ptr<Server> StartRadicale(const RadicaleOptions&, std::string*);
    friend std::unique_ptr<Server> StartXandikos(std::string*);
    Server() = default;
    // Starts `argv` (with PORT in it replaced) until it answers on its port; false with the
    // reason when it will not.
    // `port` 0: a free one.
    bool Launch(const std::vector<std::string>& argv, const std::string& logName, int port,
                std::string* whyNot);

    Kind m_kind = Kind::Radicale;
    TempDir m_dir;
    pid_t m_pid = -1;
    int m_port = 0;
    std::string m_origin;
    std::string m_calendarPath;
    std::string m_otherPath;
    std::string m_tasksPath;
    std::string m_user;
    std::string m_password;
    std::string m_caFile;
    std::vector<std::string> m_argv;
    std::string m_logName;
};

// The server, or null with the reason in `whyNot` (its package missing, or it not answering).
std::unique_ptr<Server> StartRadicale(const RadicaleOptions& options, std::string* whyNot);
std::unique_ptr<Server> StartXandikos(std::string* whyNot);
std::unique_ptr<Server> Start(Kind kind, std::string* whyNot);

// A free TCP port on 127.0.0.1 (free when asked: a server may still lose it to another).
int FreePort();

// Runs `argv` to its end, output to `log`; true when it exits with 0.
bool Run(const std::vector<std::string>& argv, const fs::path& log);

// A private session bus with no services on it (dbus-daemon), ended with the object; `Address()`
// is empty when it could not be started.
class SessionBus {
  public:
    SessionBus();
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;
    const std::string& Address() const { return m_address; }

  private:
    TempDir m_dir;
    pid_t m_pid = -1;
    std::string m_address;
};

// An HTTP server answering from a script of canned answers (canned_server.py: a JSON list of
// rules, see there), for answers real servers do not give; `Origin()` empty when it could not
// start. `Requests()` is its log, one JSON object per request, in order.
class CannedServer {
  public:
    explicit CannedServer(const std::string& scriptJson);
    ~CannedServer();
    CannedServer(const CannedServer&) = delete;
    CannedServer& operator=(const CannedServer&) = delete;
    const std::string& Origin() const { return m_origin; }
    std::vector<std::string> Requests() const;

  private:
    TempDir m_dir;
    pid_t m_pid = -1;
    std::string m_origin;
};

// The Secret Service stand-in (secret_service.py, Debian's python3-dbus and python3-gi) on
// `bus`, its name owned once the object is made; `Running()` false when it could not start.
// `Stored()` lists the items it holds (label and attributes, never the secret).
class SecretServiceStandIn {
  public:
    explicit SecretServiceStandIn(const SessionBus& bus);
    ~SecretServiceStandIn();
    SecretServiceStandIn(const SecretServiceStandIn&) = delete;
    SecretServiceStandIn& operator=(const SecretServiceStandIn&) = delete;
    bool Running() const { return m_running; }
    std::string Stored() const;

  private:
    TempDir m_dir;
    pid_t m_pid = -1;
    bool m_running = false;
};

}  // namespace caldavtest
