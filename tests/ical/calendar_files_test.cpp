// vog-ical through the real program: export and import give the same records back; the exported
// file, read by an independent parser and expanded over a year, falls on exactly the days the
// due rule calls each event current; a file in another program's style; damaged input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "calendar/civil_days.h"
#include "calendar/date_types.h"
#include "calendar/year_table.h"
#include "events/due_check.h"
#include "events/event_file.h"
#include "events/event_maintenance.h"
#include "platform/platform.h"
#include "records/data_paths.h"
#include "recurring/tickler_record.h"
#include "recurring/weekly_record.h"
#include "recurring/weekly_rule.h"
#include "tests/scenario/event_files.h"
#include "tests/scenario/program_run.h"
#include "tests/scenario/recurring_files.h"

namespace {

namespace fs = std::filesystem;
using scenario::MakeEvent;
using scenario::ReadText;

// The result of one run. code stays -1 when the program did not exit by itself, for example when a
// signal ended it; out holds standard output and standard error together.
struct IcalRun {
    int code = -1;
    std::string out;
};

// The day the tests run on, and a time zone away from UTC: dates are the local clock's.
constexpr char kToday[] = "2026-01-01 09:00";
constexpr char kZone[] = "America/New_York";

IcalRun Ical(const fs::path& home, const std::string& args, const std::string& today = kToday) {
    const fs::path out = home / "ical-out.txt";
    const std::string command = "env TZ=" + std::string(kZone) + " VOG_CLOCK='" + today +
                                "' VOG_HOME='" + home.string() + "' '" + VOG_ICAL + "' " + args +
                                " >'" + out.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    IcalRun r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadText(out);
    fs::remove(out);
    return r;
}

// Every kind of event: a date, every year, every month, a month of a year, a whole month every
// year, a whole month once, a whole year, every day, with early notices, categories, priorities
// and a notice beyond ASCII.
std::vector<EventRecord> EveryKind() {
    return {MakeEvent("Dentist", 3, 5, 2026, 3, 6, 5),
            MakeEvent("Anna's birthday", 7, 14, 0, 7, 2, 3),
            MakeEvent("Rent", 0, 1, 0, 2, 1, 4),
            MakeEvent("Rates 2026", 0, 15, 2026, 0, 1, 4),
            MakeEvent("All December", 12, 0, 0, 0, 8, 1),
            MakeEvent("March 2026", 3, 0, 2026, 1, 8, 1),
            MakeEvent("The year 2026", 0, 0, 2026, 0, 8, 2),
            MakeEvent("Every day", 0, 0, 0, 0, 0, 0),
            MakeEvent("Leap day", 2, 29, 0, 14, 9, 2),
            MakeEvent("Caf\xE9 au lait", 1, 2, 0, 14, 9, 2),
            MakeEvent("The 31st", 0, 31, 0, 5, 3, 1),
            MakeEvent("The 30th", 0, 30, 0, 3, 1, 2),
            MakeEvent("The 29th", 0, 29, 0, 0, 1, 2),
            MakeEvent("Month ends of 2027", 0, 31, 2027, 2, 1, 3),
            MakeEvent("The 30th in 2028", 0, 30, 2028, 0, 1, 3),
            MakeEvent("The 29th in 2027", 0, 29, 2027, 0, 1, 3)};
}

// Days the calendar lacks that the records can hold but that come back from an export as the
// day they fall on (the last day of the month): 30 February and 31 April of every year, 31 April
// and 29 February of 2027 given in full.
std::vector<EventRecord> DaysTheMonthLacks() {
    return {MakeEvent("30 February", 2, 30, 0, 0, 1, 1), MakeEvent("31 April", 4, 31, 0, 0, 1, 1),
            MakeEvent("31 April 2027", 4, 31, 2027, 0, 1, 1),
            MakeEvent("29 February 2027", 2, 29, 2027, 0, 1, 1)};
}

// Weekly+ events of both kinds, placed on their first occurrence from 1 January 2026 as the
// program places an entered one: the second Tuesday, the last Friday, every 3 weeks on a Monday
// (appears early), every week on a Sunday.
std::vector<WeeklyRecord> WeeklyKinds() {
    BuildYearTable();
    auto make = [](const char* notice, std::int16_t kind, std::int16_t weekday,
                   std::int16_t location, std::int16_t movement, std::int16_t early) {
        WeeklyRecord w;
        w.SetNotice(notice);
        w.kind = kind;
        w.weekday = weekday;
        w.location = location;
        w.movement = movement;
        w.appearsEarly = early;
        recurring::PlaceEntered(w, CalDate{2026, 1, 1});
        return w;
    };
    return {make("Club night", recurring::kStationaryKind, 2, 2, 0, 0),
            make("Pay day", recurring::kStationaryKind, 5, recurring::kLastWeek, 0, 1),
            make("Bins", recurring::kMovingKind, 1, 0, 3, 1),
            make("Call mum", recurring::kMovingKind, 0, 0, 2, 0),
            make("Every Wednesday", recurring::kMovingKind, 3, 0, 1, 0)};
}

std::vector<TicklerRecord> TicklerKinds() {
    std::vector<TicklerRecord> out;
    for (const auto& [text, weekday] : {std::pair{"Water the plants", 4}, std::pair{"Backup", 0}}) {
        TicklerRecord t;
        t.SetText(text);
        t.weekday = static_cast<std::int16_t>(weekday);
        out.push_back(t);
    }
    return out;
}

void WriteRecurring(const fs::path& home) {
    scenario::WriteWeeklyFile(home / "vog.wee", WeeklyKinds());
    scenario::WriteTicklerFile(home / "vog.tic", TicklerKinds());
}

// Cuts a file into records of a fixed size and decodes each one. The loop stops when fewer than
// size bytes are left, so 25 bytes with a size of 10 would give two records; an empty file gives
// none.
template <typename Record, typename Decode>
std::vector<Record> ReadRecords(const fs::path& file, std::size_t size, Decode decode) {
    const std::string bytes = ReadText(file);
    std::vector<Record> out;
    for (std::size_t at = 0; at + size <= bytes.size(); at += size) {
        std::vector<std::uint8_t> one(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                      bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
        out.push_back(decode(one));
    }
    return out;
}

// Compares the notice as text and the other fields one by one, so a difference elsewhere in the
// record does not count.
bool SameEvent(const EventRecord& a, const EventRecord& b) {
    return a.Notice() == b.Notice() && a.inUse == b.inUse && a.month == b.month && a.day == b.day &&
           a.year == b.year && a.early == b.early && a.category == b.category &&
           a.priority == b.priority;
}

// The UID map's record lines: "event 3" (the kind and slot) to the UID.
std::map<std::string, std::string> UidsOf(const fs::path& home) {
    std::map<std::string, std::string> out;
    std::istringstream lines(ReadText(home / "vog.uid"));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string kind;
        std::string slot;
        std::string digest;
        std::string uid;
        if (!std::getline(fields, kind, '\t') || !std::getline(fields, slot, '\t') ||
            !std::getline(fields, digest, '\t') || !std::getline(fields, uid, '\t'))
            continue;
        if (kind == "event" || kind == "weekly" || kind == "tickler")
            out[kind.append(" ").append(slot)] = uid;
    }
    return out;
}

// A calendar text without its DTSTAMP lines, which say when it was written.
std::string WithoutStamps(const std::string& text) {
    std::string out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("DTSTAMP:")) out += line + "\n";
    }
    return out;
}

