// The sync engine against a collection in memory: two data directories (two machines) and other
// clients writing to the collection directly.
#include "tools/ical/caldav_sync.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/year_table.h"
#include "platform/platform.h"
#include "records/data_paths.h"
#include "records/uid_map.h"
#include "tests/caldav_sync/fake_server.h"
#include "tests/faults/fault_injector.h"
#include "tests/scenario/event_files.h"
#include "tests/scenario/program_run.h"
#include "tests/scenario/recurring_files.h"

namespace {

namespace fs = std::filesystem;
using caldav_test::EventText;
using caldav_test::FakeServer;
using scenario::MakeEvent;

// The path part, /cal/, is also where the in-memory collection keeps its members, and its five
// characters are counted on where a UID is cut out of an href.
constexpr char kUrl[] = "https://calendar.example/cal/";
// Passed to the engine as today's date, so the results do not depend on the day the tests run.
constexpr CalDate kToday{2026, 1, 1};

TicklerRecord Tickler(const char* text, int weekday) {
    TicklerRecord t;
    t.SetText(text);
    t.weekday = static_cast<std::int16_t>(weekday);
    return t;
}

WeeklyRecord Weekly(const char* notice) {
    WeeklyRecord w;
    w.SetNotice(notice);
    // The fields go year, day, month, so 6, 1 is 6 January. The weekday below agrees with it,
    // counting Tuesday as 2.
    w.date = CalDate{2026, 6, 1};  // Tuesday 6 January
    w.kind = recurring::kStationaryKind;
    w.weekday = 2;
    w.location = 1;
    w.inUse = 1;
    return w;
}

// Cuts a file into records of a fixed size and decodes them one by one. It skips no header, and
// bytes at the end that do not fill a record are ignored: with size 10, a file of 25 bytes gives
// two records. An empty file gives an empty list.
template <typename Record, typename Decode>
std::vector<Record> ReadRecords(const fs::path& file, std::size_t size, Decode decode) {
    const std::string bytes = scenario::ReadText(file);
    std::vector<Record> out;
    for (std::size_t at = 0; at + size <= bytes.size(); at += size) {
        std::vector<std::uint8_t> b(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                    bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
        out.push_back(decode(b));
    }
    return out;
}

// A machine: a data directory of its own.
class Machine {
  public:
    explicit Machine(const std::string& name) : home(scenario::FreshDirectory(name)) {}
    // The object owns its directory and deletes it here. That is why copying is ruled out below:
    // the end of one copy would take the files away from the other.
    ~Machine() { fs::remove_all(home); }
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // The data paths are shared by the whole process, and two machines live in one test, so they
    // must be pointed at this directory before the engine runs. Sync does this on each call.
    void Use() const { BuildDataPaths(home.string() + "/"); }

    // Runs one sync of this directory over a new session, so nothing held in a session carries
    // over from one sync to the next. What does carry over is in the files and on the server.
    ical::SyncResult Sync(FakeServer& server, std::string* report = nullptr) const {
        Use();
        // As vog-ical runs it: work files of its own, so a killed run's leftovers block nothing.
        records::UseUniqueWorkFiles();
        std::ostringstream lines;
        const auto session = server.Connect();
        ical::SyncResult r = ical::SyncCalendar(*session, kUrl, kToday, lines);
        // The report is replaced, not appended to, so a test can expect an empty string after a
        // sync that had nothing to tell.
        if (report) *report = lines.str();
        records::ResetDataPaths();
        return r;
    }

    // Every record in use, as "kind: text", sorted.
    std::vector<std::string> Records() const {
        // Reads the files themselves rather than asking the engine, so the result is what a later
        // run of the program would find on disk.
        std::vector<std::string> out;
        for (const EventRecord& e : scenario::ReadEventFile(home / "vog.d8a")) {
            // ReadEventFile returns the header and cleared records as well, so a record has to
            // pass both tests to be listed.
            if (e.inUse == 1 && e.recordNumber > 0)
                out.push_back("event: " + std::string(e.Notice()));
        }
        for (const WeeklyRecord& w : ReadRecords<WeeklyRecord>(
                 home / "vog.wee", recurring::kWeeklyRecordSize, [](const auto& b) {
                     // The decoder takes a span whose length is part of its type, while the
                     // vector's length is known at run time, so the span is built explicitly. The
                     // two must be equal, which holds because ReadRecords hands over exactly the
                     // size it was given.
                     return recurring::DecodeWeekly(
                         std::span<const std::uint8_t, recurring::kWeeklyRecordSize>(b.data(),
                                                                                     b.size()));
                 })) {
            if (w.inUse == 1) out.push_back("weekly: " + std::string(w.Notice()));
        }
        for (const TicklerRecord& t : ReadRecords<TicklerRecord>(
                 home / "vog.tic", recurring::kTicklerRecordSize, [](const auto& b) {
                     return recurring::DecodeTickler(
                         std::span<const std::uint8_t, recurring::kTicklerRecordSize>(b.data(),
                                                                                      b.size()));
                 })) {
            // There is no in-use test for ticklers: a record present in the file is listed. A
            // deleted tickler therefore has to be gone from the file to be missing here.
            out.push_back("tickler: " + std::string(t.Text()));
        }
        // Two machines may hold the same records in a different order, so comparisons are made on
        // sorted lists.
        std::ranges::sort(out);
        return out;
    }

    // The event file's records, header included, to change one and write them back.
    std::vector<EventRecord> Events() const { return scenario::ReadEventFile(home / "vog.d8a"); }
    // Takes a list as Events returns it, header first, and drops that first entry because
    // WriteEventFile is given the events without one. The list must not be empty, since its first
    // element is erased unasked. It is passed by value, so the caller's copy keeps its header.
    void WriteEvents(std::vector<EventRecord> all) const {
        all.erase(all.begin());
        scenario::WriteEventFile(home / "vog.d8a", all);
        // As the program's edit leaves it: the map out of step with the file.
    }

    // The files as they are now, to put back (what a kill before the writes leaves).
    std::vector<std::pair<fs::path, std::string>> Snapshot(bool mapOnly = false) const {
        std::vector<std::pair<fs::path, std::string>> out;
        for (const char* name : {"vog.d8a", "vog.wee", "vog.tic", "vog.uid"}) {
            // With mapOnly the snapshot holds vog.uid alone, so restoring it leaves the three
            // record files as the sync wrote them and puts back just the map.
            if (mapOnly && std::string(name) != "vog.uid") continue;
            const fs::path p = home / name;
            // A file that does not exist is noted as the single byte 1, which keeps it apart from
            // an empty file. Restore deletes the file when it meets this mark.
            out.emplace_back(p, fs::exists(p) ? scenario::ReadText(p) : std::string("\x01"));
        }
        return out;
    }
    static void Restore(const std::vector<std::pair<fs::path, std::string>>& snapshot) {
        for (const auto& [path, text] : snapshot) {
            if (text == "\x01") {
                fs::remove(path);
            } else {
                // Binary mode keeps the record bytes unaltered, and truncation removes the tail of
                // a file that grew since the snapshot.
                std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
            }
        }
    }

    fs::path home;
};

// The summaries of the server's members, sorted.
std::vector<std::string> Summaries(const FakeServer& server) {
    std::vector<std::string> out;
    for (const auto& [href, m] : server.Members()) {
        // Takes the text from after "SUMMARY:", eight characters, up to the carriage return. In
        // "SUMMARY:Lunch\r\n" the return is at 13, and 13 - 0 - 8 = 5 characters give "Lunch". A
        // summary folded over several lines would be cut at the first, so the notices here are
        // kept short. A body with no summary gives "?".
        const std::size_t at = m.body.find("SUMMARY:");
        std::string text =
            at == std::string::npos ? "?" : m.body.substr(at + 8, m.body.find('\r', at) - at - 8);
        // iCalendar text writes a comma as a backslash and a comma. Only this escape is undone, so
        // a notice with a semicolon or a backslash would not compare equal to its record.
        for (std::size_t c = text.find("\\,"); c != std::string::npos; c = text.find("\\,"))
            text.erase(c, 1);
        out.push_back(text);
    }
    std::ranges::sort(out);
    return out;
}

// Records as "kind: text" to the summaries a server shows for them.
std::vector<std::string> Texts(const std::vector<std::string>& records) {
    std::vector<std::string> out;
    out.reserve(records.size());
    // The first ": " ends the kind, so a notice with a colon of its own stays whole: "event:
    // Lunch" has it at 5 and is cut from 7.
    for (const std::string& r : records) out.push_back(r.substr(r.find(": ") + 2));
    // Sorted again because dropping the kind changes the order: "event: Rent" comes before
    // "tickler: Bins out", but "Bins out" comes before "Rent".
    std::ranges::sort(out);
    return out;
}

// The parameter says whether the server offers the sync-collection report, so each test runs once
// with it and once with the engine comparing etags from a listing.
class Sync : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        platform::StartForTests();
        BuildYearTable();
        server.offersSyncCollection = GetParam();
    }
    void TearDown() override { platform::ResetForTests(); }

