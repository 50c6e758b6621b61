// Sync through real servers (Radicale with a login and TLS, and xandikos), with vog-ical and the
// program as a user runs them: two data directories (two machines) that show the same start-up
// lists on days across a year, a wrong password and an unknown CA, the server stopped mid-sync and
// the sync killed mid-sync, each then finished by a sync with every event once on both sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "events/event_record.h"
#include "platform/caldav/caldav.h"
#include "recurring/tickler_record.h"
#include "recurring/weekly_record.h"
#include "tests/caldav_net/servers.h"
#include "tests/scenario/event_files.h"
#include "tests/scenario/program_run.h"
#include "tests/scenario/recurring_files.h"

namespace {

namespace fs = std::filesystem;
using scenario::MakeEvent;

struct Ran {
    int code = -1;
    std::string out;
};

// A data directory and the settings beside it (VOG_HOME holds both), with no Secret Service to
// reach: the password goes into caldav.secret.
class Machine {
  public:
    explicit Machine(const std::string& name) : home(scenario::FreshDirectory(name)) {
        fs::create_directories(home / "runtime");
    }
    ~Machine() { fs::remove_all(home); }
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    Ran Run(const std::string& program, const std::string& args, const std::string& env = {},
            const std::string& input = {}) const {
        const fs::path out = home / "run-out.txt";
        const fs::path in = home / "run-in.txt";
        std::ofstream(in) << input;
        const std::string command = "env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR='" +
                                    (home / "runtime").string() + "' TZ=Europe/Berlin VOG_HOME='" +
                                    home.string() + "' " + env + " '" + program + "' " + args +
                                    " <'" + in.string() + "' >'" + out.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        Ran r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, scenario::ReadText(out)};
        fs::remove(out);
        return r;
    }
    // On the first day the start-up lists are looked at: a Weekly+ event comes down with its next
    // date on or after the sync's day.
    Ran Ical(const std::string& args, const std::string& input = {}) const {
        return Run(VOG_ICAL, args, "VOG_CLOCK='2026-01-01 08:00'", input);
    }
    Ran SetUp(const caldavtest::Server& server, const std::string& password) const {
        std::string args = "sync --setup '" + server.CalendarUrl() + "'";
        if (!server.User().empty()) args += " --user '" + server.User() + "' --password-stdin";
        if (!server.CaFile().empty()) args += " --ca '" + server.CaFile() + "'";
        return Ical(args, password + "\n");
    }

    // The start-up as the program shows it on `day`: every list it opens, line by line, and every
    // message, sorted (records in another order in another directory list the same).
    std::vector<std::string> StartUpLists(const std::string& day) const {
        const fs::path script = home / "lists.txt";
        std::ofstream out(script);
        for (int i = 0; i < 4; ++i) out << "show\npress 1\n";
        out.close();
        const Ran r = Run(VOG_PROGRAM, "",
                          "VOG_BACKEND=headless VOG_CLOCK='" + day + " 09:00' VOG_SCRIPT='" +
                              script.string() + "'");
        std::vector<std::string> lines;
        std::istringstream in(r.out);
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with("    [")) {
                lines.push_back("line " + line.substr(line.find("] ") + 2));
            } else if (line.starts_with("open ") || line.starts_with("msgbox ")) {
                lines.push_back(line);
            }
        }
        std::ranges::sort(lines);
        return lines;
    }

    // Every record in use as its text, sorted.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const EventRecord& e : scenario::ReadEventFile(home / "vog.d8a")) {
            if (e.inUse == 1 && e.recordNumber > 0) out.emplace_back(e.Notice());
        }
        const std::string weekly = scenario::ReadText(home / "vog.wee");
        for (std::size_t at = 0; at + recurring::kWeeklyRecordSize <= weekly.size();
             at += recurring::kWeeklyRecordSize) {
            std::vector<std::uint8_t> b(
                weekly.begin() + static_cast<std::ptrdiff_t>(at),
                weekly.begin() + static_cast<std::ptrdiff_t>(at + recurring::kWeeklyRecordSize));
            const WeeklyRecord w = recurring::DecodeWeekly(
                std::span<const std::uint8_t, recurring::kWeeklyRecordSize>(b.data(), b.size()));
            if (w.inUse == 1) out.emplace_back(w.Notice());
        }
        const std::string ticklers = scenario::ReadText(home / "vog.tic");
        for (std::size_t at = 0; at + recurring::kTicklerRecordSize <= ticklers.size();
             at += recurring::kTicklerRecordSize) {
            std::vector<std::uint8_t> b(
                ticklers.begin() + static_cast<std::ptrdiff_t>(at),
                ticklers.begin() + static_cast<std::ptrdiff_t>(at + recurring::kTicklerRecordSize));
            out.emplace_back(recurring::DecodeTickler(
                                 std::span<const std::uint8_t, recurring::kTicklerRecordSize>(
                                     b.data(), b.size()))
                                 .Text());
        }
        std::ranges::sort(out);
        return out;
    }

    fs::path home;
};