// Two separate homes: in the round trip, home is exported from and other imported into, so
// whatever appears in other came through the calendar file. TearDown also runs after a failed
// ASSERT, so both are removed either way.
class IcalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        home = scenario::FreshDirectory("ical");
        other = scenario::FreshDirectory("ical-other");
    }
    void TearDown() override {
        fs::remove_all(home);
        fs::remove_all(other);
    }
    fs::path home, other;
};

TEST_F(IcalTest, ExportThenImportGivesTheSameRecordsBack) {
    const auto events = EveryKind();
    scenario::WriteEventFile(home / "vog.d8a", events);
    WriteRecurring(home);
    const IcalRun exported = Ical(home, "export '" + (home / "all.ics").string() + "'");
    ASSERT_EQ(exported.code, 0) << exported.out;
    const IcalRun imported = Ical(other, "import '" + (home / "all.ics").string() + "'");
    ASSERT_EQ(imported.code, 0) << imported.out;
    EXPECT_NE(imported.out.find("imported 16 events, 5 Weekly+ events, 2 ticklers"),
              std::string::npos)
        << imported.out;
    const auto weekly = ReadRecords<WeeklyRecord>(
        other / "vog.wee", recurring::kWeeklyRecordSize, [](const auto& b) {
            return recurring::DecodeWeekly(
                std::span<const std::uint8_t, recurring::kWeeklyRecordSize>(b.data(), b.size()));
        });
    const auto expectedWeekly = WeeklyKinds();
    ASSERT_EQ(weekly.size(), expectedWeekly.size() + 1);
    EXPECT_EQ(weekly[0].inUse, 0) << "the reserved record";
    for (std::size_t i = 0; i < expectedWeekly.size(); ++i)
        EXPECT_EQ(weekly[i + 1], expectedWeekly[i]) << i;
    const auto ticklers = ReadRecords<TicklerRecord>(
        other / "vog.tic", recurring::kTicklerRecordSize, [](const auto& b) {
            return recurring::DecodeTickler(
                std::span<const std::uint8_t, recurring::kTicklerRecordSize>(b.data(), b.size()));
        });
    EXPECT_EQ(ticklers, TicklerKinds());
    const auto back = scenario::ReadEventFile(other / "vog.d8a");
    ASSERT_EQ(back.size(), events.size() + 1);
    for (std::size_t i = 0; i < events.size(); ++i)
        EXPECT_TRUE(SameEvent(back[i + 1], events[i]))
            << events[i].Notice() << " came back as " << back[i + 1].Notice();
    // The round trip: the other directory's export is the same file but for its time stamps.
    const IcalRun back2 = Ical(other, "export");
    ASSERT_EQ(back2.code, 0) << back2.out;
    EXPECT_EQ(WithoutStamps(back2.out), WithoutStamps(ReadText(home / "all.ics")));
    // The same UIDs every time, each of this installation; nothing imported twice, and a
    // directory's own export adds nothing to it.
    const auto uids = UidsOf(home);
    ASSERT_EQ(uids.size(), events.size() + 5 + 2);
    const std::string installation = uids.at("event 1").substr(0, 32);
    for (const auto& [record, uid] : uids)
        EXPECT_EQ(uid.substr(0, 33), installation + "-") << record;
    EXPECT_NE(uids.at("tickler 0"), uids.at("tickler 1"));
    EXPECT_EQ(WithoutStamps(Ical(home, "export").out), WithoutStamps(ReadText(home / "all.ics")));
    for (const fs::path& dir : {other, home}) {
        const IcalRun again = Ical(dir, "import '" + (home / "all.ics").string() + "'");
        EXPECT_NE(again.out.find("imported 0 events, 0 Weekly+ events, 0 ticklers"),
                  std::string::npos)
            << again.out;
        EXPECT_NE(again.out.find(uids.at("event 3") + ": imported before"), std::string::npos)
            << again.out;
    }
    EXPECT_EQ(scenario::ReadEventFile(other / "vog.d8a").size(), events.size() + 1);
}

