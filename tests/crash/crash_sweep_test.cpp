// The crash-safety sweep. Each operation of the table below that changes a file runs in the
// program built with the fault injector, once for each system call of its file layer from the
// start of the operation on and for each fault: that call fails (EIO, ENOSPC, or a write that
// puts down only part of its bytes on a disk that is then full), or the process is killed right
// there. Then the files are checked: nothing lost, nothing doubled, and a failure whose change did
// not reach the files was told in a message box. The plain program then starts again on what was
// left, and the files are checked again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "events/event_record.h"
#include "tests/scenario/event_files.h"
#include "tests/scenario/program_run.h"
#include "tests/worklog/worklog_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr char kToday[] = "2026-12-22 09:00";
// Operations with more points than this are swept at evenly spaced points, the same every run.
constexpr int kMostPoints = 160;

// What is wrong with the files, or nothing. `complete`: whether the operation's change is there
// whole (a failure that left it so needs no message).
struct Look {
    std::string wrong;
    bool complete = false;
};
using Checker = std::function<Look(const fs::path& home)>;

struct Operation {
    const char* name;
    std::function<void(const fs::path& home)> fixture;
    std::string script;            // empty: every question answered with its default
    Checker afterFault = nullptr;  // the files as the faulted run left them
    Checker afterRestart = nullptr;
    // Files that must each be, after a fault, as they were before the operation or as the
    // operation leaves them without one (written whole or not at all); the change is complete
    // when all are as the operation leaves them. Used when there is no afterFault.
    std::vector<std::string> wholeOrNothing = {};
    bool fromStart = false;  // the operation is the start-up itself: every call is a point
    // vog-ical's arguments ("HOME" stands for the data directory): the operation is an import.
    std::vector<std::string> ical = {};
    // Settings files saved key by key: after a fault each key is there once, as it was before the
    // operation or as the operation leaves it; complete when every key is as it leaves it.
    std::vector<std::string> keyByKey = {};
};

struct FaultRun {
    bool killed = false;
    bool hit = false;                // the fault was made
    bool stopped = false;            // the script could not go on
    std::vector<std::string> boxes;  // the message boxes shown
    std::string said;                // the transcript
    std::vector<std::string> calls;  // in counting mode, the calls made
};

// vog-ical with the fault injector; each line it writes on standard error is taken as a
// message box of the transcript.
scenario::Transcript RunIcal(const fs::path& home, const fs::path& runDir, const std::string& fault,
                             const std::vector<std::string>& arguments) {
    std::string command = "env LC_ALL=C VOG_HOME='" + home.string() + "' VOG_FAULT='" + fault +
                          "' '" + VOG_ICAL_FAULTS_PROGRAM + "'";
    for (std::string arg : arguments) {
        if (const auto at = arg.find("HOME"); at != std::string::npos) {
            arg.replace(at, 4, home.string());
        }
        command += " '" + arg + "'";
    }
    command +=
        " >'" + (runDir / "stdout.txt").string() + "' 2>'" + (runDir / "stderr.txt").string() + "'";
    const int status = std::system(command.c_str());
    scenario::Transcript t;
    t.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream err(scenario::ReadText(runDir / "stderr.txt"));
    for (std::string line; std::getline(err, line);) {
        if (!line.starts_with("vog-fault: ")) t.lines.push_back("msgbox " + line);
    }
    return t;
}

FaultRun RunFaults(const Operation& op, const fs::path& home, const fs::path& runDir,
                   const std::string& fault, const std::string& script) {
    const scenario::Transcript t =
        !op.ical.empty() ? RunIcal(home, runDir, fault, op.ical)
                         : scenario::RunProgram(
                               VOG_FAULTS_PROGRAM, home, kToday,
                               script.empty() ? std::nullopt : std::optional<std::string>(script),
                               "", runDir, "VOG_FAULT='" + fault + "'");
    FaultRun r;
    r.killed = t.code == -1 || t.code == 128 + 9;  // SIGKILL, as the shell reports it
    const std::string err = scenario::ReadText(runDir / "stderr.txt");
    r.hit = r.killed || err.find("vog-fault: call ") != std::string::npos;
    r.stopped = t.code == 1;
    for (const std::string& line : t.lines) {
        if (line.starts_with("msgbox ")) r.boxes.push_back(line);
    }
    r.said = t.Text();
    if (const auto at = err.find(" calls: "); at != std::string::npos) {
        std::istringstream names(err.substr(at + 8));
        for (std::string name; names >> name;) r.calls.push_back(name);
    }
    return r;
}