// The summaries of every member of the server's calendar, sorted.
std::vector<std::string> ServerTexts(const caldavtest::Server& server) {
    std::string whyNot;
    const auto session = platform::caldav::Open(server.AccountFor(server.CalendarUrl()), &whyNot);
    std::vector<platform::caldav::Resource> members;
    std::vector<std::string> hrefs;
    if (!session || !session->List(members).Ok()) return {"cannot list: " + whyNot};
    hrefs.reserve(members.size());
    for (const auto& m : members) hrefs.push_back(m.href);
    std::vector<platform::caldav::Resource> bodies;
    if (!hrefs.empty() && !session->Fetch(hrefs, bodies).Ok()) return {"cannot fetch"};
    std::vector<std::string> out;
    for (const auto& m : bodies) {
        const std::size_t at = m.body.find("SUMMARY:");
        std::string text = at == std::string::npos
                               ? "?"
                               : m.body.substr(at + 8, m.body.find_first_of("\r\n", at) - at - 8);
        for (std::size_t c = text.find('\\'); c != std::string::npos; c = text.find('\\', c + 1))
            text.erase(c, 1);
        out.push_back(text);
    }
    std::ranges::sort(out);
    return out;
}

TicklerRecord Tickler(const char* text, int weekday) {
    TicklerRecord t;
    t.SetText(text);
    t.weekday = static_cast<std::int16_t>(weekday);
    return t;
}

WeeklyRecord FirstTuesday(const char* notice) {
    WeeklyRecord w;
    w.SetNotice(notice);
    w.date = CalDate{2026, 6, 1};
    w.kind = recurring::kStationaryKind;
    w.weekday = 2;
    w.location = 1;
    w.inUse = 1;
    return w;
}

std::unique_ptr<caldavtest::Server> StartServer(caldavtest::Kind kind, std::string* whyNot) {
    return kind == caldavtest::Kind::Radicale ? caldavtest::StartRadicale({.tls = true}, whyNot)
                                              : caldavtest::StartXandikos(whyNot);
}

struct Setting {
    caldavtest::Kind kind;
    bool byEtags;  // the client ignores the sync-collection report
};

class Servers : public ::testing::TestWithParam<Setting> {
  protected:
    void SetUp() override {
        std::string whyNot;
        server = StartServer(GetParam().kind, &whyNot);
        if (!server) GTEST_SKIP() << whyNot;
    }
    // Set up as a user does, with the switch when the case asks for it.
    Ran SetUpOn(const Machine& m) const {
        Ran r = m.SetUp(*server, server->Password());
        if (GetParam().byEtags)
            std::ofstream(m.home / "vog.ini", std::ios::app) << "IgnoreSyncToken=1\n";
        return r;
    }
    std::unique_ptr<caldavtest::Server> server;
};