TEST_F(IcalTest, AnIndependentParserFindsEveryEventOnTheDaysTheDueRuleCallsItCurrent) {
    // Debian's own interpreter, which has Debian's icalendar and dateutil packages.
    if (std::system("/usr/bin/python3 -c 'import icalendar, dateutil' 2>/dev/null") != 0)
        GTEST_SKIP() << "python3-icalendar or python3-dateutil is not installed";
    std::vector<EventRecord> events = EveryKind();
    for (const EventRecord& e : DaysTheMonthLacks()) events.push_back(e);
    scenario::WriteEventFile(home / "vog.d8a", events);
    WriteRecurring(home);
    ASSERT_EQ(Ical(home, "export '" + (home / "all.ics").string() + "'").code, 0);
    const auto uids = UidsOf(home);
    for (const int year : {2026, 2027, 2028, 2029}) {
        const std::string command = std::string("/usr/bin/python3 '") + VOG_EXPAND + "' '" +
                                    (home / "all.ics").string() + "' " + std::to_string(year) +
                                    " > '" + (home / "days.txt").string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::map<std::string, std::set<std::string>> parsed;
        std::istringstream lines(ReadText(home / "days.txt"));
        for (std::string uid, day; lines >> uid >> day;) parsed[uid].insert(day);
        // Every real day of the year as today, as the start-up check of that day sees it.
        for (std::size_t i = 0; i < events.size(); ++i) {
            std::set<std::string> due;
            for (int month = 1; month <= 12; ++month) {
                for (int day = 1; day <= calendar::DaysInMonth(year, month); ++day) {
                    const CalDate today{static_cast<std::int16_t>(year),
                                        static_cast<std::int8_t>(day),
                                        static_cast<std::int8_t>(month)};
                    if (events::DueCheckOn(events[i], today) != events::kCurrent) continue;
                    char text[32];
                    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
                    due.insert(text);
                }
            }
            const std::string uid = uids.at("event " + std::to_string(i + 1));
            EXPECT_EQ(parsed[uid], due) << events[i].Notice() << " in " << year;
        }
        // Weekly+ events: the days the start-up check, run every day, finds each on its date.
        const auto weekly = WeeklyKinds();
        for (std::size_t i = 0; i < weekly.size(); ++i) {
            WeeklyRecord w = weekly[i];
            std::set<std::string> due;
            for (int month = 1; month <= 12; ++month) {
                YearInfo info;
                FirstWeekday(month, year, info);
                for (int day = 1; day <= MonthLength(month, info); ++day) {
                    const CalDate today{static_cast<std::int16_t>(year),
                                        static_cast<std::int8_t>(day),
                                        static_cast<std::int8_t>(month)};
                    recurring::CatchUp(w, recurring::DayCount(today));
                    if (recurring::DayCount(w.date) != recurring::DayCount(today)) continue;
                    char text[32];
                    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
                    due.insert(text);
                }
            }
            if (year == 2026) {
                EXPECT_EQ(parsed[uids.at("weekly " + std::to_string(i + 1))], due) << w.Notice();
            }
        }
    }
}

// A calendar as another program writes one: CRLF, folded lines, a time zone, a timed meeting,
// and components Vog cannot hold, each reported with its reason.
constexpr char kForeign[] =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Someone//Some Calendar 1.0//EN\r\n"
    "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\n"
    "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
    "BEGIN:VEVENT\r\nUID:meeting-1@example.org\r\nDTSTAMP:20260101T000000Z\r\n"
    "DTSTART;TZID=Europe/Berlin:20260310T100000\r\nDTEND;TZID=Europe/Berlin:20260310T110000\r\n"
    "SUMMARY:Budget meeting with a rather long title that goes on and on pa\r\n st the "
    "edge\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:anniversary@example.org\r\nDTSTAMP:20260101T000000Z\r\n"
    "DTSTART;VALUE=DATE:20100612\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Wedding day "
    "\xE2\x9D\xA4\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:course@example.org\r\nDTSTAMP:20260101T000000Z\r\n"
    "DTSTART;VALUE=DATE:20260105\r\nRRULE:FREQ=WEEKLY;COUNT=10\r\nSUMMARY:Course\r\nEND:VEVENT\r\n"
    "BEGIN:VTODO\r\nUID:todo@example.org\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Taxes\r\nEND:"
    "VTODO\r\n"
    "BEGIN:VJOURNAL\r\nUID:journal@example.org\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:Notes\r\nEND:"
    "VJOURNAL\r\n"
    "END:VCALENDAR\r\n";

// Two of the five components fit, and the run still ends with code 0 because a component left out
// is reported rather than treated as a failure.
TEST_F(IcalTest, AFileInAnotherProgramsStyleImportsWhatFitsAndReportsTheRest) {
    // Binary mode keeps the CRLF line ends and the UTF-8 bytes exactly as written above.
    std::ofstream(home / "foreign.ics", std::ios::binary) << kForeign;
    const IcalRun r = Ical(other, "import '" + (home / "foreign.ics").string() + "'");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("imported 2 events"), std::string::npos) << r.out;
    for (const char* line :
         {"meeting-1@example.org: text cut to 42 characters",
          "meeting-1@example.org: held as a whole day",
          "anniversary@example.org: 1 character(s) that Windows-1252 cannot hold",
          "course@example.org: not imported: its rule ends after a COUNT",
          "todo@example.org: not imported: a VTODO is not an event",
          "journal@example.org: not imported: a VJOURNAL is not an event"}) {
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    }
    const auto back = scenario::ReadEventFile(other / "vog.d8a");
    ASSERT_EQ(back.size(), 3u);
    // Unfolding drops the line break and the one space after it, so "pa" and "st" join to "past".
    // The joined title is then cut after 42 characters, in the middle of "that goes" at "th".
    EXPECT_EQ(back[1].Notice(), "Budget meeting with a rather long title th");
    EXPECT_EQ(back[1].day, 10);
    EXPECT_EQ(back[1].month, 3);
    EXPECT_EQ(back[1].year, 2026);
    // The heart takes three bytes in UTF-8 but is one character, so a single question mark
    // replaces it. The year is 0 because the rule repeats yearly; 2010, where the series starts,
    // is not kept.
    EXPECT_EQ(back[2].Notice(), "Wedding day ?");
    EXPECT_EQ(back[2].year, 0);
}

