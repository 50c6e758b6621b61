// Calendar files in the styles of other programs (tests/ical/corpus), each imported by vog-ical
// into an empty data directory and compared day by day over a year with an independent reading
// of the same file (python3-icalendar and python3-recurring-ical-events): every event comes on
// the days the file means, or vog-ical's report says why it does not.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/civil_days.h"
#include "calendar/date_types.h"
#include "calendar/year_table.h"
#include "events/due_check.h"
#include "recurring/tickler_record.h"
#include "recurring/weekly_record.h"
#include "recurring/weekly_rule.h"
#include "tests/scenario/event_files.h"
#include "tests/scenario/program_run.h"

namespace {

namespace fs = std::filesystem;
using scenario::ReadText;

constexpr char kToday[] = "2026-01-01 09:00";
constexpr int kYear = 2026;
constexpr char kZone[] = "America/New_York";

// Notes that tell of something kept otherwise than the file has it but that moves no day.
constexpr const char* kNotesThatMoveNoDay[] = {"held as a whole day", "text cut",
                                               "bytes that are not UTF-8",
                                               "could not be read and w", "alarm"};

using Days = std::set<std::string>;

std::string Iso(int year, int month, int day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

// Every day of the year, as the start-up check of that day sees it.
std::vector<CalDate> DaysOfTheYear() {
    std::vector<CalDate> out;
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= calendar::DaysInMonth(kYear, month); ++day)
            out.push_back(CalDate{static_cast<std::int16_t>(kYear), static_cast<std::int8_t>(day),
                                  static_cast<std::int8_t>(month)});
    return out;
}

std::string IsoOf(const CalDate& d) {
    return Iso(d.year, d.month, d.day);
}

template <typename Record, std::size_t Size, typename Decode>
std::vector<Record> ReadRecords(const fs::path& file, Decode decode) {
    const std::string bytes = fs::exists(file) ? ReadText(file) : std::string();
    std::vector<Record> out;
    for (std::size_t at = 0; at + Size <= bytes.size(); at += Size) {
        std::array<std::uint8_t, Size> one{};
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), Size, one.begin());
        out.push_back(decode(std::span<const std::uint8_t, Size>(one)));
    }
    return out;
}

// The days each record of the data directory comes on, by the file UID it was imported from: a
// record's UID in the map, or for an occurrence added on its own, the series' UID of the gone
// line "UID;RECURRENCE-ID=..." that follows it.
std::map<std::string, Days> VogDays(const fs::path& home) {
    const auto events = scenario::ReadEventFile(home / "vog.d8a");
    const auto weekly = ReadRecords<WeeklyRecord, recurring::kWeeklyRecordSize>(
        home / "vog.wee", [](auto b) { return recurring::DecodeWeekly(b); });
    const auto ticklers = ReadRecords<TicklerRecord, recurring::kTicklerRecordSize>(
        home / "vog.tic", [](auto b) { return recurring::DecodeTickler(b); });
    struct Line {
        std::string kind, slot, uid;
    };
    std::vector<Line> lines;
    std::istringstream text(ReadText(home / "vog.uid"));
    for (std::string line; std::getline(text, line);) {
        std::istringstream fields(line);
        Line l;
        std::string digest;
        if (std::getline(fields, l.kind, '\t') && std::getline(fields, l.slot, '\t') &&
            std::getline(fields, digest, '\t') && std::getline(fields, l.uid, '\t') &&
            (l.kind == "event" || l.kind == "weekly" || l.kind == "tickler" || l.kind == "gone"))
            lines.push_back(l);
    }
    const std::vector<CalDate> year = DaysOfTheYear();
    std::map<std::string, Days> out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if (l.kind == "gone") continue;
        std::string uid = l.uid;
        const std::string instance = ";RECURRENCE-ID=";
        if (i + 1 < lines.size() && lines[i + 1].kind == "gone" &&
            lines[i + 1].uid.find(instance) != std::string::npos)
            uid = lines[i + 1].uid.substr(0, lines[i + 1].uid.find(instance));
        Days& days = out[uid];
        const auto slot = static_cast<std::size_t>(std::stoi(l.slot));
        if (l.kind == "event") {
            for (const CalDate& d : year)
                if (events::DueCheckOn(events.at(slot), d) == events::kCurrent)
                    days.insert(IsoOf(d));
        } else if (l.kind == "weekly") {
            WeeklyRecord w = weekly.at(slot);
            for (const CalDate& d : year) {
                recurring::CatchUp(w, recurring::DayCount(d));
                if (recurring::DayCount(w.date) == recurring::DayCount(d)) days.insert(IsoOf(d));
            }
        } else {
            const TicklerRecord& t = ticklers.at(slot);
            for (const CalDate& d : year) {
                const int weekday = (calendar::DaysFromCivil(d.year, d.month, d.day) % 7 + 11) % 7;
                if (weekday == t.weekday) days.insert(IsoOf(d));
            }
        }
    }
    return out;
}