    // A machine whose files hold an event of each kind of date, a Weekly+ event and a tickler.
    static void Fill(const Machine& m) {
        // Month, day and year come first: Dentist has a full date, the birthday has year 0 and
        // Rent has neither month nor year. Tests that edit the file count on this order: with the
        // header at index 0, they are events 1, 2 and 3.
        scenario::WriteEventFile(
            m.home / "vog.d8a",
            {MakeEvent("Dentist", 3, 5, 2026, 3, 6, 5),
             MakeEvent("Anna's birthday", 7, 14, 0, 7, 2, 3), MakeEvent("Rent", 0, 1, 0, 2, 1, 4)});
        scenario::WriteWeeklyFile(m.home / "vog.wee", {Weekly("Team meeting")});
        scenario::WriteTicklerFile(m.home / "vog.tic", {Tickler("Bins out", 3)});
    }

    FakeServer server;
};

TEST_P(Sync, AFirstSyncSendsEveryRecordAndTheNextOneIsOneRequestThatChangesNothing) {
    Machine a("vog-sync-a");
    Fill(a);
    const ical::SyncResult first = a.Sync(server);
    ASSERT_TRUE(first.ok) << first.error;
    // Three events, one weekly record and one tickler.
    EXPECT_EQ(first.sent, 5);
    EXPECT_EQ(Summaries(server), Texts(a.Records()));
    // Each member is its UID's resource.
    for (const auto& [href, m] : server.Members()) {
        // Removes "/cal/" in front, five characters, and ".ics" behind, four: "/cal/abc.ics" has
        // 12 characters, and 12 - 9 = 3 leaves "abc".
        const std::string uid = href.substr(5, href.size() - 9);
        EXPECT_NE(m.body.find("UID:" + uid), std::string::npos) << href;
    }
    // The first one after keeps the token the server gave after the sync's own writes.
    ASSERT_TRUE(a.Sync(server).ok);
    // Read before the idle sync, so the last check can show that a sync with nothing to do leaves
    // the map the same byte for byte.
    const std::string map = scenario::ReadText(a.home / "vog.uid");
    const ical::SyncResult idle = a.Sync(server);
    ASSERT_TRUE(idle.ok) << idle.error;
    EXPECT_EQ(idle.requests, 1);
    // None of these counts goes below zero, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(idle.sent + idle.received + idle.removedHere + idle.removedThere, 0);
    EXPECT_FALSE(idle.recordsChanged);
    EXPECT_EQ(scenario::ReadText(a.home / "vog.uid"), map);
}