// Every file of the data directory and its bytes.
std::map<std::string, std::string> Files(const fs::path& home) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& e : fs::directory_iterator(home)) {
        files[e.path().filename().string()] = scenario::ReadText(e.path());
    }
    return files;
}

// ---- Events
// ---------------------------------------------------------------------------------------

std::vector<std::string> NoticesIn(const fs::path& file) {
    std::vector<std::string> notices;
    const std::string bytes = scenario::ReadText(file);
    if (bytes.empty()) return notices;
    std::size_t size = events::kEventRecordSize;
    if (bytes[0] == '1' && bytes[1] == '\0') size = 55;  // a version-1 file not yet converted
    for (std::size_t at = size; at + size <= bytes.size(); at += size) {
        const std::string record = bytes.substr(at, size);
        const bool inUse = record[43] != 0 || record[44] != 0;
        if (inUse) notices.emplace_back(record.c_str());
    }
    return notices;
}

void Options(const fs::path& home, const std::string& more = "") {
    std::ofstream(home / "vog.ini") << "[vog]\nNotice=NoNotice\nDisplay=Standard\nTask=Job\n"
                                    << more;
}

std::vector<EventRecord> SomeEvents(bool dueToday) {
    std::vector<EventRecord> events;
    EventRecord free;
    ClearEvent(free);
    for (const char* name : {"Ann", "Bill", "Cora", "Dan"}) {
        events.push_back(scenario::MakeEvent(name, 6, 1, 2027));
        events.push_back(free);
    }
    if (dueToday) events.push_back(scenario::MakeEvent("Due today", 12, 22, 2026));
    return events;
}

// Every one of `once` in vog.d8a exactly once, "Retired" in vog.sav once, and `moved` once in
// either.
Checker EventsKept(std::vector<std::string> once, std::string moved = "") {
    return [once = std::move(once), moved = std::move(moved)](const fs::path& home) {
        const std::vector<std::string> d8a = NoticesIn(home / "vog.d8a");
        const std::vector<std::string> sav = NoticesIn(home / "vog.sav");
        Look look{"", true};
        for (const std::string& name : once) {
            if (std::ranges::count(d8a, name) != 1) look.wrong += name + " not once in vog.d8a; ";
        }
        if (!moved.empty() &&
            std::ranges::count(d8a, moved) + std::ranges::count(sav, moved) != 1) {
            look.wrong += moved + " not once in vog.d8a and vog.sav; ";
        }
        if (std::ranges::count(sav, "Retired") != 1) look.wrong += "Retired not once; ";
        return look;
    };
}

// Every one of `once` in vog.d8a once, `added` at most once (complete when there).
Checker EventsAtMostOnce(std::vector<std::string> once, std::string added) {
    return [once = std::move(once), added = std::move(added)](const fs::path& home) {
        const std::vector<std::string> d8a = NoticesIn(home / "vog.d8a");
        Look look{"", std::ranges::count(d8a, added) == 1};
        for (const std::string& name : once) {
            if (std::ranges::count(d8a, name) != 1) look.wrong += name + " not once in vog.d8a; ";
        }
        if (std::ranges::count(d8a, added) > 1) look.wrong += added + " twice; ";
        return look;
    };
}

// A report's PDF is there whole or not at all.
Look PdfWholeOrNone(const fs::path& home) {
    const fs::path pdf = home / "out.pdf";
    if (!fs::exists(pdf)) return {};
    const std::string bytes = scenario::ReadText(pdf);
    const bool whole = bytes.starts_with("%PDF-") && bytes.find("%%EOF") != std::string::npos &&
                       bytes.find_last_not_of("\r\n") + 1 == bytes.rfind("%%EOF") + 5;
    return Look{whole ? "" : "out.pdf is not a whole PDF", whole};
}

void EventFiles(const fs::path& home, bool dueToday) {
    scenario::WriteEventFile(home / "vog.d8a", SomeEvents(dueToday));
    scenario::WriteEventFile(home / "vog.sav", {scenario::MakeEvent("Retired", 1, 1, 2020)});
}

// Version 1: 55-byte records, a 16-bit record number at 53.
void OldFile(const fs::path& file, const std::vector<std::string>& names) {
    std::string bytes;
    const auto put = [&](const std::string& notice, bool inUse, int number) {
        std::string record(55, '\0');
        std::copy(notice.begin(), notice.end(), record.begin());
        record[43] = inUse ? 1 : 0;
        record[45] = 6;
        record[46] = 1;
        record[53] = static_cast<char>(number);
        bytes += record;
    };
    put("1", false, 0);
    for (std::size_t i = 0; i < names.size(); ++i) put(names[i], true, static_cast<int>(i + 1));
    std::ofstream(file, std::ios::binary) << bytes;
}

