// vog-log: reports and exports of Vog's work logs and computer log, read-only over the data
// directory of `vog` ($VOG_HOME, else the XDG data directory). See `vog-log --help`.
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/regional.h"
#include "platform/win.h"
#include "records/data_paths.h"
#include "records/replace_file.h"
#include "tools/log/exports.h"
#include "tools/log/log_data.h"
#include "tools/log/report.h"

namespace {

// Kept apart from the 1 of a failed read or write, so a script can tell a wrong command line from
// bad data. It is returned before any log is opened.
constexpr int kUsageError = 2;

constexpr std::string_view kHelp =
    R"(usage: vog-log report [--client JOB|NAME] [--from DATE] [--to DATE]
                      [--by day|week|month|client|task]
       vog-log report --computer [--from DATE] [--to DATE] [--by day|week|month]
       vog-log export --csv|--ical|--timewarrior [--client JOB|NAME] [--from DATE]
                      [--to DATE] [FILE]
       vog-log --help

Reads the work logs of Vog's clients and its computer log from the data directory ($VOG_HOME,
else ~/.local/share/vog) and changes nothing there.

report      a table of hours (H:MM with the time separator of win.ini) and bills per period,
            client or task, the stretches still open, and each client's total line exactly as
            the work log list shows it; with --computer the computer log and its total
  --client  one client, by job number or name (every live client without it)
  --from, --to
            only stretches logged on from / up to this day, as YYYY-MM-DD (reports and
            exports)
  --by      day, week (ISO weeks, 2024-W11), month, client (the default) or task; a stretch
            belongs to the day, week and month of its log-on
export      one record a stretch, to FILE (written whole or not at all) or standard output
  --csv     RFC 4180 with a header row: start,end,minutes,hours,job,client,task,rate,amount,status
  --ical    iCalendar: a VEVENT a stretch in local time with the zone's VTIMEZONE, SUMMARY
            "client: task", a UID that stays the same at every export
  --timewarrior
            the JSON of `timew export`: UTC times, the client's name and the task as tags

A stretch logged on now is listed and marked open and counted in no total. A log-off without a
log-on is left out and reported on standard error. Exit status: 0 done, 1 a file cannot be read
or written or a log is damaged (the message names the file and record), 2 a wrong command line.
)";

// Writes to standard error, so a redirected export never holds the message. It returns the exit
// status, which lets main refuse a command line in a single return statement.
int Usage(std::string_view why) {
    std::cerr << "vog-log: " << why << "\n"
              << "Try 'vog-log --help'.\n";
    return kUsageError;
}

// Writes `text` at `path` whole or not at all.
bool WriteWhole(const std::string& path, const std::string& text) {
    // Once this succeeds, the replacement must end in exactly one of AbortReplaceFile or
    // CommitReplaceFile.
    const HFILE work = BeginReplaceFile(path.c_str(), nullptr);
    if (work == HFILE_ERROR) return false;
    // A short write counts as a failure, for instance on a full disk. A text too large for UINT
    // also ends here, because the count written can't equal its full size.
    if (_lwrite(work, text.data(), static_cast<UINT>(text.size())) != text.size()) {
        AbortReplaceFile(work);
        return false;
    }
    return CommitReplaceFile(work) != FALSE;
}

// Without a file the text goes to standard output. The flush brings a failed write to light now,
// while it can still become exit status 1, rather than at program end when it would go unnoticed.
int Emit(const std::optional<std::string>& file, const std::string& text) {
    if (!file) {
        std::cout << text;
        return std::cout.flush() ? 0 : 1;
    }
    if (!WriteWhole(*file, text)) {
        std::cerr << "vog-log: " << *file << " cannot be written\n";
        return 1;
    }
    return 0;
}

// The outcome of Parse. When error is not empty the other fields may be half filled, so main tests
// it before using them.
struct CommandLine {
    std::string command;
    std::string client;
    bool computer = false;
    vlog::ReportOptions report;
    std::string format;  // csv, ical or timewarrior
    std::optional<std::string> file;
    // Needed because report.by can't tell a typed "--by client" from the default, and export must
    // refuse the option even then.
    bool grouped = false;  // --by was given
    std::string error;
};

// The match is exact and case-sensitive: "week" gives Week, while "Week" or "weeks" gives nullopt,
// which Parse turns into an error.
std::optional<vlog::GroupBy> GroupOf(std::string_view word) {
    constexpr std::pair<std::string_view, vlog::GroupBy> kGroups[] = {
        {"day", vlog::GroupBy::Day},
        {"week", vlog::GroupBy::Week},
        {"month", vlog::GroupBy::Month},
        {"client", vlog::GroupBy::Client},
        {"task", vlog::GroupBy::Task}};
    for (const auto& [name, group] : kGroups) {
        if (word == name) return group;
    }
    return std::nullopt;
}