TEST_P(Sync, TwoMachinesConvergeThroughEditsAndDeletesOnEachSide) {
    Machine a("vog-sync-a");
    Machine b("vog-sync-b");
    Fill(a);
    scenario::WriteEventFile(b.home / "vog.d8a", {MakeEvent("Only on b", 9, 9, 2026)});
    ASSERT_TRUE(a.Sync(server).ok);
    ASSERT_TRUE(b.Sync(server).ok);
    // A third sync is needed: the first sent a's five records before b's event was on the server.
    // The second brought them to b and sent its event, which a picks up here, making six on both
    // sides.
    ASSERT_TRUE(a.Sync(server).ok);
    EXPECT_EQ(a.Records(), b.Records());
    EXPECT_EQ(a.Records().size(), 6u);
    EXPECT_EQ(Summaries(server), Texts(a.Records()));

    // An edit and a delete on a; b follows.
    std::vector<EventRecord> events = a.Events();
    // Index 0 is the header, so 1 is the dentist and 3 is the rent, which is cleared below.
    events[1].SetNotice("Dentist at nine");
    events[3] = {};
    ClearEvent(events[3]);
    a.WriteEvents(events);
    const ical::SyncResult sentA = a.Sync(server);
    ASSERT_TRUE(sentA.ok) << sentA.error;
    // The counts also show that the four records left alone were not sent again.
    EXPECT_EQ(sentA.sent, 1);
    EXPECT_EQ(sentA.removedThere, 1);
    const ical::SyncResult gotB = b.Sync(server);
    ASSERT_TRUE(gotB.ok) << gotB.error;
    EXPECT_EQ(gotB.received, 1);
    EXPECT_EQ(gotB.removedHere, 1);
    EXPECT_EQ(a.Records(), b.Records());

    // Another client edits one member and deletes another; both machines follow.
    const std::string dentist =
        std::ranges::find_if(server.Members(), [](const auto& m) {
            return m.second.body.find("Dentist at nine") != std::string::npos;
        })->first;
    const std::string body = server.Members().at(dentist).body;
    std::string edited = body;
    // "Dentist at nine" has 15 characters. Changing just the summary keeps the UID in the body, so
    // this is an edit of the same event and not a new one.
    edited.replace(edited.find("Dentist at nine"), 15, "Dentist moved");
    // Members are keyed by their full path, while Store and Drop take the name inside the
    // collection, so the path is cut off: "/cal/x.ics" becomes "x.ics".
    server.Store(dentist.substr(server.Path().size()), edited);
    const std::string bins = std::ranges::find_if(server.Members(), [](const auto& m) {
                                 return m.second.body.find("Bins out") != std::string::npos;
                             })->first;
    server.Drop(bins.substr(server.Path().size()));
    ASSERT_TRUE(a.Sync(server).ok);
    ASSERT_TRUE(b.Sync(server).ok);
    EXPECT_EQ(a.Records(), b.Records());
    const std::vector<std::string> records = a.Records();
    EXPECT_NE(std::ranges::find(records, "event: Dentist moved"), records.end());
    EXPECT_EQ(std::ranges::find(records, "tickler: Bins out"), records.end());
    EXPECT_EQ(Summaries(server), Texts(records));
}