// A settings file's keys ("[section]key") and every value each has, in order.
std::map<std::string, std::vector<std::string>> IniKeys(const std::string& text) {
    std::map<std::string, std::vector<std::string>> keys;
    std::istringstream in(text);
    std::string section;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.starts_with("[")) {
            section = line;
        } else if (const auto eq = line.find('='); eq != std::string::npos) {
            keys[section + line.substr(0, eq)].push_back(line.substr(eq + 1));
        }
    }
    return keys;
}

// Each key of `now` once, as in `before` or as in `after` (a key missing from one of them may
// be missing); complete when all are as in `after`.
Look KeysWholeOrOld(const std::string& name, const std::string& now, const std::string& before,
                    const std::string& after) {
    const auto is = IniKeys(now);
    const auto was = IniKeys(before);
    const auto will = IniKeys(after);
    std::vector<std::string> names;
    for (const auto* keys : {&is, &was, &will}) {
        for (const auto& [key, values] : *keys) names.push_back(key);
    }
    std::ranges::sort(names);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    const auto value = [](const std::map<std::string, std::vector<std::string>>& keys,
                          const std::string& key) {
        const auto it = keys.find(key);
        return it == keys.end() ? std::optional<std::vector<std::string>>() : it->second;
    };
    Look look{"", true};
    for (const std::string& key : names) {
        const auto v = value(is, key);
        if (v && v->size() > 1)
            look.wrong.append(key).append(" more than once in ").append(name).append("; ");
        if (v != value(was, key) && v != value(will, key)) {
            look.wrong.append(key).append(" in ").append(name).append(
                " is neither as before nor as after; ");
        }
        if (v != value(will, key)) look.complete = false;
    }
    return look;
}

// ---- Work and computer logs
// ----------------------------------------------------------------------

using namespace worklog;
using namespace worklog::fixture;

std::string Key(const fs::path& home, const std::string& key) {
    std::istringstream in(scenario::ReadText(home / "vog.ini"));
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
    }
    return "0";
}

std::vector<std::int16_t> Kinds(const std::vector<LogStamp>& stamps) {
    std::vector<std::int16_t> kinds;
    kinds.reserve(stamps.size());
    for (const LogStamp& s : stamps) kinds.push_back(s.kind);
    return kinds;
}

std::vector<std::int16_t> WorkKinds(const fs::path& file) {
    std::vector<LogStamp> stamps;
    for (const WorkLogRecord& r : ReadWorkLog(file)) stamps.push_back(r.stamp);
    return Kinds(stamps);
}

std::vector<std::int16_t> ComputerKinds(const fs::path& file) {
    const std::vector<std::uint8_t> bytes = Bytes(file);
    std::vector<std::int16_t> kinds;
    for (std::size_t at = 0; at + kComputerLogRecordSize <= bytes.size();
         at += kComputerLogRecordSize) {
        kinds.push_back(DecodeComputerLog(std::span<const std::uint8_t, kComputerLogRecordSize>(
                                              bytes.data() + at, kComputerLogRecordSize))
                            .kind);
    }
    return kinds;
}

std::string KindText(const std::vector<std::int16_t>& kinds) {
    std::string text;
    for (const std::int16_t k : kinds) text += std::to_string(k);
    return text;
}

// The log holds `before` and then the first records of `added`, every whole record once, nothing
// after them; complete when all of `added` is there.
Look LogGrew(const std::vector<std::int16_t>& now, const std::vector<std::int16_t>& before,
             const std::vector<std::int16_t>& added) {
    std::vector<std::int16_t> whole = before;
    whole.insert(whole.end(), added.begin(), added.end());
    const bool prefix = now.size() >= before.size() && now.size() <= whole.size() &&
                        std::equal(now.begin(), now.end(), whole.begin());
    Look look;
    if (!prefix) look.wrong = "log " + KindText(now) + " is not a start of " + KindText(whole);
    look.complete = now == whole;
    return look;
}

// The work log of job 1 grew by `added`, and LastClientNumber says what its last record says.
Checker WorkLogGrew(std::vector<std::int16_t> before, std::vector<std::int16_t> added) {
    return [before = std::move(before), added = std::move(added)](const fs::path& home) {
        const std::vector<std::int16_t> now = WorkKinds(home / "C1.clm");
        Look look = LogGrew(now, before, added);
        const bool open = !now.empty() && now.back() == kLogOn;
        look.complete = look.complete && (Key(home, "LastClientNumber") == "1") == open;
        return look;
    };
}