TEST_P(Servers, TwoMachinesShowTheSameStartUpListsOnDaysAcrossAYear) {
    Machine a("vog-e2e-a");
    Machine b("vog-e2e-b");
    scenario::WriteEventFile(
        a.home / "vog.d8a",
        {MakeEvent("Dentist", 3, 5, 2026, 3, 6, 5), MakeEvent("Anna's birthday", 7, 14, 0, 7, 2, 3),
         MakeEvent("Rent", 0, 1, 0, 2, 1, 4), MakeEvent("All December", 12, 0, 0, 0, 8, 1)});
    scenario::WriteWeeklyFile(a.home / "vog.wee", {FirstTuesday("Team meeting")});
    scenario::WriteTicklerFile(a.home / "vog.tic", {Tickler("Bins out", 3)});
    scenario::WriteEventFile(b.home / "vog.d8a", {MakeEvent("Only on b", 9, 9, 2026, 5, 3, 2)});
    for (const Machine* m : {&a, &b}) {
        const Ran set = SetUpOn(*m);
        ASSERT_EQ(set.code, 0) << set.out;
        if (!server->Password().empty()) {
            EXPECT_EQ(scenario::ReadText(m->home / "vog.ini").find(server->Password()),
                      std::string::npos);
        }
    }
    for (const Machine* m : {&a, &b, &a}) {
        const Ran r = m->Ical("sync");
        ASSERT_EQ(r.code, 0) << r.out;
    }
    EXPECT_EQ(a.Texts(), b.Texts());
    EXPECT_EQ(ServerTexts(*server), a.Texts());
    for (const char* day : {"2026-01-06", "2026-03-04", "2026-07-14", "2026-09-07", "2026-12-01"}) {
        SCOPED_TRACE(day);
        const std::vector<std::string> listsA = a.StartUpLists(day);
        EXPECT_EQ(listsA, b.StartUpLists(day));
        EXPECT_GT(std::ranges::count_if(
                      listsA, [](const std::string& l) { return l.starts_with("line "); }),
                  0);
    }
    // An edit on a made in the program's absence reaches b at b's next start.
    std::vector<EventRecord> events = scenario::ReadEventFile(a.home / "vog.d8a");
    events[1].SetNotice("Dentist moved");
    events.erase(events.begin());
    scenario::WriteEventFile(a.home / "vog.d8a", events);
    ASSERT_EQ(a.Ical("sync").code, 0);
    const std::vector<std::string> lists = b.StartUpLists("2026-03-04");
    EXPECT_NE(std::ranges::find_if(lists,
                                   [](const std::string& l) {
                                       return l.find("Dentist moved") != std::string::npos;
                                   }),
              lists.end());
    // The same event edited on both: b's start takes the server's version, keeps its own beside
    // it, and says so.
    const auto edit = [](const Machine& m, const std::string& text) {
        std::vector<EventRecord> all = scenario::ReadEventFile(m.home / "vog.d8a");
        for (EventRecord& e : all) {
            if (e.Notice() == "Rent") e.SetNotice(text);
        }
        all.erase(all.begin());
        scenario::WriteEventFile(m.home / "vog.d8a", all);
    };
    edit(a, "Rent to Anna");
    ASSERT_EQ(a.Ical("sync").code, 0);
    edit(b, "Rent to Bob");
    const std::vector<std::string> april = b.StartUpLists("2026-04-01");
    const auto has = [&](const std::string& text) {
        return std::ranges::any_of(
            april, [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("changed here and on the server"));
    EXPECT_TRUE(has("Rent to Anna"));
    EXPECT_TRUE(has("Rent to Bob (conflict)"));
}

TEST_P(Servers, AServerStoppedMidSyncAndASyncKilledMidSyncAreFinishedByTheNext) {
    Machine a("vog-e2e-a");
    Machine b("vog-e2e-b");
    constexpr int kMany = 120;
    std::vector<EventRecord> many;
    many.reserve(kMany);
    for (int i = 0; i < kMany; ++i)
        many.push_back(
            MakeEvent(("Event " + std::to_string(i)).c_str(), i % 12 + 1, i % 28 + 1, 2026));
    scenario::WriteEventFile(a.home / "vog.d8a", many);
    ASSERT_EQ(SetUpOn(a).code, 0);
    ASSERT_EQ(SetUpOn(b).code, 0);
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        server->Stop();
    });
    const Ran cut = a.Ical("sync");
    stopper.join();
    std::string whyNot;
    ASSERT_TRUE(server->Restart(&whyNot)) << whyNot;
    // A xandikos killed while writing leaves the locks of its store behind and refuses to write
    // what they hold (HTTP 500) until they are removed, as whoever runs the server would.
    std::vector<fs::path> locks;
    for (const auto& entry : fs::recursive_directory_iterator(server->DataDir())) {
        if (entry.path().extension() == ".lock") locks.push_back(entry.path());
    }
    for (const fs::path& lock : locks) fs::remove(lock);
    const Ran done = a.Ical("sync");
    ASSERT_EQ(done.code, 0) << cut.out << done.out;
    // Killed at calls of the file layer spread over a sync with work both ways.
    int kills = 0;
    for (const int n : {2, 5, 8, 12, 16, 20, 25}) {
        SCOPED_TRACE("kill:" + std::to_string(n));
        std::vector<EventRecord> events = scenario::ReadEventFile(a.home / "vog.d8a");
        events.erase(events.begin());
        events.push_back(MakeEvent(("Added " + std::to_string(n)).c_str(), 5, 5, 2026));
        events[static_cast<std::size_t>(n)].SetNotice(("Edited " + std::to_string(n)).c_str());
        scenario::WriteEventFile(a.home / "vog.d8a", events);
        const Ran killed =
            a.Run(VOG_ICAL_FAULTS, "sync",
                  "VOG_CLOCK='2026-01-01 08:00' VOG_FAULT=kill:" + std::to_string(n));
        // A sync with less to do than n calls of the file layer ends before.
        if (killed.out.find("vog-fault: call") != std::string::npos) ++kills;
        const Ran finished = a.Ical("sync");
        ASSERT_EQ(finished.code, 0) << finished.out;
    }
    EXPECT_GE(kills, 4);
    ASSERT_EQ(b.Ical("sync").code, 0);
    const std::vector<std::string> texts = a.Texts();
    EXPECT_EQ(texts.size(), 127u);
    EXPECT_EQ(std::ranges::adjacent_find(texts), texts.end());
    EXPECT_EQ(b.Texts(), texts);
    EXPECT_EQ(ServerTexts(*server), texts);
}