TEST_P(Sync, AConflictKeepsTheServersVersionAndTheLocalOneAsANewEvent) {
    Machine a("vog-sync-a");
    scenario::WriteEventFile(
        a.home / "vog.d8a",
        {MakeEvent("A notice that fills its field to the last char", 5, 5, 2026)});
    ASSERT_TRUE(a.Sync(server).ok);
    const std::string href = server.Members().begin()->first;
    std::string there = server.Members().begin()->second.body;
    // Replaces the summary up to its carriage return and leaves the other lines, the UID among
    // them, as the sync wrote them.
    there.replace(there.find("SUMMARY:"),
                  there.find('\r', there.find("SUMMARY:")) - there.find("SUMMARY:"),
                  "SUMMARY:Changed there");
    server.Store(href.substr(server.Path().size()), there);
    std::vector<EventRecord> events = a.Events();
    // The record now differs from the last synced version here as well as on the server, with no
    // sync between the two changes. That is what makes it a conflict.
    events[1].SetNotice("Changed here, with a notice that fills it");
    a.WriteEvents(events);

    std::string report;
    const ical::SyncResult r = a.Sync(server, &report);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.conflicts, 1);
    EXPECT_NE(report.find("changed here and on the server"), std::string::npos) << report;
    // The local notice has 41 characters, and " (conflict)" adds 11. The notice is cut to 31 so
    // that the mark fits whole, 42 characters in all, instead of the mark being cut off.
    const std::vector<std::string> want{"event: Changed here, with a notice tha (conflict)",
                                        "event: Changed there"};
    EXPECT_EQ(a.Records(), want);
    // The kept version went to the server as a member of its own.
    EXPECT_EQ(Summaries(server), Texts(want));
    // The conflict is settled for good: the copy is known on both sides and is neither sent again
    // nor reported again.
    const ical::SyncResult idle = a.Sync(server);
    EXPECT_EQ(idle.conflicts + idle.sent + idle.received, 0);
}