Checker ComputerLogGrew(std::vector<std::int16_t> before, std::vector<std::int16_t> added) {
    return [before = std::move(before), added = std::move(added)](const fs::path& home) {
        return LogGrew(ComputerKinds(home / "vog.cot"), before, added);
    };
}

void Clients(const fs::path& home, const std::string& options) {
    Options(home, options);
    scenario::WriteEventFile(home / "vog.d8a", {});
    scenario::WriteEventFile(home / "vog.sav", {});
    WriteClientFile(home / "vog.cli", {Client("Acme Widgets", "Rockets")});
    WriteComputerLog(home / "vog.cot", {LogStamp{}, Stamp(2026, 12, 22, 8, 0, kLogOff)});
}

const std::vector<std::int16_t> kOpenLog = {kLogOn};
const std::vector<WorkLogRecord> kOpenWork = {Work(Stamp(2026, 12, 22, 8, 0, kLogOn), "T")};

// The options are saved key by key, each key whole: the one changed is there once, old or new.
Look SortByDateSaved(const fs::path& home) {
    const std::string ini = scenario::ReadText(home / "vog.ini");
    Look look{"", Key(home, "SortByDate") == "Yes"};
    std::size_t keys = 0;
    for (std::size_t at = ini.find("SortByDate="); at != std::string::npos;
         at = ini.find("SortByDate=", at + 1)) {
        ++keys;
    }
    if (keys > 1) look.wrong = "SortByDate twice in vog.ini";
    if (ini.find("Notice=NoNotice") == std::string::npos) look.wrong += "Notice lost";
    return look;
}

// A client deleted is gone with its work log; a client kept keeps its work log whole.
Look ClientDeleted(const fs::path& home) {
    const std::vector<ClientRecord> clients = ReadClientFile(home / "vog.cli");
    const bool kept = clients.size() > 1 && clients[1].inUse != 0;
    const bool log = fs::exists(home / "C1.clm");
    Look look;
    if (kept && WorkKinds(home / "C1.clm") != kOpenLog) look.wrong = "the kept client lost its log";
    look.complete = !kept && !log;
    return look;
}

