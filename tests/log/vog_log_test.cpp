// vog-log over fixture directories: each client's total line equals the work log list's of the
// real program on generated logs under several regional settings; the exports read back by
// independent readers give every stretch and the same total; periods, open stretches, unmatched
// log-offs and damaged logs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scenario/event_files.h"
#include "tests/scenario/program_run.h"
#include "tests/worklog/worklog_fixture.h"
#include "tools/log/local_time.h"
#include "tools/log/report.h"

namespace {

using namespace worklog;
using namespace worklog::fixture;
using scenario::ReadText;
namespace chr = std::chrono;

// `code` stays -1 for a run that did not end by a normal exit, so it equals none of the exit codes
// the tests expect. `Lines` splits the standard output alone; what went to the error output is
// looked at through `err`.
struct ToolRun {
    int code = -1;
    std::string out;
    std::string err;
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

// Single quotes keep blanks and other special characters of a path from the shell that
// `RunCommand` goes through. The path itself must hold no single quote.
std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// Both outputs go to fixed files in `dir`, which the next run there overwrites, so they are read
// into the result at once. A test can therefore hold the results of several runs side by side.
ToolRun RunCommand(const std::string& command, const fs::path& dir) {
    // The status of std::system is a wait status, not an exit code: exit code 2 would show up as
    // another number if it were not unpacked with WEXITSTATUS, and that macro only means something
    // when WIFEXITED holds.
    const int status = std::system(
        (command + " >" + Quoted(dir / "out.txt") + " 2>" + Quoted(dir / "err.txt")).c_str());
    return ToolRun{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(dir / "out.txt"),
                   ReadText(dir / "err.txt")};
}

// A stamp some minutes later, on the calendar of the standard library (not the program's).
LogStamp Later(const LogStamp& s, int minutes, std::int16_t kind) {
    // The minute may go far past 59 here; the sum is a plain count of minutes since the epoch, so
    // hours, days, months and leap days carry by themselves. 31 December 2023 22:10 plus 173
    // minutes comes out as 1 January 2024 01:03.
    const chr::sys_days day{chr::year{s.date.year} / s.date.month / s.date.day};
    const chr::sys_time<chr::minutes> at =
        day + chr::hours{s.time.hour} + chr::minutes{s.time.minute + minutes};
    // Rounding down to whole days gives the date, and what is left over is the time of day. Both
    // must use the same rounding, or date and clock would part at midnight.
    const chr::year_month_day ymd{chr::floor<chr::days>(at)};
    const auto clock = chr::hh_mm_ss{at - chr::floor<chr::days>(at)};
    return Stamp(int{ymd.year()}, static_cast<int>(unsigned{ymd.month()}),
                 static_cast<int>(unsigned{ymd.day()}), static_cast<int>(clock.hours().count()),
                 static_cast<int>(clock.minutes().count()), kind);
}

// A log of stretches across midnight, month ends, year ends and 29 February, among a few hundred
// seeded ones, with tasks switched, a second log-on while one is open and a log-off without a
// log-on. `open` leaves the last stretch logged on.
std::vector<WorkLogRecord> GeneratedLog(std::uint32_t seed, bool open) {
    // The same seed always gives the same log, so a failing comparison can be run again. The fixed
    // stretches come first because a test names one of the records by its number.
    std::vector<WorkLogRecord> log;
    const auto stretch = [&log](const LogStamp& on, int minutes, const char* task) {
        log.push_back(Work(on, task));
        log.push_back(Work(Later(on, minutes, kLogOff)));
    };
    // Each stretch is two records, so these five fill records 1 to 10 and the lone log-off after
    // them is record 11, the number EachClientsTotalIsTheListsTotalLine looks for in the error
    // output. A stretch added or removed here changes that number.
    stretch(Stamp(2023, 12, 31, 22, 10, kLogOn), 173, "Year end");
    stretch(Stamp(2024, 1, 31, 23, 0, kLogOn), 107, "Month end");
    // 1570 minutes are 26:10 hours, so this one ends on 29 February at 22:10, before the next
    // begins at 23:30.
    stretch(Stamp(2024, 2, 28, 20, 0, kLogOn), 1570, "Leap day");
    stretch(Stamp(2024, 2, 29, 23, 30, kLogOn), 45, "After it");
    stretch(Stamp(2024, 4, 30, 23, 59, kLogOn), 1, "One minute");
    log.push_back(Work(Stamp(2024, 5, 2, 8, 0, kLogOff)));  // no log-on before it
    log.push_back(Work(Stamp(2024, 5, 3, 8, 0, kLogOn), "First"));
    log.push_back(Work(Stamp(2024, 5, 3, 9, 0, kLogOn), "Second"));  // changes nothing
    log.push_back(Work(Stamp(2024, 5, 3, 10, 17, kLogOff)));
    std::uint32_t state = seed;
    // A linear congruential step that wraps at 32 bits, giving 0 to `below` - 1; `below` must not
    // be 0. The low eight bits are dropped because in a generator of this kind they repeat after
    // short periods. Each call moves `state` on, so changing the order or number of calls changes
    // the whole log that follows.
    const auto next = [&state](std::uint32_t below) {
        state = state * 1664525U + 1013904223U;
        return static_cast<int>((state >> 8) % below);
    };
    constexpr const char* kTasks[] = {"Design", "Build", "", "Fifteen chars!!"};
    LogStamp at = Stamp(2024, 6, 1, 7, 0, kLogOn);
    for (int i = 0; i < 300; ++i) {
        // The gap is 60 to 4059 minutes from the end of the stretch before, so the generated
        // stretches never overlap and the stamps only rise.
        at = Later(at, 60 + next(4000), kLogOn);
        // About one stretch in ten lasts a day or more, 1440 to 4439 minutes; the others last 1 to
        // 600. None is empty.
        const int minutes = next(10) == 0 ? 1440 + next(3000) : 1 + next(600);
        stretch(at, minutes, kTasks[next(4)]);
        // Moves `at` to the log-off just written, from which the next gap and the open log-on
        // after the loop are counted.
        at = Later(at, minutes, kLogOn);
    }
    if (open) log.push_back(Work(Later(at, 30, kLogOn), "Still on"));
    return log;
}

// One fresh directory per test serves as the data directory of both vog-log and the real program,
// so both read the very same files. It also takes the captured outputs and the exports.
class VogLog : public testing::Test {
  protected:
    void SetUp() override {
        dir = scenario::FreshDirectory("vog-log");
        scenario::WriteEventFile(dir / "vog.d8a", {});
        scenario::WriteEventFile(dir / "vog.sav", {});
        WriteComputerLog(dir / "vog.cot", {LogStamp{}});
        Settings();
    }
    // No notice when nothing is due, the window stays, the Job menu, no client logged on.
    void Settings() const {
        // Opening the stream empties the old file. `ListTotal` writes the settings again before
        // every run, so that each run starts from these whatever the one before left in vog.ini.
        std::ofstream(dir / "vog.ini") << "[vog]\nNotice=NoNotice\nDisplay=Standard\nTask=Job\n";
    }
    // After a failure the directory stays, with the logs, the exports and the last outputs to look
    // at.
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }
    // `arguments` reaches the shell as it stands, so several words can be given in one string and
    // callers must quote paths themselves. The exit code is left to the caller, since some tests
    // expect a refusal.
    ToolRun Log(const std::string& arguments, const std::string& zone = "UTC") const {
        return RunCommand("env LC_ALL=C TZ=" + zone + " VOG_HOME=" + Quoted(dir) + " " +
                              Quoted(VOG_LOG) + " " + arguments,
                          dir);
    }
    // The checker's "stretches=N open=K minutes=M" for an export read back.
    std::string ReadBack(const std::string& kind, const fs::path& file,
                         const std::string& extra = "", const std::string& zone = "UTC") const {
        // Only the first line of the checker's output is the summary to compare. `extra` is passed
        // on unquoted, like the arguments of `Log`.
        const ToolRun r =
            RunCommand("env TZ=" + zone + " /usr/bin/python3 " + Quoted(VOG_CHECK_EXPORTS) + " " +
                           kind + " " + Quoted(file) + " " + extra,
                       dir);
        EXPECT_EQ(r.code, 0) << r.err;
        return r.out.substr(0, r.out.find('\n'));
    }
    // The total line of a list through the real program: the work log list of client number
    // `job`, or the computer log's list for job 0.
    std::string ListTotal(int job) const {
        // Jobs count from 1 but the list is selected from 0, so job 3 becomes "select 302 2".
        const std::string script = job == 0 ? std::string("menu 45\nshow\npress OK\n")
                                            : "menu 46\nselect 302 " + std::to_string(job - 1) +
                                                  "\npress OK\ntype 102 \"Check\"\npress OK\n"
                                                  "menu 48\nshow\npress OK\n";
        Settings();
        // The clock must lie after every stamp in the logs. The longest log `GeneratedLog` can
        // make runs 300 times 4059 + 4439 minutes, about 1770 days from 1 June 2024, and so ends
        // in April 2029.
        const scenario::Transcript t =
            scenario::RunProgram(VOG_PROGRAM, dir, "2030-01-01 09:00", script);
        EXPECT_EQ(t.code, 0) << t.Text();
        // The opening quote is part of the search, so that only a text beginning with the words
        // matches, not one that has them further on.
        const std::string total = job == 0 ? "\"Total Computer Time - " : "\"Total - ";
        for (const std::string& line : t.lines) {
            const std::size_t at = line.find(total);
            // Cuts off the opening quote and the last character of the line, which is the closing
            // quote: from "Total - 1" in quotes, 11 characters, 9 are kept.
            if (at != std::string::npos) return line.substr(at + 1, line.size() - at - 2);
        }
        // The failure is recorded here, so the empty text returned cannot let a comparison pass
        // unnoticed.
        ADD_FAILURE() << "no total line\n" << t.Text();
        return {};
    }