TEST_P(Sync, AnEditWinsOverADeleteOnTheOtherSide) {
    Machine a("vog-sync-a");
    scenario::WriteEventFile(a.home / "vog.d8a", {MakeEvent("Kept here", 5, 5, 2026),
                                                  MakeEvent("Kept there", 6, 6, 2026)});
    ASSERT_TRUE(a.Sync(server).ok);
    // Gives the href of the member whose body holds the text. The text must be there, as the
    // result of the search is used without a test for the end.
    const auto named = [&](const std::string& text) {
        return std::ranges::find_if(
                   server.Members(),
                   [&](const auto& m) { return m.second.body.find(text) != std::string::npos; })
            ->first;
    };
    // Deleted on the server, edited here.
    const std::string here = named("Kept here");
    server.Drop(here.substr(server.Path().size()));
    // Deleted here, edited on the server.
    const std::string there = named("Kept there");
    std::string body = server.Members().at(there).body;
    body.replace(body.find("Kept there"), 10, "Kept there!");
    server.Store(there.substr(server.Path().size()), body);
    std::vector<EventRecord> events = a.Events();
    events[1].SetNotice("Kept here!");
    ClearEvent(events[2]);
    a.WriteEvents(events);

    const ical::SyncResult r = a.Sync(server);
    ASSERT_TRUE(r.ok) << r.error;
    // Both edits survive: the record deleted on the server is sent there again, and the one
    // cleared here comes back. Neither counts as a conflict, because just one side has a version
    // to keep.
    const std::vector<std::string> want{"event: Kept here!", "event: Kept there!"};
    EXPECT_EQ(a.Records(), want);
    EXPECT_EQ(Summaries(server), Texts(want));
    EXPECT_EQ(r.conflicts, 0);
}

TEST_P(Sync, AComponentTheRecordsCannotHoldStaysOnTheServerAndIsToldOnceUntilItChanges) {
    Machine a("vog-sync-a");
    // An hourly rule is the part the records cannot hold. The party event stored beside it shows
    // that such a member does not stop the others from arriving.
    const std::string todo =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\nBEGIN:VEVENT\r\nUID:hourly\r\n"
        "DTSTART:20260105T100000Z\r\nSUMMARY:Every hour\r\nRRULE:FREQ=HOURLY\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n";
    server.Store("hourly.ics", todo);
    server.Store("party.ics", EventText("party", "Party", "20260320"));
    std::string report;
    ASSERT_TRUE(a.Sync(server, &report).ok);
    EXPECT_NE(report.find("/cal/hourly.ics: left on the server"), std::string::npos) << report;
    EXPECT_EQ(a.Records(), std::vector<std::string>{"event: Party"});
    ASSERT_TRUE(a.Sync(server, &report).ok);
    EXPECT_EQ(report, "");
    // The text is the same as before. Storing it again is the change, and the next report is
    // expected to name the member once more.
    server.Store("hourly.ics", todo + "");
    ASSERT_TRUE(a.Sync(server, &report).ok);
    EXPECT_NE(report.find("hourly.ics"), std::string::npos);
    // The member is still there as its client wrote it, and the engine has added nothing to the
    // collection.
    EXPECT_EQ(server.Members().at("/cal/hourly.ics").body, todo);
    EXPECT_EQ(server.Members().size(), 2u);
}

// A directory synced once, then changed on both sides: an edit, a delete and an addition here, an
// addition and a delete on the server.
void ChangeBothSides(FakeServer& s, const Machine& a) {
    // The callers have filled the directory and stored the party event, so this sync sends five
    // records and receives one. A failed ASSERT leaves just this helper; the calling test goes on.
    ASSERT_TRUE(a.Sync(s).ok);
    std::vector<EventRecord> events = a.Events();
    // After the header come the dentist, the birthday and the rent, so this edits the dentist, and
    // the next line clears the birthday.
    events[1].SetNotice("Dentist at ten");
    ClearEvent(events[2]);
    events.push_back(MakeEvent("New here", 8, 8, 2026));
    a.WriteEvents(events);
    s.Store("lunch.ics", EventText("lunch", "Lunch", "20260402"));
    s.Drop(std::ranges::find_if(s.Members(), [](const auto& m) {
               return m.second.body.find("Rent") != std::string::npos;
           })->first.substr(s.Path().size()));
}