std::vector<Operation> Table() {
    constexpr char kLogOnScript[] =
        "menu CM_WORK_LOG_ON\nselect LIST 0\npress OK\ntype TASK \"T\"\n"
        "press OK\n";
    const auto eventsOnly = [](const fs::path& home) {
        Options(home);
        EventFiles(home, false);
    };
    static const std::string kAddAlarm =
        "command CM_ADD_ALARM\ntype NOTICE \"Wake\"\ntype HOUR \"9\"\ntype MINUTE \"30\"\n"
        "click DISK\npress 1\npress 2\n";
    static const std::string kAddTickler =
        "command CM_ADD_TICKLER\nclick MONDAY\npress OK\ntype TEXT \"Bins\"\npress 1\n";
    // The events' fixture, then `script` run in the plain program.
    const auto withProgram = [](const std::string& script) {
        return [script](const fs::path& home) {
            Options(home);
            EventFiles(home, false);
            scenario::RunProgram(VOG_PROGRAM, home, kToday, script, "", home.parent_path());
        };
    };
    static const std::string kAddWeekly =
        "command CM_ADD_WEEKLY\ntype NOTICE \"Choir\"\nclick FRIDAY\npress OK\npress Cancel\n";
    static const std::string kAddEvent =
        "command CM_ADD_EVENT\ntype NOTICE \"Dentist\"\ntype MONTH \"9\"\ntype DAY \"3\"\n"
        "type YEAR \"27\"\npress 1\npress 1\npress 1\n";
    // `fixture`, and a printer that writes a PDF into the data directory.
    const auto pdfPrinter = [](std::function<void(const fs::path&)> fixture) {
        return [fixture = std::move(fixture)](const fs::path& home) {
            fixture(home);
            std::ofstream(home / "win.ini")
                << "[windows]\ndevice=PDF,pdf," << (home / "out.pdf").string() << "\n";
        };
    };
    const auto listedEvents = [](const fs::path& home) {
        Options(home, "Search=No\n");
        EventFiles(home, false);
    };
    const auto loggedOn = [](const fs::path& home) {
        Clients(home, "LastClientNumber=1\n");
        WriteWorkLog(home / "C1.clm", kOpenWork);
    };
    return {
        {"compress",
         [](const fs::path& home) {
             Options(home);
             EventFiles(home, false);
         },
         "command CM_COMPRESS_EVENTS\npress OK\npress OK\n", nullptr,
         EventsKept({"Ann", "Bill", "Cora", "Dan"})},
        {"convert",
         [](const fs::path& home) {
             Options(home);
             OldFile(home / "vog.d8a", {"Ann", "Bill", "Cora"});
             OldFile(home / "vog.sav", {"Retired"});
         },
         "", nullptr, EventsKept({"Ann", "Bill", "Cora"})},
        {"delete_and_save",
         [](const fs::path& home) {
             Options(home);
             EventFiles(home, true);
         },
         "select LIST 0\npress DELETE_AND_SAVE\n", nullptr,
         EventsKept({"Ann", "Bill", "Cora", "Dan"}, "Due today")},
        {"work_log_on", [](const fs::path& home) { Clients(home, ""); }, kLogOnScript,
         WorkLogGrew({}, {kLogOn}), nullptr},
        {"work_log_off", loggedOn, "press OK\nmenu CM_WORK_LOG_OFF\n",
         WorkLogGrew({kLogOn, kLogOn}, {kLogOff}), nullptr},
        {"switch_task", loggedOn, "press OK\nmenu CM_SWITCH_TASK\ntype TASK \"U\"\npress OK\n",
         WorkLogGrew({kLogOn, kLogOn}, {kLogOff, kLogOn}), nullptr},
        {"computer_log_on", [](const fs::path& home) { Clients(home, "ComputerLog=YouBetcha\n"); },
         "command CM_COMPUTER_LOG_ON\n", ComputerLogGrew({0, kLogOff}, {kLogOn}), nullptr},
        {"computer_log_off",
         [](const fs::path& home) {
             Clients(home, "ComputerLog=YouBetcha\n");
             WriteComputerLog(home / "vog.cot", {LogStamp{}, Stamp(2026, 12, 22, 8, 0, kLogOn)});
         },
         "command CM_COMPUTER_LOG_OFF\n", ComputerLogGrew({0, kLogOn}, {kLogOff}), nullptr},
        {"add_event",
         eventsOnly,
         "command CM_ADD_EVENT\ntype NOTICE \"Dentist\"\ntype MONTH \"9\"\ntype DAY \"3\"\n"
         "type YEAR \"27\"\npress 1\npress 1\npress 1\n",
         nullptr,
         EventsKept({"Ann", "Bill", "Cora", "Dan"}),
         {"vog.d8a"}},
        {"delete_event",
         listedEvents,
         "command CM_DELETE_EVENT\nselect LIST 0\npress DELETE_ONLY\npress 2\n",
         nullptr,
         EventsKept({"Bill", "Cora", "Dan"}),
         {"vog.d8a"}},
        {"edit_event",
         listedEvents,
         "command CM_EDIT_EVENT\nselect LIST 0\ntype NOTICE \"Anne\"\npress 1\npress 1\npress 1\n"
         "press 2\n",
         nullptr,
         EventsKept({"Bill", "Cora", "Dan"}),
         {"vog.d8a"}},
        {"add_alarm", eventsOnly, kAddAlarm, nullptr, nullptr, {"vog.ala"}},
        {"add_tickler", eventsOnly, kAddTickler, nullptr, nullptr, {"vog.tic"}},
        {"delete_tickler",
         withProgram(kAddTickler),
         "command CM_DELETE_TICKLER\nselect LIST 0\npress 1\npress 1\n",
         nullptr,
         nullptr,
         {"vog.tic"}},
        {"delete_alarm",
         withProgram(kAddAlarm),
         "command CM_DELETE_ALARM\nselect LIST 0\npress 1\npress 2\n",
         nullptr,
         nullptr,
         {"vog.ala"}},
        {"client_create",
         [](const fs::path& home) { Clients(home, ""); },
         "menu CM_CLIENT_CREATE\nclick PROJECT\npress OK\ntype NAME \"Four\"\npress OK\n"
         "press Cancel\n",
         nullptr,
         nullptr,
         {"vog.cli"}},
        {"client_edit",
         loggedOn,
         "press OK\nmenu CM_CLIENT_EDIT\ntype NAME \"Acme Two\"\npress OK\n",
         nullptr,
         nullptr,
         {"vog.cli"}},
        {"standard_rate",
         [](const fs::path& home) { Clients(home, ""); },
         "menu CM_STANDARD_RATE\ntype 102 \"30.00\"\npress OK\n",
         nullptr,
         nullptr,
         {"vog.ini"}},
        {"options", eventsOnly, "command CM_SORT_BY_DATE\n", SortByDateSaved, nullptr},
        {"computer_delete_log",
         [](const fs::path& home) { Clients(home, "ComputerLog=YouBetcha\n"); },
         "menu CM_COMPUTER_DELETE_LOG\npress OK\n",
         nullptr,
         nullptr,
         {"vog.cot"}},
        {"print_pdf",
         [eventsOnly](const fs::path& home) {
             eventsOnly(home);
             std::ofstream(home / "win.ini")
                 << "[windows]\ndevice=PDF,pdf," << (home / "out.pdf").string() << "\n";
         },
         "command CM_PRINT_ALL_EVENTS\n", PdfWholeOrNone, nullptr},
        {"help_install", eventsOnly, "", nullptr, nullptr, {"vog.hlp"}, true},
        {"ical_import",
         [eventsOnly](const fs::path& home) {
             eventsOnly(home);
             std::ofstream(home / "in.ics")
                 << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\n"
                    "UID:imported-1@test\r\nDTSTAMP:20261201T000000Z\r\n"
                    "DTSTART;VALUE=DATE:20270704\r\nSUMMARY:Imported\r\nEND:VEVENT\r\n"
                    "END:VCALENDAR\r\n";
         },
         "",
         EventsAtMostOnce({"Ann", "Bill", "Cora", "Dan"}, "Imported"),
         EventsKept({"Ann", "Bill", "Cora", "Dan"}),
         {},
         false,
         {"import", "HOME/in.ics"}},
        {.name = "add_event_at_the_end",
         .fixture =
             [](const fs::path& home) {
                 Options(home, "SaveEventOrder=Yes\n");
                 EventFiles(home, false);
             },
         .script = kAddEvent,
         .afterRestart = EventsKept({"Ann", "Bill", "Cora", "Dan"}),
         .wholeOrNothing = {"vog.d8a"}},
        {.name = "save_event_order",
         .fixture = eventsOnly,
         .script = "command CM_SAVE_EVENT_ORDER\n",
         .keyByKey = {"vog.ini"}},
        {.name = "hour_tone",
         .fixture = eventsOnly,
         .script = "command CM_HOUR_TONE\nclick QUARTER\nclick BRING_TO_TOP\npress 1\n",
         .keyByKey = {"vog.ini"}},
        {.name = "program_display",
         .fixture = eventsOnly,
         .script = "command CM_PROGRAM_DISPLAY\nclick ICON\nclick NOTIFY\npress 1\n",
         .keyByKey = {"vog.ini"}},
        {.name = "weekend_days",
         .fixture = eventsOnly,
         .script = "command CM_WEEKEND_DAYS\nclick SATURDAY\nclick MONDAY\npress OK\n",
         .keyByKey = {"vog.ini"}},
        {.name = "save_computer_time",
         .fixture = [](const fs::path& home) { Clients(home, "ComputerLog=YouBetcha\n"); },
         .script = "command CM_SAVE_COMPUTER_TIME\n",
         .keyByKey = {"vog.ini"}},
        {.name = "add_weekly",
         .fixture = eventsOnly,
         .script = kAddWeekly,
         .wholeOrNothing = {"vog.wee"}},
        {.name = "edit_weekly",
         .fixture = withProgram(kAddWeekly),
         .script = "command CM_EDIT_WEEKLY\nselect LIST 0\ntype NOTICE \"Choir, later\"\n"
                   "press OK\npress Cancel\n",
         .wholeOrNothing = {"vog.wee"}},
        {.name = "delete_weekly",
         .fixture = withProgram(kAddWeekly),
         .script = "command CM_DELETE_WEEKLY\nselect LIST 0\npress OK\npress Cancel\n",
         .wholeOrNothing = {"vog.wee"}},
        {.name = "edit_alarm",
         .fixture = withProgram(kAddAlarm),
         .script = "command CM_EDIT_ALARM\nselect LIST 0\ntype NOTICE \"Wake up\"\npress 1\n"
                   "press 2\n",
         .wholeOrNothing = {"vog.ala"}},
        {.name = "edit_tickler",
         .fixture = withProgram(kAddTickler),
         .script = "command CM_EDIT_TICKLER\nselect LIST 0\npress 1\npress 1\npress OK\n"
                   "type TEXT \"Bins out\"\npress 1\n",
         .wholeOrNothing = {"vog.tic"}},
        // A program that is not there: the start's log-on says so and starts nothing.
        {.name = "associated_file",
         .fixture =
             [](const fs::path& home) {
                 Clients(home, "LastClientNumber=1\n");
                 ClientRecord client = Client("Site", "Web", "10.00", kClientProject);
                 client.program.Set("/nonexistent/site-tool");
                 client.hasProgram = 1;
                 WriteClientFile(home / "vog.cli", {client});
                 WriteWorkLog(home / "C1.clm", kOpenWork);
             },
         .script = "press OK\npress OK\nmenu CM_ASSOCIATED_FILE\nclick DELETE\npress OK\n"
                   "press Yes\n",
         .wholeOrNothing = {"vog.cli"}},
        {.name = "print_old_events",
         .fixture = pdfPrinter(eventsOnly),
         .script = "command CM_PRINT_OLD_EVENTS\n",
         .afterFault = PdfWholeOrNone},
        {.name = "print_today",
         .fixture = pdfPrinter([](const fs::path& home) {
             Options(home);
             EventFiles(home, false);
             scenario::RunProgram(VOG_PROGRAM, home, kToday, kAddTickler + kAddWeekly, "",
                                  home.parent_path());
             EventFiles(home, true);
         }),
         .script = "command CM_PRINT_TODAY\n",
         .afterFault = PdfWholeOrNone},
        {.name = "print_weekly",
         .fixture = pdfPrinter(withProgram(kAddWeekly)),
         .script = "command CM_PRINT_WEEKLY\n",
         .afterFault = PdfWholeOrNone},
        {"client_delete",
         [](const fs::path& home) {
             Clients(home, "");
             WriteWorkLog(home / "C1.clm", kOpenWork);
         },
         "menu CM_CLIENT_DELETE\nselect LIST 0\npress OK\npress OK\n", ClientDeleted, nullptr},
    };
}