    fs::path dir;
};

// ---- The totals side by side with the program's list
// ---------------------------------------------

TEST_F(VogLog, EachClientsTotalIsTheListsTotalLine) {
    struct Case {
        const char* winIni;
        const char* rate;
    };
    // Each case pairs regional settings with a rate written to suit them, such as "12,75" where
    // the decimal sign is a comma. The currency signs are single bytes of the Windows code page,
    // not UTF-8.
    const std::vector<Case> cases{
        {"", "20.00"},
        {"[intl]\niTime=1\nsTime=.\nsCurrency=\x80\nsDecimal=,\niCurrDigits=3\n", "12,75"},
        {"[intl]\niTime=0\nsTime=h\nsCurrency=\xa3\niCurrDigits=0\nsShortDate=dd.MM.yy\n"
         "sDate=.\n",
         "33.3"},
    };
    // Runs on through all cases: three client logs and one computer log each, so seeds 7 to 10 in
    // the first case, 11 to 14 in the second, and no log is used twice.
    std::uint32_t seed = 7;
    for (const Case& c : cases) {
        std::ofstream(dir / "win.ini") << c.winIni;
        WriteClientFile(dir / "vog.cli",
                        {Client("Acme Widgets", "Rockets", c.rate), Client("Bolt", "Screws", "7.5"),
                         Client("Cog \xe9tude", "Gears", "")});
        for (int job = 1; job <= 3; ++job) {
            WriteWorkLog(dir / ("C" + std::to_string(job) + ".clm"),
                         GeneratedLog(seed++, job == 2));
        }
        // The program lists all three totals first; the tool then reads the files as those runs
        // left them.
        std::vector<std::string> listed;
        for (int job = 1; job <= 3; ++job) listed.push_back(ListTotal(job));
        const ToolRun r = Log("report");
        ASSERT_EQ(r.code, 0) << r.err;
        for (int job = 1; job <= 3; ++job) {
            const std::string& total = listed[static_cast<std::size_t>(job - 1)];
            // Counting, rather than stopping at the first match, also catches a total line printed
            // twice for one client.
            int found = 0;
            for (const std::string& line : r.Lines()) {
                if (line.starts_with("      " + std::to_string(job) + "  ") &&
                    line.ends_with("  " + total)) {
                    // The line must carry the client's number in its column and end in the
                    // program's total, character for character, so separators, currency sign and
                    // rounding are compared along with the hours.
                    ++found;
                }
            }
            EXPECT_EQ(found, 1) << c.winIni << "\nlist: " << total << "\n" << r.out;
        }
        EXPECT_NE(r.err.find("C1.clm: record 11 is a log-off without a log-on; left out"),
                  std::string::npos)
            << r.err;

        // The computer log holds bare stamps without tasks, after one empty stamp at its head, as
        // in `SetUp`.
        std::vector<LogStamp> computer{LogStamp{}};
        for (const WorkLogRecord& w : GeneratedLog(seed++, true)) computer.push_back(w.stamp);
        WriteComputerLog(dir / "vog.cot", computer);
        const std::string listedComputer = ListTotal(0);
        const ToolRun rc = Log("report --computer --by week");
        ASSERT_EQ(rc.code, 0) << rc.err;
        EXPECT_TRUE(rc.out.ends_with("\n\n" + listedComputer + "\n")) << listedComputer << "\n"
                                                                      << rc.out;
    }
}

// ---- Exports read back -------------------------------------------------------------------------

class VogLogExports : public VogLog {
  protected:
    // The base class must go first: it makes `dir`, which the files below are written to.
    void SetUp() override {
        VogLog::SetUp();
        WriteClientFile(dir / "vog.cli",
                        {Client("Acme, \"Widgets\"", "Rockets"), Client("Bolt", "Screws", "7.5")});
        // Stretches one after another (Timewarrior takes no overlap), across the night, a month
        // end, a year end, 29 February and a change of summer time, then one left open.
        WriteWorkLog(dir / "C1.clm", {Work(Stamp(2023, 12, 31, 22, 0, kLogOn), "Year; end"),
                                      Work(Stamp(2024, 1, 1, 1, 30, kLogOff)),
                                      Work(Stamp(2024, 2, 29, 23, 0, kLogOn), "Leap \xe9"),
                                      Work(Stamp(2024, 3, 1, 0, 45, kLogOff)),
                                      Work(Stamp(2024, 3, 31, 1, 0, kLogOn), "Summer time"),
                                      Work(Stamp(2024, 3, 31, 4, 0, kLogOff)),
                                      Work(Stamp(2024, 4, 2, 9, 0, kLogOn), "Open")});
        // The third record has no log-on before it and is left out. That leaves one stretch here
        // and four in C1.clm, the last of them open: the "stretches=5 open=1" of the export tests.
        WriteWorkLog(dir / "C2.clm", {Work(Stamp(2024, 1, 31, 23, 50, kLogOn), "Month end"),
                                      Work(Stamp(2024, 2, 1, 0, 20, kLogOff)),
                                      Work(Stamp(2024, 2, 1, 8, 0, kLogOff))});
    }
    // 3:30 + 1:45 + 3:00 + 0:30 on the calendar.
    static constexpr int kMinutes = 210 + 105 + 180 + 30;
};

TEST(IsoWeek, TheWeekOfTheFirstThursday) {
    struct Case {
        CalDate date;
        int year;
        int week;
    };
    // CalDate takes year, day, month, so {2024, 30, 12} is 30 December. That Monday's week has its
    // Thursday on 2 January 2025 and is week 1 of 2025; 1 January 2021 is a Friday whose Thursday
    // was 31 December, so it still counts to week 53 of 2020.
    const std::vector<Case> cases{
        {CalDate{2024, 1, 1}, 2024, 1},    {CalDate{2024, 30, 12}, 2025, 1},
        {CalDate{2021, 1, 1}, 2020, 53},   {CalDate{2020, 31, 12}, 2020, 53},
        {CalDate{2023, 1, 1}, 2022, 52},   {CalDate{2024, 29, 2}, 2024, 9},
        {CalDate{2026, 28, 12}, 2026, 53}, {CalDate{2027, 3, 1}, 2026, 53},
    };
    for (const Case& c : cases) {
        const vlog::IsoWeek w = vlog::IsoWeekOf(c.date);
        EXPECT_EQ(std::pair(w.year, w.week), std::pair(c.year, c.week))
            << c.date.year << "-" << int{c.date.month} << "-" << int{c.date.day};
    }
}

TEST_F(VogLogExports, TheCsvGivesEveryStretch) {
    const ToolRun r = Log("export --csv " + Quoted(dir / "log.csv"));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadBack("csv", dir / "log.csv"),
              "stretches=5 open=1 minutes=" + std::to_string(kMinutes));
    EXPECT_NE(r.err.find("C2.clm: record 3 is a log-off without a log-on"), std::string::npos);
    // The period goes by the log-on. The stretch begun on 29 February at 23:00 counts with all its
    // 105 minutes although it ends in March, while the one begun on 31 January stays out although
    // it ends in February.
    ASSERT_EQ(Log("export --csv --from 2024-02-01 --to 2024-02-29 " + Quoted(dir / "feb.csv")).code,
              0);
    EXPECT_EQ(ReadBack("csv", dir / "feb.csv"), "stretches=1 open=0 minutes=105");
    const std::string csv = ReadText(dir / "log.csv");
    // 105 minutes are 1.75 hours, at 20.00 that is 35.00. The quotes in the client's name are
    // doubled inside a quoted field, and the single byte E9 of the log comes out as UTF-8.
    EXPECT_NE(csv.find("2024-02-29T23:00:00,2024-03-01T00:45:00,105,1.75,1,\"Acme, "
                       "\"\"Widgets\"\"\",Leap \u00e9,20.00,35.00,closed\r\n"),
              std::string::npos)
        << csv;
}