// The days the independent reader finds, by UID.
std::map<std::string, Days> FileDays(const fs::path& file, const fs::path& work) {
    const fs::path out = work / "days.txt";
    const std::string command = std::string("env TZ=") + kZone + " /usr/bin/python3 '" +
                                VOG_OCCURRENCES + "' '" + file.string() + "' " + Iso(kYear, 1, 1) +
                                " " + Iso(kYear, 12, 31) + " > '" + out.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::map<std::string, Days> days;
    std::istringstream lines(ReadText(out));
    for (std::string uid, day; lines >> uid >> day;) days[uid].insert(day);
    return days;
}

// The report's lines about `uid` that tell of a day moved, added or lost.
std::vector<std::string> ReasonsFor(const std::string& report, const std::string& uid) {
    std::vector<std::string> out;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with(uid + ":") && !line.starts_with(uid + " (")) continue;
        bool movesNoDay = false;
        for (const char* note : kNotesThatMoveNoDay)
            movesNoDay = movesNoDay || line.find(note) != std::string::npos;
        if (!movesNoDay) out.push_back(line);
    }
    return out;
}

std::string Listed(const Days& days) {
    std::string out;
    for (const std::string& d : days) out += d + " ";
    return out;
}

class IcalCorpusTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        BuildYearTable();  // the weekday rules need it
        work = scenario::FreshDirectory("ical-corpus");
    }
    void TearDown() override { fs::remove_all(work); }
    fs::path work;
};

TEST_P(IcalCorpusTest, EveryEventComesOnTheDaysTheFileMeansOrIsReported) {
    if (std::system("/usr/bin/python3 -c 'import icalendar, recurring_ical_events' 2>/dev/null") !=
        0)
        GTEST_SKIP() << "python3-icalendar or python3-recurring-ical-events is not installed";
    // The files are kept with LF line ends; the programs write CRLF.
    const std::string source = ReadText(fs::path(VOG_CORPUS) / GetParam());
    std::string crlf;
    for (const char c : source) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const fs::path file = work / "in.ics";
    std::ofstream(file, std::ios::binary) << crlf;
    const fs::path home = work / "home";
    fs::create_directory(home);
    const fs::path out = work / "report.txt";
    const std::string command = std::string("env TZ=") + kZone + " VOG_CLOCK='" + kToday +
                                "' VOG_HOME='" + home.string() + "' '" + VOG_ICAL + "' import '" +
                                file.string() + "' > '" + out.string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadText(out);
    const std::string report = ReadText(out);
    const auto expected = FileDays(file, work);
    ASSERT_FALSE(expected.empty());
    auto vog = VogDays(home);
    for (const auto& [uid, days] : expected) {
        const Days& got = vog[uid];
        if (got == days) continue;
        EXPECT_FALSE(ReasonsFor(report, uid).empty())
            << uid << " differs without a word\n  file: " << Listed(days)
            << "\n  Vog:  " << Listed(got) << "\n"
            << report;
    }
    for (const auto& [uid, days] : vog)
        EXPECT_TRUE(days.empty() || expected.contains(uid)) << uid << " is not in the file";
}

INSTANTIATE_TEST_SUITE_P(Files, IcalCorpusTest,
                         ::testing::Values("google.ics", "apple.ics", "outlook.ics",
                                           "mozilla-old.ics", "latin1.ics", "libical.ics",
                                           "rules.ics"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             std::string name = param.param;
                             name = name.substr(0, name.find('.'));
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