void PrintTo(const Operation& op, std::ostream* os) {
    *os << op.name;
}

// The calls of the operation: from the first in which the run with it parts from the run without.
std::vector<int> Points(const FaultRun& without, const FaultRun& with) {
    std::size_t first = 0;
    while (first < without.calls.size() && first < with.calls.size() &&
           without.calls[first] == with.calls[first]) {
        ++first;
    }
    std::vector<int> points;
    points.reserve(with.calls.size() - std::min(first, with.calls.size()));
    for (std::size_t n = first; n < with.calls.size(); ++n) {
        points.push_back(static_cast<int>(n + 1));
    }
    if (points.size() > static_cast<std::size_t>(kMostPoints)) {
        std::vector<int> sampled;
        sampled.reserve(kMostPoints);
        for (int i = 0; i < kMostPoints; ++i) {
            sampled.push_back(points[points.size() * static_cast<std::size_t>(i) / kMostPoints]);
        }
        points = sampled;
    }
    return points;
}

struct Figures {
    int points = 0;
    int runs = 0;
    int lost = 0;
    int untold = 0;
};

class CrashSweep : public ::testing::TestWithParam<Operation> {};

TEST_P(CrashSweep, NothingLostNothingDoubledEveryFailureTold) {
    const Operation& op = GetParam();
    const fs::path root = scenario::FreshDirectory(std::string("vog-crash-") + op.name);
    const fs::path home = root / "home";
    const fs::path runDir = root / "run";
    fs::create_directories(runDir);
    const auto fresh = [&] {
        fs::remove_all(home);
        fs::create_directories(home);
        op.fixture(home);
    };

    // The calls without the operation and with it: where they part, the operation begins.
    fresh();
    // The script up to its first command of the main window; all of it acts on the operation
    // when it has none (a dialog of the start-up).
    const std::size_t begins = std::min(op.script.find("menu "), op.script.find("command "));
    const std::string prefix = begins == std::string::npos ? "" : op.script.substr(0, begins);
    const bool everyCall = op.fromStart || !op.ical.empty();
    const FaultRun without =
        everyCall ? FaultRun{} : RunFaults(op, home, runDir, "count", prefix + "expect none\n");
    if (everyCall) fresh();
    // The files as they are when the operation begins.
    const std::map<std::string, std::string> fixtureFiles = Files(home);
    fresh();
    const FaultRun whole = RunFaults(op, home, runDir, "count", op.script);
    ASSERT_FALSE(whole.stopped) << op.name << " fails without a fault\n" << whole.said;
    const std::map<std::string, std::string> doneFiles = Files(home);
    const bool fileByFile = !op.wholeOrNothing.empty() || !op.keyByKey.empty();
    if (fileByFile) {
        std::vector<std::string> changing = op.wholeOrNothing;
        changing.insert(changing.end(), op.keyByKey.begin(), op.keyByKey.end());
        ASSERT_TRUE(std::ranges::any_of(changing,
                                        [&](const std::string& name) {
                                            return !doneFiles.contains(name) ||
                                                   !fixtureFiles.contains(name) ||
                                                   doneFiles.at(name) != fixtureFiles.at(name);
                                        }))
            << op.name << " changes none of its files\n"
            << whole.said;
    }
    const Checker wholeOrNothing = [&](const fs::path& at) {
        const std::map<std::string, std::string> now = Files(at);
        const auto state = [](const std::map<std::string, std::string>& files,
                              const std::string& name) {
            const auto it = files.find(name);
            return it == files.end() ? std::optional<std::string>() : it->second;
        };
        Look look{"", true};
        for (const std::string& name : op.wholeOrNothing) {
            const std::optional<std::string> is = state(now, name);
            const std::optional<std::string> after = state(doneFiles, name);
            if (is != state(fixtureFiles, name) && is != after) {
                look.wrong += name + " is neither as before nor as after; ";
            }
            if (is != after) look.complete = false;
        }
        for (const std::string& name : op.keyByKey) {
            const Look keys = KeysWholeOrOld(name, state(now, name).value_or(""),
                                             state(fixtureFiles, name).value_or(""),
                                             state(doneFiles, name).value_or(""));
            look.wrong += keys.wrong;
            look.complete = look.complete && keys.complete;
        }
        return look;
    };
    const Checker afterFault =
        op.afterFault ? op.afterFault : (fileByFile ? wholeOrNothing : nullptr);

    const std::vector<int> points = Points(without, whole);
    ASSERT_FALSE(points.empty()) << op.name;

    Figures f;
    f.points = static_cast<int>(points.size());
    for (const int n : points) {
        const std::string& call = whole.calls[static_cast<std::size_t>(n - 1)];
        for (const char* action : {"kill", "fail", "nospace", "short"}) {
            if (std::string_view(action) == "short" && call != "write") continue;
            fresh();
            const std::string fault = std::string(action) + ":" + std::to_string(n);
            const FaultRun r = RunFaults(op, home, runDir, fault, op.script);
            if (!r.hit) continue;
            ++f.runs;
            std::string where = op.name;
            where.append(" ").append(fault).append(" (").append(call).append(")\n");
            where += r.said;
            if (afterFault) {
                const Look look = afterFault(home);
                if (!look.wrong.empty()) {
                    ++f.lost;
                    ADD_FAILURE() << look.wrong << "\n" << where;
                }
                // A box the run without a fault does not show tells the failure.
                const bool told = std::ranges::any_of(r.boxes, [&](const std::string& box) {
                    return std::ranges::find(whole.boxes, box) == whole.boxes.end();
                });
                // A read that failed and so changed nothing is a failure too: a list left empty or
                // a choice that does nothing must say why.
                if (!r.killed && !look.complete && !told) {
                    ++f.untold;
                    std::string changed;
                    for (const auto& [name, bytes] : Files(home)) {
                        const auto was = fixtureFiles.find(name);
                        if (was == fixtureFiles.end() || was->second != bytes) {
                            changed += " " + name;
                        }
                    }
                    ADD_FAILURE() << "the failure was not told (changed:" << changed << ")\n"
                                  << where;
                }
            }
            // Start again, answering every question with its default, and look.
            const scenario::Transcript again =
                scenario::RunProgram(VOG_PROGRAM, home, kToday, std::nullopt, "", runDir);
            if (again.code != 0) ADD_FAILURE() << "the next start failed\n" << again.Text();
            if (op.afterRestart) {
                const Look look = op.afterRestart(home);
                if (!look.wrong.empty()) {
                    ++f.lost;
                    ADD_FAILURE() << look.wrong << "\n" << where << "\nthen\n" << again.Text();
                }
            }
            // An import is simply run again after a fault: then it has added its events once.
            if (!op.ical.empty() && op.afterFault) {
                const scenario::Transcript rerun = RunIcal(home, runDir, "", op.ical);
                const Look look = op.afterFault(home);
                if (rerun.code != 0 || !look.wrong.empty() || !look.complete) {
                    ++f.lost;
                    ADD_FAILURE() << "run again: " << look.wrong
                                  << (look.complete ? "" : "not added; ") << "\n"
                                  << where << "\nthen\n"
                                  << rerun.Text();
                }
            }
            if (f.lost + f.untold > 3) return;
        }
    }
    std::cout << "sweep " << op.name << ": " << f.points << " points, " << f.runs
              << " runs with a fault, " << f.lost << " lost, " << f.untold << " not told\n";
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(Operations, CrashSweep, ::testing::ValuesIn(Table()),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