TEST_F(VogLogExports, TheCalendarParsesWithItsZone) {
    // In UTC the stretches last what the calendar says; in Berlin the night of 31 March is an
    // hour shorter, which the calendar's own zone rules must show.
    for (const auto& [zone, minutes] :
         {std::pair<std::string, int>{"UTC", kMinutes}, {"Europe/Berlin", kMinutes - 60}}) {
        // On 31 March Berlin's clocks go from 02:00 to 03:00, so the stretch from 01:00 to 04:00
        // lasts two hours and the sum falls from 525 to 465 minutes.
        const ToolRun r = Log("export --ical " + Quoted(dir / "log.ics"), zone);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(ReadBack("ical", dir / "log.ics", "", zone),
                  "stretches=5 open=1 minutes=" + std::to_string(minutes))
            << zone;
    }
    // The loop ends with Berlin, so log.ics now holds that zone's export; the second export must
    // use the same zone to be comparable.
    const std::string first = ReadText(dir / "log.ics");
    ASSERT_EQ(Log("export --ical " + Quoted(dir / "again.ics"), "Europe/Berlin").code, 0);
    EXPECT_EQ(ReadText(dir / "again.ics"), first) << "the same file, UIDs and all, every time";
    // The UID is made of the log's file name and the number of the log-on record: the stretch of
    // 31 March begins at record 5 of C1.clm.
    EXPECT_NE(first.find("UID:C1.clm-5@vog-log\r\n"), std::string::npos);
    EXPECT_NE(first.find("DTSTART;TZID=Europe/Berlin:20240331T010000\r\n"), std::string::npos);
}