// Month-end rules as another program writes them, from starts of its own choosing: each becomes
// the day Vog brings on the last day of the months that lack it; a rule that skips those months
// comes with a note; BYSETPOS beyond the month-end form is refused.
TEST_F(IcalTest, MonthEndRulesImportAsTheDayThatComesOnTheLastDay) {
    const auto event = [](const char* uid, const char* start, const char* rule) {
        return std::string("BEGIN:VEVENT\r\nUID:") + uid +
               "\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:" + start + "\r\nRRULE:" + rule +
               "\r\nSUMMARY:" + uid + "\r\nEND:VEVENT\r\n";
    };
    const std::string calendar =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Someone//Some Calendar 1.0//EN\r\n" +
        event("last", "20250228", "FREQ=MONTHLY;BYMONTHDAY=-1") +
        event("thirtieth", "20250228", "FREQ=MONTHLY;BYMONTHDAY=-1,30;BYSETPOS=1") +
        event("february", "20250228", "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=-1") +
        event("april", "20260430", "FREQ=YEARLY;BYMONTHDAY=-1") +
        event("skips", "20260131", "FREQ=MONTHLY;BYMONTHDAY=31") +
        event("leap", "20240229", "FREQ=YEARLY") +
        event("any-start", "20250227", "FREQ=MONTHLY;BYMONTHDAY=-1") +
        event("setpos", "20260105", "FREQ=MONTHLY;BYDAY=MO,TU;BYSETPOS=-1") + "END:VCALENDAR\r\n";
    std::ofstream(home / "month-end.ics", std::ios::binary) << calendar;
    const IcalRun r = Ical(other, "import '" + (home / "month-end.ics").string() + "'");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("imported 7 events"), std::string::npos) << r.out;
    for (const char* line : {"skips: it comes on the last day of the months that lack its day",
                             "leap: it comes on the last day of the months that lack its day",
                             "setpos: not imported"}) {
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    }
    EXPECT_EQ(r.out.find("last: it comes"), std::string::npos) << r.out;
    const auto back = scenario::ReadEventFile(other / "vog.d8a");
    ASSERT_EQ(back.size(), 8u);
    const std::tuple<int, int, int> expected[] = {{31, 0, 0}, {30, 0, 0}, {29, 2, 0}, {30, 4, 0},
                                                  {31, 0, 0}, {29, 2, 0}, {31, 0, 0}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(std::tuple(int{back[i + 1].day}, int{back[i + 1].month}, int{back[i + 1].year}),
                  expected[i])
            << back[i + 1].Notice();
    }
}

// The target home already holds an event of its own. Its file must be byte for byte the same after
// each refused import, and no vog.uid may appear beside it.
TEST_F(IcalTest, DamagedInputIsRefusedWithAMessageAndWritesNothing) {
    scenario::WriteEventFile(home / "vog.d8a", EveryKind());
    ASSERT_EQ(Ical(home, "export '" + (home / "all.ics").string() + "'").code, 0);
    const std::string good = ReadText(home / "all.ics");
    scenario::WriteEventFile(other / "vog.d8a", {MakeEvent("Mine", 1, 1, 2027)});
    const std::string before = ReadText(other / "vog.d8a");
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    // The binary case passes the length 7 because the text contains a zero byte, which would
    // otherwise end it. Its literal is split after \x7f since the E that follows is a hexadecimal
    // digit and would be read as part of the escape. The long line holds 100 MiB of x without a
    // break.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "cut short"},
        {"binary",
         std::string("\x7f"
                     "ELF\0\x01\x02",
                     7) +
             good,
         "binary"},
        {"long line",
         "BEGIN:VCALENDAR\r\nX-LONG:" + std::string(100u << 20, 'x') + "\r\nEND:VCALENDAR\r\n",
         "longer than"},
        {"not a calendar", "hello\n", "cannot be read"},
    };
    for (const Case& c : cases) {
        // The stream is a temporary, closed at the end of this statement, so the whole text is on
        // disk before the program starts. Opening it also empties the file of the previous case.
        std::ofstream(home / "bad.ics", std::ios::binary) << c.text;
        const IcalRun r = Ical(other, "import '" + (home / "bad.ics").string() + "'");
        EXPECT_EQ(r.code, 1) << c.name << ": " << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.name << ": " << r.out;
        EXPECT_EQ(ReadText(other / "vog.d8a"), before) << c.name;
        EXPECT_FALSE(fs::exists(other / "vog.uid")) << c.name;
    }
    // A missing argument is a usage error with code 2, while a file that cannot be opened gives
    // code 1 like damaged input.
    EXPECT_EQ(Ical(other, "import").code, 2);
    EXPECT_EQ(Ical(other, "import '" + (home / "missing.ics").string() + "'").code, 1);
}

}  // namespace

namespace {

// A calendar of `components` (each "BEGIN:VEVENT ... END:VEVENT" without the CRLFs spelled out:
// lines are joined with CRLF).
std::string Calendar(std::initializer_list<std::string_view> lines) {
    std::string out;
    for (std::string_view line : lines) out.append(line).append("\r\n");
    return out;
}

struct Day {
    int day, month, year;
    bool operator==(const Day&) const = default;
};

Day DayOf(const EventRecord& e) {
    return Day{e.day, e.month, e.year};
}

}  // namespace