// After a sync cut short and one that finishes: every record once on each side, and a third sync
// finds nothing to do.
void ExpectFinished(FakeServer& s, const Machine& a, const Machine& b) {
    const ical::SyncResult done = a.Sync(s);
    ASSERT_TRUE(done.ok) << done.error;
    // This machine starts with no records, so what it ends up with came from the server alone.
    ASSERT_TRUE(b.Sync(s).ok);
    // Of the five records from Fill, the birthday was deleted here and the rent on the server,
    // which leaves three, one of them renamed. Party, Lunch and the new event make six. A lost
    // change or a doubled record would break the comparison.
    const std::vector<std::string> want{"event: Dentist at ten", "event: Lunch",
                                        "event: New here",       "event: Party",
                                        "tickler: Bins out",     "weekly: Team meeting"};
    EXPECT_EQ(a.Records(), want);
    EXPECT_EQ(b.Records(), want);
    EXPECT_EQ(Summaries(s), Texts(want));
    const ical::SyncResult idle = a.Sync(s);
    EXPECT_EQ(idle.sent + idle.received + idle.conflicts, 0);
}

// A sync cut short anywhere (the server gone after N requests, or the files left as they were
// before the sync or with only the map as it was), then one that finishes.
TEST_P(Sync, ASyncCutShortAnywhereIsFinishedByTheNextWithNothingLostOrDoubled) {
    for (int answers = 0; answers < 8; ++answers) {
        // 0 leaves the files as the cut sync left them, 1 puts back all four and 2 puts back just
        // the map, as if the records had been written but the map had not.
        for (int revert = 0; revert < 3; ++revert) {
            SCOPED_TRACE("answers " + std::to_string(answers) + " revert " +
                         std::to_string(revert));
            // A server of its own for each round, hiding the fixture's, so the parameter has to be
            // applied to it again.
            FakeServer s;
            s.offersSyncCollection = GetParam();
            s.Store("party.ics", EventText("party", "Party", "20260320"));
            Machine a("vog-sync-a");
            Machine b("vog-sync-b");
            Fill(a);
            ChangeBothSides(s, a);
            // Taken after the changes on both sides and before the sync that is cut, so restoring
            // it brings back the unsent edits too.
            const auto before = a.Snapshot(revert == 2);
            s.answersLeft = answers;
            // The result is not looked at: with few answers the sync fails, and with enough of
            // them it may finish. Both must lead to the same end.
            a.Sync(s);
            if (revert > 0) Machine::Restore(before);
            s.answersLeft = -1;
            ExpectFinished(s, a, b);
        }
    }
}

// The process killed at each call of the file layer a sync makes (the server keeps what its
// requests did), then a sync that finishes.
TEST_P(Sync, ASyncKilledAtAnyFileCallIsFinishedByTheNext) {
    const auto prepared = [&](FakeServer& s, const Machine& a) {
        s.offersSyncCollection = GetParam();
        s.Store("party.ics", EventText("party", "Party", "20260320"));
        Fill(a);
        ChangeBothSides(s, a);
    };
    // A trial run without faults counts the file calls, so the loop below covers them even when
    // the engine comes to make more or fewer.
    int calls = 0;
    {
        FakeServer s;
        Machine a("vog-sync-count");
        prepared(s, a);
        vogtest::faults::Arm(vogtest::faults::Action::kNone, 0);
        ASSERT_TRUE(a.Sync(s).ok);
        // Read before the injector is disarmed, while the count still belongs to this sync.
        calls = vogtest::faults::Calls();
        vogtest::faults::Disarm();
    }
    // Guards against a count near zero, with which the loop would pass while testing next to
    // nothing.
    ASSERT_GT(calls, 10);
    for (int n = 1; n <= calls; ++n) {
        SCOPED_TRACE("killed at file call " + std::to_string(n));
        FakeServer s;
        Machine a("vog-sync-a");
        Machine b("vog-sync-b");
        prepared(s, a);
        // After the fork the child changes its own copy of the server, which the parent cannot
        // see. The state therefore goes through a file, and this must be set up before the fork.
        s.PersistIn((b.home / "server.state").string());
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Armed in the child alone, so the parent's later syncs run without faults.
            vogtest::faults::Arm(vogtest::faults::Action::kKill, n);
            a.Sync(s);
            // Reached when the kill did not happen. Leaving with _exit skips the destructors,
            // which would delete the directories the parent still needs, and keeps the child from
            // running the remaining tests. The status 0 then fails the check in the parent.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Accepts death by a signal or exit status 137, which is 128 + 9, the usual way to report
        // SIGKILL. Anything else means that the n-th call was not reached or the child ended in
        // another way.
        ASSERT_TRUE(WIFSIGNALED(status) || WEXITSTATUS(status) == 137) << status;
        // Takes over what the child's requests did to the collection, so the next sync meets a
        // server ahead of the files.
        s.Reload();
        ExpectFinished(s, a, b);
    }
}