TEST_F(VogLogExports, TimewarriorReplaysToTheSameTotal) {
    const ToolRun r = Log("export --timewarrior " + Quoted(dir / "log.json"));
    ASSERT_EQ(r.code, 0) << r.err;
    const fs::path database = dir / "timew";
    fs::create_directories(database);
    EXPECT_EQ(ReadBack("timew", dir / "log.json", Quoted(database)),
              "stretches=5 open=1 minutes=" + std::to_string(kMinutes));
    const ToolRun report = Log("report");
    // 525 minutes are 8:45 hours. The open stretch is among the five exported but adds nothing to
    // either total.
    EXPECT_NE(report.out.find("All clients - 8:45 hours is"), std::string::npos) << report.out;
}

// ---- The report's periods
// ------------------------------------------------------------------------

TEST_F(VogLogExports, StretchesBelongToThePeriodOfTheirLogOn) {
    struct Case {
        const char* arguments;
        std::vector<std::string> rows;
    };
    // The stretch from 31 December to 1 January belongs wholly to 2023, so --from 2024-01-01 drops
    // it, including the hours after midnight. --to 2024-03-30 drops the one of 31 March. The last
    // case also shows that a client's name is found whatever its capitals.
    const std::vector<Case> cases{
        {"--by day",
         {"2023-12-31        1  Acme, \"Widgets\"                      3:30       $70.00",
          "2024-01-31        2  Bolt                                 0:30        $3.75",
          "2024-02-29        1  Acme, \"Widgets\"                      1:45       $35.00",
          "2024-03-31        1  Acme, \"Widgets\"                      3:00       $60.00"}},
        {"--by week",  // 31 December 2023 is a Sunday: the last day of 2023's week 52
         {"2023-W52          1  Acme, \"Widgets\"                      3:30       $70.00",
          "2024-W05          2  Bolt                                 0:30        $3.75",
          "2024-W09          1  Acme, \"Widgets\"                      1:45       $35.00",
          "2024-W13          1  Acme, \"Widgets\"                      3:00       $60.00"}},
        {"--by month --from 2024-01-01 --to 2024-03-30",
         {"2024-01           2  Bolt                                 0:30        $3.75",
          "2024-02           1  Acme, \"Widgets\"                      1:45       $35.00"}},
        {"--by task --client bolt",
         {"      2  Bolt                            Month end             0:30        $3.75"}},
    };
    for (const Case& c : cases) {
        const ToolRun r = Log(std::string("report ") + c.arguments);
        ASSERT_EQ(r.code, 0) << r.err;
        const std::vector<std::string> lines = r.Lines();
        std::vector<std::string> rows;
        for (std::size_t n = 1; n < lines.size() && !lines[n].empty(); ++n)
            rows.push_back(lines[n]);
        EXPECT_EQ(rows, c.rows) << c.arguments << "\n" << r.out;
    }
    const ToolRun all = Log("report");
    EXPECT_NE(all.out.find("Open (logged on now, not counted):\n2024-04-02 09:00        1  Acme, "
                           "\"Widgets\"                 Open\n"),
              std::string::npos)
        << all.out;
    // Only the three closed stretches of the first client: 210 + 105 + 180 minutes are 8:15 hours,
    // and 8.25 times 20.00 is 165.00.
    EXPECT_NE(all.out.find("Total - 8:15 hours at $20.00 is $165.00"), std::string::npos);
}