INSTANTIATE_TEST_SUITE_P(Each, Servers,
                         ::testing::Values(Setting{caldavtest::Kind::Radicale, false},
                                           Setting{caldavtest::Kind::Xandikos, false},
                                           Setting{caldavtest::Kind::Radicale, true}),
                         [](const auto& param) {
                             return std::string(param.param.kind == caldavtest::Kind::Radicale
                                                    ? "Radicale"
                                                    : "Xandikos") +
                                    (param.param.byEtags ? "ByEtags" : "");
                         });

TEST(RadicaleLogin, AWrongPasswordAndAnUnknownCaAreRefusedAndNothingIsKept) {
    std::string whyNot;
    const auto server = caldavtest::StartRadicale({.tls = true}, &whyNot);
    if (!server) GTEST_SKIP() << whyNot;
    Machine a("vog-e2e-login");
    scenario::WriteEventFile(a.home / "vog.d8a", {MakeEvent("Dentist", 3, 5, 2026)});
    Ran r = a.SetUp(*server, "wrong password");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("refused the login"), std::string::npos) << r.out;
    r = a.Ical("sync --setup '" + server->CalendarUrl() + "' --user '" + server->User() +
                   "' --password-stdin",
               server->Password() + "\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("certificate"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(a.home / "vog.ini") &&
                 scenario::ReadText(a.home / "vog.ini").find("CalDAV") != std::string::npos);
    EXPECT_FALSE(fs::exists(a.home / "caldav.secret"));
    ASSERT_EQ(a.SetUp(*server, server->Password()).code, 0);
    EXPECT_EQ(fs::status(a.home / "caldav.secret").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(scenario::ReadText(a.home / "vog.ini").find(server->Password()), std::string::npos);
    // The password kept is no longer the server's: the sync says so, and the program tells it
    // once per run (its start-up and a sync 15 minutes later), never at exit.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("XDG_RUNTIME_DIR", (a.home / "runtime").c_str(), 1);
    platform::caldav::SecretPlace place{};
    ASSERT_TRUE(platform::caldav::StorePassword(a.home.string() + "/", server->CalendarUrl(),
                                                server->User(), "changed since", &place)
                    .Ok());
    r = a.Ical("sync");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("refused the login"), std::string::npos) << r.out;
    // The start-up's message, "no events today", "no ticklers", a quarter of an hour, Exit.
    std::ofstream(a.home / "later.txt")
        << "press 1\npress 1\npress 1\nwait 900\nwait 30\nmenu 99\n";
    r = a.Run(VOG_PROGRAM, "",
              "VOG_BACKEND=headless VOG_CLOCK='2026-01-05 09:00' VOG_SCRIPT='" +
                  (a.home / "later.txt").string() + "'");
    std::size_t told = 0;
    for (std::size_t at = r.out.find("refused the login"); at != std::string::npos;
         at = r.out.find("refused the login", at + 1))
        ++told;
    EXPECT_EQ(told, 1u) << r.out;
    std::size_t runs = 0;
    for (std::size_t at = r.out.find("\nrun \""); at != std::string::npos;
         at = r.out.find("\nrun \"", at + 1))
        ++runs;
    EXPECT_EQ(runs, 3u) << r.out;  // at start-up, 15 minutes later, at exit
}

}  // namespace