// What other programs write that is not wrong: empty texts, properties libical cannot read
// (dropped and counted), an unknown component, a second VCALENDAR, a blank line inside a folded
// line, Latin-1 bytes, control characters in a summary (escaped in the report), a UTC time that
// is the day before where the user is, multi-day events by DTEND and by DURATION.
TEST_F(IcalTest, WhatOtherProgramsWriteIsReadAndWhatCannotBeHeldIsTold) {
    const std::string text = Calendar({"BEGIN:VCALENDAR",
                                       "VERSION:2.0",
                                       "PRODID:-//Google Inc//Google Calendar 70.9054//EN",
                                       "BEGIN:VEVENT",
                                       "UID:utc@google.com",
                                       "DTSTART:20260106T010000Z",
                                       "DTEND:20260106T020000Z",
                                       "SUMMARY:Late call",
                                       "DESCRIPTION:",
                                       "LOCATION:",
                                       "X-LIC-ERROR:No value for DESCRIPTION property",
                                       "GEO:nowhere",
                                       "END:VEVENT",
                                       "BEGIN:VFOO",
                                       "UID:foo",
                                       "END:VFOO",
                                       "BEGIN:VEVENT",
                                       "UID:three-days",
                                       "DTSTART;VALUE=DATE:20260310",
                                       "DTEND;VALUE=DATE:20260313",
                                       "SUMMARY:Conference",
                                       "END:VEVENT",
                                       "END:VCALENDAR",
                                       "BEGIN:VCALENDAR",
                                       "VERSION:2.0",
                                       "PRODID:-//Mozilla.org/NONSGML Mozilla Calendar V1.1//EN",
                                       "BEGIN:VEVENT",
                                       "UID:latin",
                                       "DTSTART;VALUE=DATE:20260320",
                                       "DURATION:P2D",
                                       "SUMMARY:R\xE9union \xE0 10h chez Fran",
                                       "",
                                       " \xE7ois",
                                       "END:VEVENT",
                                       "BEGIN:VEVENT",
                                       "DTSTART:20260321T100000",
                                       "SUMMARY:Two\\nlines\x01",
                                       "END:VEVENT",
                                       "END:VCALENDAR"});
    std::ofstream(home / "other.ics", std::ios::binary) << text;
    const IcalRun r = Ical(other, "import '" + (home / "other.ics").string() + "'");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("imported 4 events"), std::string::npos) << r.out;
    for (const char* line :
         {"utc@google.com: 2 properties could not be read and were left out",
          "foo: not imported: a VFOO is not an event",
          "three-days: it lasts 3 days: Vog reminds of its first day only",
          "latin: it lasts 2 days", "latin: bytes that are not UTF-8 were read as Windows-1252",
          R"("Two\nlines\x01": held as a whole day)"}) {
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    }
    const auto back = scenario::ReadEventFile(other / "vog.d8a");
    ASSERT_EQ(back.size(), 5u);
    EXPECT_EQ(DayOf(back[1]), (Day{5, 1, 2026})) << "01:00 UTC is the evening before in New York";
    EXPECT_EQ(DayOf(back[2]), (Day{10, 3, 2026}));
    EXPECT_EQ(back[3].Notice(), "R\xE9union \xE0 10h chez Fran\xE7ois");
}

// Recurrences as the file means them, on 1 January 2026: overrides before their series, a
// cancelled instance, rules that start later, every 3 weeks from a start long past, BYSETPOS on
// one weekday, a zoned weekly rule that falls on the day before locally.
TEST_F(IcalTest, RecurrencesComeOnTheDaysTheFileMeans) {
    const std::string text = Calendar({"BEGIN:VCALENDAR",
                                       "VERSION:2.0",
                                       "PRODID:-//Apple Inc.//macOS 14.0//EN",
                                       "BEGIN:VTIMEZONE",
                                       "TZID:Europe/Berlin",
                                       "BEGIN:STANDARD",
                                       "DTSTART:19701025T030000",
                                       "TZOFFSETFROM:+0200",
                                       "TZOFFSETTO:+0100",
                                       "END:STANDARD",
                                       "END:VTIMEZONE",
                                       "BEGIN:VEVENT",
                                       "UID:bill",
                                       "RECURRENCE-ID;VALUE=DATE:20260315",
                                       "DTSTART;VALUE=DATE:20260317",
                                       "SUMMARY:Bill (late)",
                                       "END:VEVENT",
                                       "BEGIN:VEVENT",
                                       "UID:bill",
                                       "DTSTART;VALUE=DATE:20250115",
                                       "RRULE:FREQ=MONTHLY",
                                       "EXDATE;VALUE=DATE:20260415",
                                       "SUMMARY:Bill",
                                       "END:VEVENT",
                                       "BEGIN:VEVENT",
                                       "UID:later-monthly",
                                       "DTSTART;VALUE=DATE:20260315",
                                       "RRULE:FREQ=MONTHLY",
                                       "SUMMARY:From March",
                                       "END:VEVENT",
                                       "BEGIN:VEVENT",
                                       "UID:later-yearly",
                                       "DTSTART;VALUE=DATE:20260601",
                                       "RRULE:FREQ=YEARLY",
                                       "SUMMARY:June",
                                       "END:VEVENT",
                                       "BEGIN:VEVENT",
                                       "UID:later-weekly",
                                       "DTSTART;VALUE=DATE:20260302",
                                       "RRULE:FREQ=WEEKLY",
                                       "SUMMARY:Mondays from March",
                                       "END:VEVENT",
                                       "BEGIN:VEVENT",
                                       "UID:three-weeks",
                                       "DTSTART;VALUE=DATE:20251020",
                                       "RRULE:FREQ=WEEKLY;INTERVAL=3",
                                       "SUMMARY:Every 3 weeks",
                                       "END:VEVENT",
                                       "BEGIN:VEVENT",
                                       "UID:setpos",
                                       "DTSTART;VALUE=DATE:20250114",
                                       "RRULE:FREQ=MONTHLY;BYDAY=TU;BYSETPOS=2",
                                       "SUMMARY:Second Tuesday",
                                       "END:VEVENT",
                                       "BEGIN:VEVENT",
                                       "UID:zoned",
                                       "DTSTART;TZID=Europe/Berlin:20251006T030000",
                                       "RRULE:FREQ=WEEKLY;BYDAY=MO",
                                       "SUMMARY:Early Monday in Berlin",
                                       "END:VEVENT",
                                       "END:VCALENDAR"});
    std::ofstream(home / "apple.ics", std::ios::binary) << text;
    const IcalRun r = Ical(other, "import '" + (home / "apple.ics").string() + "'");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("imported 4 events, 3 Weekly+ events, 1 ticklers"), std::string::npos)
        << r.out;
    for (const char* line :
         {"bill (its occurrence on 2026-03-15): moved to 2026-03-17 and added there",
          "bill: its occurrence on 2026-04-15 is cancelled in the file; Vog still reminds of it",
          "later-monthly: it repeats from 2026-03-15, which Vog cannot hold"}) {
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    }
    EXPECT_EQ(r.out.find("imported before"), std::string::npos) << r.out;
    const auto back = scenario::ReadEventFile(other / "vog.d8a");
    ASSERT_EQ(back.size(), 5u);
    EXPECT_EQ(DayOf(back[1]), (Day{15, 0, 0})) << "the bill's series";
    EXPECT_EQ(DayOf(back[2]), (Day{15, 3, 2026})) << "monthly from March: its first day";
    EXPECT_EQ(DayOf(back[3]), (Day{1, 6, 0})) << "yearly from June: due first on its start";
    EXPECT_EQ(DayOf(back[4]), (Day{17, 3, 2026})) << "the moved instance";
    const auto weekly = ReadRecords<WeeklyRecord>(
        other / "vog.wee", recurring::kWeeklyRecordSize, [](const auto& b) {
            return recurring::DecodeWeekly(
                std::span<const std::uint8_t, recurring::kWeeklyRecordSize>(b.data(), b.size()));
        });
    ASSERT_EQ(weekly.size(), 4u);
    // Mondays from March wait for their start; every 3 weeks from 20 October 2025 keeps its
    // rhythm (12 January 2026 is the first on or after today); the second Tuesday of January.
    EXPECT_EQ(weekly[1].date, (CalDate{2026, 2, 3}));
    EXPECT_EQ(weekly[1].movement, 1);
    EXPECT_EQ(weekly[2].date, (CalDate{2026, 12, 1}));
    EXPECT_EQ(weekly[3].date, (CalDate{2026, 13, 1}));
    EXPECT_EQ(weekly[3].location, 2);
    const auto ticklers = ReadRecords<TicklerRecord>(
        other / "vog.tic", recurring::kTicklerRecordSize, [](const auto& b) {
            return recurring::DecodeTickler(
                std::span<const std::uint8_t, recurring::kTicklerRecordSize>(b.data(), b.size()));
        });
    ASSERT_EQ(ticklers.size(), 1u);
    EXPECT_EQ(ticklers[0].weekday, 0) << "03:00 Monday in Berlin is Sunday evening in New York";
    // The same file again adds nothing, its moved instance included.
    const IcalRun again = Ical(other, "import '" + (home / "apple.ics").string() + "'");
    EXPECT_NE(again.out.find("imported 0 events, 0 Weekly+ events, 0 ticklers"), std::string::npos)
        << again.out;
}