TEST_P(Sync, AServerThatGivesNoEtagAfterAPutIsAskedForIt) {
    Machine a("vog-sync-a");
    Fill(a);
    server.sendsEtag = false;
    ASSERT_TRUE(a.Sync(server).ok);
    const ical::SyncResult idle = a.Sync(server);
    ASSERT_TRUE(idle.ok);
    EXPECT_EQ(idle.sent + idle.received, 0);
    // One request is enough, so the etags missing from the PUT answers were already obtained
    // during the first sync and are not asked for again.
    EXPECT_EQ(idle.requests, 1);
}

TEST_P(Sync, AFetchCutShortKeepsWhatCameAndTheNextSyncFetchesTheRest) {
    Machine a("vog-sync-a");
    Machine b("vog-sync-b");
    constexpr int kMany = 250;
    for (int i = 0; i < kMany; ++i) {
        server.Store("e" + std::to_string(i) + ".ics",
                     EventText("e" + std::to_string(i), "Event " + std::to_string(i), "20260320"));
    }
    // The listing (without the report, the report refused first) and two batches, then the
    // server is gone.
    server.answersLeft = GetParam() ? 3 : 4;
    const ical::SyncResult cut = a.Sync(server);
    EXPECT_FALSE(cut.ok);
    // Two batches of 100 arrived before the server went away, and they are kept although the sync
    // as a whole failed.
    EXPECT_EQ(cut.received, 200);
    server.answersLeft = -1;
    const ical::SyncResult rest = a.Sync(server);
    ASSERT_TRUE(rest.ok) << rest.error;
    // 250 - 200 = 50: what came before the cut is not fetched twice. Nor is it taken for new local
    // records, which would show up as sent.
    EXPECT_EQ(rest.received, 50);
    EXPECT_EQ(rest.sent, 0);
    EXPECT_EQ(a.Records().size(), static_cast<std::size_t>(kMany));
    EXPECT_EQ(Summaries(server), Texts(a.Records()));
}

TEST_P(Sync, AMemberTheServerFailsToTakeHoldsUpNoOther) {
    Machine a("vog-sync-a");
    Fill(a);
    server.refusesPutsOf = "Rent";
    const ical::SyncResult first = a.Sync(server);
    EXPECT_FALSE(first.ok);
    // The refusal is still reported as the result of the sync, although the other four of the five
    // records went through.
    EXPECT_EQ(first.status, platform::caldav::Status::ServerError);
    EXPECT_EQ(first.sent, 4);
    server.refusesPutsOf.clear();
    const ical::SyncResult next = a.Sync(server);
    ASSERT_TRUE(next.ok) << next.error;
    // Just the refused record is still owed; the four sent before are not repeated.
    EXPECT_EQ(next.sent, 1);
    EXPECT_EQ(Summaries(server), Texts(a.Records()));
}

TEST_P(Sync, MembersNamedWithTheirAtSignEscapedAreTheSameMembers) {
    Machine a("vog-sync-a");
    Machine b("vog-sync-b");
    Fill(a);
    // The server now names members with "%40" where the engine wrote "@". If the two were taken
    // for different names, a member would look deleted under one and new under the other, and the
    // counts below would not be 0.
    server.escapesAt = true;
    ASSERT_TRUE(a.Sync(server).ok);
    ASSERT_TRUE(b.Sync(server).ok);
    ASSERT_TRUE(a.Sync(server).ok);
    const ical::SyncResult idle = a.Sync(server);
    EXPECT_EQ(idle.sent + idle.received + idle.removedHere + idle.removedThere, 0);
    EXPECT_EQ(a.Records(), b.Records());
    EXPECT_EQ(Summaries(server), Texts(a.Records()));
}

INSTANTIATE_TEST_SUITE_P(SyncCollection, Sync, ::testing::Values(true, false),
                         [](const auto& param) {
                             // GoogleTest requires these names to be unique and made of letters,
                             // digits or underscores, since they become part of the test's name.
                             return param.param ? "WithSyncCollection" : "ByEtags";
                         });

}  // namespace