TEST_F(VogLog, TheComputerLogIsReportedWithItsOwnTotal) {
    WriteComputerLog(
        dir / "vog.cot",
        {LogStamp{}, Stamp(2024, 12, 31, 20, 0, kLogOn), Stamp(2025, 1, 1, 6, 40, kLogOff),
         Stamp(2025, 1, 1, 8, 0, kLogOn), Stamp(2025, 1, 1, 8, 30, kLogOff)});
    std::ofstream(dir / "win.ini") << "[intl]\nsTime=.\n";
    const ToolRun r = Log("report --computer --by month");
    ASSERT_EQ(r.code, 0) << r.err;
    // With sTime set to a point, 10.40 means 10 hours 40 minutes, not a decimal fraction. The
    // night from 20:00 to 06:40 counts wholly to December, and 10:40 plus 0:30 gives 11.10.
    EXPECT_EQ(r.out,
              "Period          Hours\n2024-12         10.40\n2025-01          0.30\n\n"
              "Total Computer Time - 11.10\n");
}

// ---- Damaged input and the command line
// ----------------------------------------------------------

TEST_F(VogLog, ADamagedLogNamesItsFileAndRecord) {
    WriteClientFile(dir / "vog.cli", {Client("Acme Widgets", "Rockets")});
    struct Case {
        LogStamp bad;
        const char* why;
    };
    const std::vector<Case> cases{
        {Stamp(2024, 2, 30, 9, 0, kLogOff), "30 February"},
        {Stamp(2023, 2, 29, 9, 0, kLogOff), "29 February of a common year"},
        {Stamp(2024, 3, 1, 24, 0, kLogOff), "hour 24"},
        {Stamp(2024, 3, 1, 9, 0, 3), "kind 3"},
    };
    for (const Case& c : cases) {
        WriteWorkLog(dir / "C1.clm",
                     {Work(Stamp(2024, 2, 1, 9, 0, kLogOn), "Design"), Work(c.bad)});
        // Neither command may print a part of its result before it meets the bad record, hence the
        // empty standard output expected below.
        for (const char* command : {"report", "export --csv"}) {
            const ToolRun r = Log(command);
            EXPECT_EQ(r.code, 1) << c.why;
            EXPECT_EQ(r.err,
                      "vog-log: C1.clm: record 2 is damaged (no date, time or kind the "
                      "program writes)\n")
                << c.why;
            EXPECT_EQ(r.out, "") << c.why;
        }
    }
    // A record cut short by a broken write is what the next one written replaces: left out.
    WriteWorkLog(dir / "C1.clm", {Work(Stamp(2024, 2, 1, 9, 0, kLogOn), "Design"),
                                  Work(Stamp(2024, 2, 1, 10, 0, kLogOff))});
    // Seven stray bytes after two whole records are reported as record 3. Unlike a damaged record
    // this is only a notice: the exit code stays 0 and the hour from 9:00 to 10:00 is still
    // counted.
    Append(dir / "C1.clm", std::vector<std::uint8_t>(7, 1));
    const ToolRun cut = Log("report");
    EXPECT_EQ(cut.code, 0);
    EXPECT_NE(cut.err.find("C1.clm: record 3 is not whole"), std::string::npos) << cut.err;
    EXPECT_NE(cut.out.find("Total - 1:00 hours"), std::string::npos) << cut.out;
}