// The UID map follows the records when another program changed them without it: compression
// moves records to other slots, an edit changes one in its slot, a delete leaves its UID unused;
// a record added gets a new UID.
TEST_F(IcalTest, UidsStayWithTheirRecordsThroughCompressionEditsAndDeletes) {
    std::vector<EventRecord> events = EveryKind();
    scenario::WriteEventFile(home / "vog.d8a", events);
    ASSERT_EQ(Ical(home, "export").code, 0);
    const auto before = UidsOf(home);
    // Event 2 deleted and the file compressed: events 3... move down a slot.
    events.erase(events.begin() + 1);
    scenario::WriteEventFile(home / "vog.d8a", events);
    ASSERT_EQ(Ical(home, "export").code, 0);
    auto after = UidsOf(home);
    EXPECT_EQ(after.at("event 1"), before.at("event 1"));
    for (std::size_t slot = 2; slot <= events.size(); ++slot)
        EXPECT_EQ(after.at("event " + std::to_string(slot)),
                  before.at("event " + std::to_string(slot + 1)))
            << slot;
    // An edit in place and a new event.
    events[0].SetNotice("Dentist at ten");
    events.push_back(MakeEvent("New one", 5, 5, 2026));
    scenario::WriteEventFile(home / "vog.d8a", events);
    const IcalRun exported = Ical(home, "export");
    after = UidsOf(home);
    EXPECT_EQ(after.at("event 1"), before.at("event 1"));
    const std::string added = after.at("event " + std::to_string(events.size()));
    for (const auto& [record, uid] : before) EXPECT_NE(added, uid) << record;
    EXPECT_EQ(added.substr(0, 32), before.at("event 1").substr(0, 32)) << "this installation's";
    EXPECT_NE(exported.out.find("UID:" + added), std::string::npos);
    EXPECT_EQ(exported.out.find("UID:" + before.at("event 2")), std::string::npos) << "deleted";
    // Another installation's UIDs are its own.
    scenario::WriteEventFile(other / "vog.d8a", events);
    ASSERT_EQ(Ical(other, "export").code, 0);
    EXPECT_NE(UidsOf(other).at("event 1").substr(0, 32), before.at("event 1").substr(0, 32));
}