// The list must not be empty, and its first word must already be known as report or export; main
// checks both. Parsing stops at the first error, so the message names the earliest wrong word.
CommandLine Parse(const std::vector<std::string>& words) {
    CommandLine line;
    line.command = words.front();
    for (std::size_t i = 1; i < words.size() && line.error.empty(); ++i) {
        const std::string& w = words[i];
        const bool hasValue = i + 1 < words.size();
        // Moves i onto the value, so the loop's own step then passes it. In "report --from
        // 2024-03-01 --by", i is 1 at --from, 2 after this call and 3 at --by. Call it at most
        // once per option, since hasValue speaks only for the next word.
        const auto value = [&]() -> std::string { return hasValue ? words[++i] : std::string(); };
        if (w == "--client" || w == "--from" || w == "--to" || w == "--by") {
            if (!hasValue) {
                line.error = w + " wants a value";
                break;
            }
        }
        if (w == "--client") {
            line.client = value();
        } else if (w == "--from" || w == "--to") {
            // The text is kept because the message quotes it. A bad date stores an empty bound,
            // but error is set then and main stops before using it. A repeated option replaces the
            // earlier value.
            const std::string text = value();
            const std::optional<CalDate> date = vlog::ParseIsoDate(text);
            if (!date)
                (line.error = w).append(" wants a date as YYYY-MM-DD, not \"").append(text) += '"';
            (w == "--from" ? line.report.from : line.report.to) = date;
        } else if (w == "--by") {
            const std::string text = value();
            const std::optional<vlog::GroupBy> by = GroupOf(text);
            if (!by)
                line.error = "--by wants day, week, month, client or task, not \"" + text + "\"";
            // The fallback only fills the field after a bad word; error already keeps it from
            // being used.
            line.report.by = by.value_or(vlog::GroupBy::Client);
            line.grouped = true;
        } else if (w == "--computer" && line.command == "report") {
            // An option that doesn't suit the command fails its condition here or below and drops
            // to the last branch. So "export --computer", a second format and a second FILE are
            // all refused there.
            line.computer = true;
        } else if ((w == "--csv" || w == "--ical" || w == "--timewarrior") &&
                   line.command == "export" && line.format.empty()) {
            // Drops the two dashes, so "--ical" is stored as "ical", the spelling main compares
            // with.
            line.format = w.substr(2);
        } else if (line.command == "export" && !w.starts_with("--") && !line.file) {
            line.file = w;
        } else {
            line.error = "\"" + w + "\" is not an option of " + line.command;
        }
    }
    // These checks wait for the end of the loop because options may come in any order. Each one
    // tests error first, so an earlier message is not overwritten.
    if (line.error.empty() && line.command == "export" && line.format.empty())
        line.error = "export wants --csv, --ical or --timewarrior";
    if (line.error.empty() && line.command == "export" && line.grouped)
        line.error = "export takes no --by";
    if (line.error.empty() && line.computer && !line.client.empty())
        line.error = "--computer takes no --client";
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    // Help is looked for anywhere on the line before anything is checked, so "report --from
    // --help" prints it and exits with 0.
    if (std::ranges::find(words, "--help") != words.end() ||
        std::ranges::find(words, "-h") != words.end()) {
        std::cout << kHelp;
        return 0;
    }
    // Must come before the front() calls below, which are undefined on an empty vector.
    if (words.empty()) return Usage("a command is missing: report or export");
    if (words.front() != "report" && words.front() != "export")
        return Usage("\"" + words.front() + "\" is not a command: report or export");
    const CommandLine line = Parse(words);
    if (!line.error.empty()) return Usage(line.error);
    // Comes after the command line checks, so a wrong option gives 2 even where there is no data
    // directory, and before the logs are read.
    if (!BuildDataPathsOfThisProgram()) {
        std::cerr << "vog-log: the data directory cannot be found\n";
        return 1;
    }
    ReadRegionalSettings();
    vlog::LogData data = line.computer ? vlog::ReadComputerLog() : vlog::ReadWorkLogs(line.client);
    // Warnings are printed even when an error follows. They go to standard error and leave the
    // report or export on standard output unmixed.
    for (const std::string& warning : data.warnings) std::cerr << "vog-log: " << warning << "\n";
    // Stops before Emit, so a damaged log leaves an existing FILE as it was.
    if (!data.error.empty()) {
        std::cerr << "vog-log: " << data.error << "\n";
        return 1;
    }
    // Report gets the data uncut and applies the options itself. Parse accepts a FILE only for
    // export, so a report goes to standard output.
    if (line.command == "report")
        return Emit(line.file, vlog::Report(data, line.report, line.computer));
    // The exporters take no options, so the days outside --from and --to must be removed before
    // they run.
    vlog::KeepDays(data, line.report);
    if (line.format == "csv") return Emit(line.file, vlog::CsvExport(data));
    if (line.format == "ical") return Emit(line.file, vlog::IcalExport(data));
    // No test is needed for the last format, because Parse lets an export through only with one of
    // the three.
    return Emit(line.file, vlog::TimewarriorExport(data));
}