TEST_F(VogLog, WrongCommandsAndFilesAreRefused) {
    WriteClientFile(dir / "vog.cli", {Client("Acme Widgets", "Rockets")});
    struct Case {
        const char* arguments;
        int code;
        const char* error;
    };
    // Exit code 2 stands for a command line that cannot be understood, 1 for a good command that
    // fails on the data or the files. 30 February has the right form but is no date, so it is
    // refused as a wrong argument.
    const std::vector<Case> cases{
        {"", 2, "a command is missing"},
        {"report --by year", 2, "--by wants day, week, month, client or task"},
        {"report --from 2024-02-30", 2, "--from wants a date as YYYY-MM-DD"},
        {"report --to", 2, "--to wants a value"},
        {"export", 2, "export wants --csv, --ical or --timewarrior"},
        {"export --csv --by day", 2, "export takes no --by"},
        {"report --client Nobody", 1, "no live client is numbered or named \"Nobody\""},
        {"export --csv /nonexistent/dir/x.csv", 1, "/nonexistent/dir/x.csv cannot be written"},
    };
    for (const Case& c : cases) {
        const ToolRun r = Log(c.arguments);
        EXPECT_EQ(r.code, c.code) << c.arguments;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << c.arguments << "\n" << r.err;
    }
    const ToolRun help = Log("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.starts_with("usage: vog-log report")) << help.out;

    // Replaces the client file written above with 123 bytes. The zero bytes come from a counted
    // string because a plain literal would end at the first of them.
    std::ofstream(dir / "vog.cli", std::ios::binary | std::ios::trunc)
        << "7" << std::string(122, '\0');
    const ToolRun old = Log("report");
    EXPECT_EQ(old.code, 1);
    EXPECT_NE(old.err.find("vog.cli is of an older layout"), std::string::npos) << old.err;
}

// ---- Local time against UTC ---------------------------------------------------------------------

TEST(LocalZone, ChangesOfSummerTimeResolveOneWay) {
    // Copied into a string before the change, as setenv may invalidate what getenv returned. The
    // zone belongs to the whole process, so later tests would see Berlin if it were not put back.
    const std::string saved = std::getenv("TZ") ? std::getenv("TZ") : "";
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    // Only the years are passed in; the zone comes from the process, so this must follow setenv
    // and tzset.
    const vlog::LocalZone zone(2024, 2024);
    const auto utc = [](int month, int day, int hour, int minute) {
        const chr::sys_days d{chr::year{2024} / month / day};
        return (d + chr::hours{hour} + chr::minutes{minute}).time_since_epoch() / chr::seconds{1};
    };
    struct Case {
        vlog::Stamp local;
        std::int64_t expected;
        const char* why;
    };
    // ClockTime takes the minute first: {30, 2} is 02:30. On 31 March that time does not exist,
    // and the winter offset of +1 makes it 01:30 UTC, later than the 01:00 UTC of 03:00. On 27
    // October it comes at 00:30 and again at 01:30 UTC, and the first is taken.
    const std::vector<Case> cases{
        {{CalDate{2024, 15, 1}, ClockTime{0, 12}}, utc(1, 15, 11, 0), "winter: +1"},
        {{CalDate{2024, 1, 7}, ClockTime{0, 12}}, utc(7, 1, 10, 0), "summer: +2"},
        {{CalDate{2024, 31, 3}, ClockTime{30, 2}}, utc(3, 31, 1, 30), "skipped: the offset before"},
        {{CalDate{2024, 31, 3}, ClockTime{0, 3}}, utc(3, 31, 1, 0), "the first summer minute"},
        {{CalDate{2024, 27, 10}, ClockTime{30, 2}}, utc(10, 27, 0, 30), "twice: the first"},
        {{CalDate{2024, 27, 10}, ClockTime{0, 3}}, utc(10, 27, 2, 0), "after the change"},
    };
    for (const Case& c : cases) EXPECT_EQ(zone.UtcSeconds(c.local), c.expected) << c.why;
    // The check on the size guards the indexing below. Each start is the local time by the offset
    // in force until then: 02:00 in March, 03:00 in October, both 01:00 UTC.
    ASSERT_EQ(zone.Observances().size(), 3U);
    EXPECT_EQ(zone.Observances()[1].start, "20240331T020000");
    EXPECT_EQ(zone.Observances()[2].start, "20241027T030000");
    // A TZ that was not set was saved as empty text. It is removed again rather than set to empty,
    // which would mean UTC instead of the system's zone.
    if (saved.empty()) {
        ::unsetenv("TZ");
    } else {
        ::setenv("TZ", saved.c_str(), 1);
    }
    ::tzset();
}

}  // namespace