namespace {

// Windows-1252 text as UTF-8 (the records' texts here are ASCII and Latin-1 only).
std::string Utf8(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else {
            out += static_cast<char>(0xC0 | (byte >> 6));
            out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return out;
}

constexpr int kListedDays = 60;  // from today on

// "YYYY-MM-DD text" for every day of the 60 from 1 January 2026 on which the start-up lists show
// each record: an event its due rule calls current, a Weekly+ event its date after the catch-up
// of that day, a tickler its weekday.
std::set<std::string> StartUpLists(const std::vector<EventRecord>& events,
                                   const std::set<std::string>& leftOut) {
    std::set<std::string> out;
    std::vector<WeeklyRecord> weekly = WeeklyKinds();
    const std::int32_t first = calendar::DaysFromCivil(2026, 1, 1);
    for (std::int32_t n = first; n < first + kListedDays; ++n) {
        const calendar::CivilDate c = calendar::CivilFromDays(n);
        const CalDate today{static_cast<std::int16_t>(c.year), static_cast<std::int8_t>(c.day),
                            static_cast<std::int8_t>(c.month)};
        char day[32];
        std::snprintf(day, sizeof day, "%04d-%02d-%02d ", c.year, c.month, c.day);
        for (const EventRecord& e : events) {
            const std::string text = Utf8(e.Notice());
            if (!leftOut.contains(text) && events::DueCheckOn(e, today) == events::kCurrent)
                out.insert(day + text);
        }
        for (WeeklyRecord& w : weekly) {
            recurring::CatchUp(w, recurring::DayCount(today));
            if (recurring::DayCount(w.date) == recurring::DayCount(today))
                out.insert(day + Utf8(w.Notice()));
        }
        for (const TicklerRecord& t : TicklerKinds()) {
            if ((n % 7 + 11) % 7 == t.weekday) out.insert(day + Utf8(t.Text()));
        }
    }
    return out;
}

// A listing of days and their events ("YYYY-MM-DD" or "YYYY-MM-DD:" lines, each followed by the
// titles of that day) as "YYYY-MM-DD title" lines.
std::set<std::string> Listing(const std::string& text) {
    std::set<std::string> out;
    std::istringstream lines(text);
    std::string day;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) continue;
        const bool isDay = line.size() >= 10 && line[4] == '-' && line[7] == '-' &&
                           (line.size() == 10 || line.substr(10) == ":");
        if (isDay) {
            day = line.substr(0, 10);
        } else {
            out.insert(std::string(day).append(" ").append(line));
        }
    }
    return out;
}

// The exported calendar without the components whose rule has `part`, and their summaries.
std::pair<std::string, std::set<std::string>> Without(const std::string& text,
                                                      std::string_view part) {
    std::pair<std::string, std::set<std::string>> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t begin = text.find("BEGIN:VEVENT", at);
        if (begin == std::string::npos) break;
        const std::size_t end = text.find("END:VEVENT\r\n", begin) + 12;
        out.first += text.substr(at, begin - at);
        const std::string component = text.substr(begin, end - begin);
        if (component.find(part) == std::string::npos) {
            out.first += component;
        } else {
            const std::size_t s = component.find("\r\nSUMMARY:") + 10;
            out.second.insert(component.substr(s, component.find("\r\n", s) - s));
        }
        at = end;
    }
    out.first += text.substr(at);
    return out;
}

// The output of `command`, run in `dir`, with "FAILED" before it when it did not exit 0.
std::string RunIn(const fs::path& dir, const std::string& command) {
    const fs::path out = dir / "run-output.txt";
    const int status = std::system((command + " > '" + out.string() + "' 2>&1").c_str());
    std::string text = ReadText(out);
    fs::remove(out);
    return (WIFEXITED(status) && WEXITSTATUS(status) == 0 ? "" : "FAILED\n") + text;
}

}  // namespace

// Vog's export read by two other programs: each imports it without error and lists, over the
// next 60 days, the same days as Vog's own start-up lists. calcurse does not read BYSETPOS, so the
// 29th and 30th of every month are left out for it.
TEST_F(IcalTest, OtherProgramsReadTheExportOnTheDaysVogShows) {
    std::vector<EventRecord> events = EveryKind();
    for (const EventRecord& e : DaysTheMonthLacks()) events.push_back(e);
    scenario::WriteEventFile(home / "vog.d8a", events);
    WriteRecurring(home);
    const fs::path file = home / "all.ics";
    ASSERT_EQ(Ical(home, "export '" + file.string() + "'").code, 0);
    const std::string exported = ReadText(file);
    // Every day has its "Every day" and a tickler's weekday comes each week.
    ASSERT_GT(StartUpLists(events, {}).size(), 2u * kListedDays);

    if (std::system("calcurse --version >/dev/null 2>&1") != 0) {
        ADD_FAILURE() << "calcurse cannot start (scripts/setup installs it)";
    } else {
        const auto [readable, leftOut] = Without(exported, "BYSETPOS=");
        EXPECT_FALSE(leftOut.empty());
        std::ofstream(other / "calcurse.ics", std::ios::binary) << readable;
        const std::string dir = (other / "calcurse").string();
        const std::string imported = RunIn(
            other, "calcurse -D '" + dir + "' -i '" + (other / "calcurse.ics").string() + "'");
        EXPECT_NE(imported.find(" 0 skipped"), std::string::npos) << imported;
        EXPECT_EQ(imported.find("FAILED"), std::string::npos) << imported;
        const std::string listed = RunIn(
            other,
            "calcurse -D '" + dir + "' -Q --from 01/01/2026 --days " + std::to_string(kListedDays) +
                " --output-datefmt '%Y-%m-%d' --format-event '%m\\n' --format-recur-event '%m\\n'");
        EXPECT_EQ(Listing(listed), StartUpLists(events, leftOut)) << listed;
    }

    if (std::system("khal --version >/dev/null 2>&1") != 0) {
        ADD_FAILURE() << "khal cannot start (scripts/setup installs it)";
    } else {
        const fs::path dir = other / "khal";
        fs::create_directories(dir / "calendar");
        std::ofstream(dir / "config")
            << "[calendars]\n[[vog]]\npath = " << (dir / "calendar").string()
            << "\ntype = calendar\n[locale]\ntimeformat = %H:%M\ndateformat = %Y-%m-%d\n"
               "longdateformat = %Y-%m-%d\ndatetimeformat = %Y-%m-%d %H:%M\n"
               "longdatetimeformat = %Y-%m-%d %H:%M\nlocal_timezone = "
            << kZone << "\ndefault_timezone = " << kZone
            << "\n[sqlite]\npath = " << (dir / "khal.db").string() << "\n";
        const std::string khal =
            "env HOME='" + dir.string() + "' khal -c '" + (dir / "config").string() + "' ";
        const std::string imported = RunIn(other, khal + "import --batch '" + file.string() + "'");
        EXPECT_EQ(imported, "") << imported;
        const std::string listed =
            RunIn(other, khal + "list --format '{title}' --day-format '{date}' " + "2026-01-01 " +
                             std::to_string(kListedDays) + "d");
        EXPECT_EQ(Listing(listed), StartUpLists(events, {})) << listed;
    }
}

// Vog's own Delete, Compress Events and an edit keep every UID on its event, two equal events
// each on its own, without vog-ical's repair by content in between.
TEST_F(IcalTest, DeleteCompressAndEditInVogKeepEveryUidOnItsEvent) {
    std::vector<EventRecord> events = EveryKind();
    events.push_back(MakeEvent("Same", 9, 9, 0));
    events.push_back(MakeEvent("Same", 9, 9, 0));
    scenario::WriteEventFile(home / "vog.d8a", events);
    ASSERT_EQ(Ical(home, "export").code, 0);
    const auto before = UidsOf(home);
    platform::StartForTests();
    BuildDataPaths(home.string() + "/");
    ASSERT_TRUE(CreateEventFile(DataFilePaths().oldEventFile));  // where a deleted event goes
    ASSERT_TRUE(ReadEvent(2));
    EXPECT_EQ(events::MoveEventToOldFile(2), events::MoveResult::kMoved);
    ASSERT_TRUE(events::CompressEventFileNow());
    ASSERT_TRUE(ReadEvent(1));
    CurrentEvent().SetNotice("Dentist at ten");
    ASSERT_TRUE(WriteEvent(1));
    records::ResetDataPaths();
    platform::ResetForTests();
    // The deleted event's UID was kept as gone by the delete itself; the export names each
    // event by the UID it had.
    const std::string map = ReadText(home / "vog.uid");
    const IcalRun exported = Ical(home, "export");
    ASSERT_EQ(exported.code, 0);
    const auto after = UidsOf(home);
    ASSERT_EQ(after.size(), events.size() - 1);
    EXPECT_EQ(after.at("event 1"), before.at("event 1"));
    for (std::size_t slot = 2; slot < events.size(); ++slot)
        EXPECT_EQ(after.at("event " + std::to_string(slot)),
                  before.at("event " + std::to_string(slot + 1)))
            << slot;
    EXPECT_NE(exported.out.find("UID:" + before.at("event 1") + "\r\n"), std::string::npos);
    EXPECT_EQ(exported.out.find(before.at("event 2")), std::string::npos);
    EXPECT_NE(ReadText(home / "vog.uid").find("gone\t-\t-\t" + before.at("event 2")),
              std::string::npos);
    EXPECT_NE(map.find("gone\t-\t-\t" + before.at("event 2")), std::string::npos);
}

// Edits in Vog itself write the records in place and leave the UID map alone; the start after
// them, and the compression that moves the records, keep every UID on its record, the edited
// ones too.
TEST_F(IcalTest, EditsAndACompressionInVogKeepEveryUidOnItsRecord) {
    EventRecord free;
    ClearEvent(free);
    scenario::WriteEventFile(home / "vog.d8a",
                             {MakeEvent("Ann", 6, 1, 2027), free, MakeEvent("Bill", 7, 2, 2027),
                              MakeEvent("Cora", 8, 3, 2027)});
    scenario::WriteEventFile(home / "vog.sav", {});
    WriteRecurring(home);
    std::ofstream(home / "vog.ini") << "[vog]\nNotice=NoNotice\nDisplay=Standard\nSearch=No\n";
    ASSERT_EQ(Ical(home, "export").code, 0);
    const auto before = UidsOf(home);
    ASSERT_EQ(before.size(), 3u + 5u + 2u);
    // Bill and Cora (the second and third lines of the event list), the second Weekly+ event and
    // the first tickler edited, then the events compressed: Bill and Cora move down a slot.
    const scenario::Transcript edits = scenario::RunProgram(
        VOG_PROGRAM, home, "2026-12-22 09:00",
        "command CM_EDIT_EVENT\nselect LIST 1\ntype NOTICE \"Billy\"\npress 1\npress 1\n"
        "press 1\npress 2\n"
        "command CM_EDIT_EVENT\nselect LIST 2\ntype NOTICE \"Corey\"\npress 1\npress 1\n"
        "press 1\npress 2\n"
        "command CM_EDIT_WEEKLY\nselect LIST 1\ntype NOTICE \"Pay day later\"\npress OK\n"
        "press Cancel\n"
        "command CM_EDIT_TICKLER\nselect LIST 0\npress 1\npress 1\npress OK\n"
        "type TEXT \"Water the ferns\"\npress 1\n"
        "command CM_COMPRESS_EVENTS\npress OK\npress OK\n");
    ASSERT_EQ(edits.code, 0) << edits.Text();
    const auto names = scenario::ReadEventFile(home / "vog.d8a");
    ASSERT_GE(names.size(), 4u) << edits.Text();
    ASSERT_EQ(names[2].Notice(), "Billy") << edits.Text();
    ASSERT_EQ(names[3].Notice(), "Corey") << edits.Text();
    const IcalRun exported = Ical(home, "export");
    ASSERT_EQ(exported.code, 0) << exported.out;
    for (const char* summary :
         {"SUMMARY:Billy", "SUMMARY:Pay day later", "SUMMARY:Water the ferns"})
        EXPECT_NE(exported.out.find(summary), std::string::npos) << summary;
    auto expected = before;
    expected.erase("event 4");
    expected["event 2"] = before.at("event 3");
    expected["event 3"] = before.at("event 4");
    EXPECT_EQ(UidsOf(home), expected);
}
