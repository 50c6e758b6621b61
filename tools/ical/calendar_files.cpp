/*
 * Moves records between the fixed-size record files and iCalendar text, in both directions. Export
 * reads the files whole, decodes the records by their offset and passes them to the mapping
 * functions; a record the mapping refuses becomes a line in the skipped list, not an error. Import
 * edits copies of the same files in memory, and replaces them on disk only after the last
 * component has been handled. The UIDs taken in are written last, in a text file of their own.
 * Both directions need the data paths to be built first.
 */
#include "tools/ical/calendar_files.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "events/event_record.h"
#include "platform/ical/ical.h"
#include "records/data_paths.h"
#include "records/file_handle.h"
#include "records/replace_file.h"
#include "recurring/tickler_record.h"
#include "recurring/weekly_record.h"
#include "tools/ical/calendar_mapping.h"

namespace ical {

namespace {

constexpr char kUidFileName[] = "vog.uid";

// One of three outcomes: read (ok), not there (ok and missing, no bytes), or unreadable (ok
// false). Callers must test ok before they use the bytes.
struct Contents {
    bool ok = false;
    bool missing = false;
    std::vector<std::uint8_t> bytes;
};

// A file that is not there counts as an empty success, so a fresh data directory can be exported
// and imported into. A file that is there but does not open leaves ok false; taken as empty, it
// would be replaced by the new records alone.
Contents ReadAll(const std::string& path) {
    Contents c;
    if (GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        c.ok = true;
        c.missing = true;
        return c;
    }
    records::FileHandle file = records::FileHandle::Open(path.c_str(), OF_READ);
    if (!file.IsOpen()) return c;
    records::FileBytes bytes = records::ReadRest(file, 0);
    c.ok = bytes.ok;
    c.bytes = std::move(bytes.bytes);
    return c;
}

// The two strings are joined with nothing between them, so the directory has to end in its own
// separator.
std::string UidPath() {
    return DataFilePaths().directory + kUidFileName;
}

}  // namespace

// ok is set only at the very end, so an unreadable file leaves the calendar text empty even when
// events were already converted.
ExportResult ExportCalendar() {
    ExportResult result;
    const Contents events = ReadAll(DataFilePaths().eventFile);
    if (!events.ok) {
        result.error = DataFilePaths().eventFile + " cannot be read";
        return result;
    }
    platform::ical::Calendar calendar;
    // The division drops an incomplete record at the end: three records and a few bytes give 3.
    // Record 0 is the header, so the loop starts at 1, and an empty file (count 0) gives no turn
    // at all.
    const std::size_t count = events.bytes.size() / events::kEventRecordSize;
    for (std::size_t n = 1; n < count; ++n) {
        const std::span<const std::uint8_t, events::kEventRecordSize> bytes(
            events.bytes.data() + n * events::kEventRecordSize, events::kEventRecordSize);
        const EventRecord event = events::DecodeEvent(bytes);
        // A slot not in use is passed over without a line in the skipped list; it holds no event
        // to lose.
        if (event.inUse != 1) continue;
        std::string why;
        // The slot number goes into the UID, so a record that stays in its slot has the same UID
        // at every export.
        if (auto c = EventComponent(event, static_cast<std::int32_t>(n), &why)) {
            calendar.components.push_back(std::move(*c));
        } else {
            result.skipped.push_back("event " + std::to_string(n) + " \"" +
                                     platform::ical::FromWindows1252(event.Notice()) +
                                     "\": " + why);
        }
    }
    const Contents weekly = ReadAll(DataFilePaths().weeklyFile);
    const Contents ticklers = ReadAll(DataFilePaths().ticklerFile);
    // If both files fail, the message names the weekly file.
    if (!weekly.ok || !ticklers.ok) {
        result.error = (weekly.ok ? DataFilePaths().ticklerFile : DataFilePaths().weeklyFile) +
                       " cannot be read";
        return result;
    }
    const std::size_t weeklyCount = weekly.bytes.size() / recurring::kWeeklyRecordSize;
    for (std::size_t n = 1; n < weeklyCount; ++n) {
        const std::span<const std::uint8_t, recurring::kWeeklyRecordSize> bytes(
            weekly.bytes.data() + n * recurring::kWeeklyRecordSize, recurring::kWeeklyRecordSize);
        const WeeklyRecord record = recurring::DecodeWeekly(bytes);
        if (record.inUse != 1) continue;
        std::string why;
        if (auto c = WeeklyComponent(record, static_cast<std::int32_t>(n), &why)) {
            calendar.components.push_back(std::move(*c));
        } else {
            result.skipped.push_back("Weekly+ event " + std::to_string(n) + " \"" +
                                     platform::ical::FromWindows1252(record.Notice()) +
                                     "\": " + why);
        }
    }
    const std::size_t ticklerCount = ticklers.bytes.size() / recurring::kTicklerRecordSize;
    // Ticklers have no reserved first record and no in-use mark here, so counting starts at 0 and
    // each whole record is exported. The message adds 1 to number them from 1.
    for (std::size_t n = 0; n < ticklerCount; ++n) {
        const std::span<const std::uint8_t, recurring::kTicklerRecordSize> bytes(
            ticklers.bytes.data() + n * recurring::kTicklerRecordSize,
            recurring::kTicklerRecordSize);
        const TicklerRecord record = recurring::DecodeTickler(bytes);
        std::string why;
        if (auto c = TicklerComponent(record, &why)) {
            calendar.components.push_back(std::move(*c));
        } else {
            result.skipped.push_back("tickler " + std::to_string(n + 1) + " \"" +
                                     platform::ical::FromWindows1252(record.Text()) + "\": " + why);
        }
    }
    result.calendar = platform::ical::Write(calendar);
    result.ok = true;
    return result;
}

// Runs in stages: parse, read all four files, bring the copies to whole records, place the
// components, write. An error before the writing stage leaves the disk untouched.
ImportResult ImportCalendar(const std::string& text) {
    ImportResult result;
    const platform::ical::ParseResult parsed = platform::ical::Parse(text);
    if (!parsed.calendar) {
        result.error = "the calendar cannot be read: " + parsed.error;
        return result;
    }
    const DataPaths& paths = DataFilePaths();
    Contents events = ReadAll(paths.eventFile);
    Contents weekly = ReadAll(paths.weeklyFile);
    Contents ticklers = ReadAll(paths.ticklerFile);
    Contents uids = ReadAll(UidPath());
    for (const auto& [contents, path] :
         {std::pair{&events, &paths.eventFile}, std::pair{&weekly, &paths.weeklyFile},
          std::pair{&ticklers, &paths.ticklerFile}}) {
        if (!contents->ok) {
            result.error = *path + " cannot be read";
            return result;
        }
    }
    if (!uids.ok) {
        result.error = UidPath() + " cannot be read";
        return result;
    }
    // The blank record takes slot 0, which the search for a free slot below relies on when it
    // starts at 1.
    if (weekly.missing || weekly.bytes.size() < recurring::kWeeklyRecordSize) {
        const recurring::WeeklyBytes reserved = recurring::EncodeWeekly(recurring::BlankWeekly());
        weekly.bytes.assign(reserved.begin(), reserved.end());
    }
    // Cut to whole records, so that what is appended starts on a record boundary and can be found
    // again by its offset.
    weekly.bytes.resize(weekly.bytes.size() / recurring::kWeeklyRecordSize *
                        recurring::kWeeklyRecordSize);
    ticklers.bytes.resize(ticklers.bytes.size() / recurring::kTicklerRecordSize *
                          recurring::kTicklerRecordSize);
    if (events.missing || events.bytes.size() < events::kEventRecordSize) {
        const events::EventBytes header = events::EncodeEvent(events::HeaderRecord());
        events.bytes.assign(header.begin(), header.end());
    } else {
        // A torn record at the end is not one; new records go after the last whole one.
        events.bytes.resize(events.bytes.size() / events::kEventRecordSize *
                            events::kEventRecordSize);
    }
    // UIDs of earlier imports. Those of this run are gathered in `seen`, so a UID that comes twice
    // in one text is taken once.
    std::set<std::string> known;
    {
        std::istringstream in(std::string(uids.bytes.begin(), uids.bytes.end()));
        for (std::string line; std::getline(in, line);) known.insert(line);
    }
    std::string newUids;
    std::set<std::string> seen;
    for (const platform::ical::Component& c : parsed.calendar->components) {
        // A component without a UID goes by its quoted summary in the report. It cannot be
        // recognized later, so it is added at each import.
        const std::string name = c.uid.empty() ? "\"" + c.summary + "\"" : c.uid;
        if (!c.uid.empty() && (known.contains(c.uid) || seen.contains(c.uid))) {
            result.report.push_back(name + ": imported before; skipped");
            continue;
        }
        // The UID of a refused component is not stored, so a later import tries it again.
        Imported imported = EventFromComponent(c);
        if (imported.kind == Kind::None) {
            result.report.push_back(name + ": not imported: " + imported.why);
            continue;
        }
        if (imported.kind == Kind::Event) {
            // Taken before the record is appended, the count is the index the record will get: the
            // header and four events give 5. The number is stored inside the record, so it must be
            // set before encoding.
            const auto slot =
                static_cast<std::int32_t>(events.bytes.size() / events::kEventRecordSize);
            imported.event.recordNumber = slot;
            const events::EventBytes bytes = events::EncodeEvent(imported.event);
            events.bytes.insert(events.bytes.end(), bytes.begin(), bytes.end());
            ++result.events;
        } else if (imported.kind == Kind::Tickler) {
            const recurring::TicklerBytes bytes = recurring::EncodeTickler(imported.tickler);
            ticklers.bytes.insert(ticklers.bytes.end(), bytes.begin(), bytes.end());
            ++result.ticklers;
        } else {
            // The first free slot after the reserved record, as adding one in the program does.
            const std::size_t count = weekly.bytes.size() / recurring::kWeeklyRecordSize;
            std::size_t slot = 1;
            // Looks at the copy in memory, which already holds the records placed earlier in this
            // run, so two components cannot get the same slot. With 4 records and slots 1 and 3 in
            // use the search stops at 2; with all in use it stops at 4, and the copy grows by one
            // record.
            auto inUse = [&](std::size_t n) {
                return recurring::StoredWeeklyInUse(
                           std::span<const std::uint8_t, recurring::kWeeklyRecordSize>(
                               weekly.bytes.data() + n * recurring::kWeeklyRecordSize,
                               recurring::kWeeklyRecordSize)) == 1;
            };
            while (slot < count && inUse(slot)) ++slot;
            const recurring::WeeklyBytes bytes = recurring::EncodeWeekly(imported.weekly);
            if (slot == count)
                weekly.bytes.resize(weekly.bytes.size() + recurring::kWeeklyRecordSize);
            std::copy(bytes.begin(), bytes.end(),
                      weekly.bytes.begin() +
                          static_cast<std::ptrdiff_t>(slot * recurring::kWeeklyRecordSize));
            ++result.weekly;
        }
        // The sum is a temporary that takes the note; `name` itself stays unchanged for the next
        // one.
        for (const std::string& note : imported.notes) result.report.push_back(name + ": " += note);
        if (!c.uid.empty()) {
            seen.insert(c.uid);
            newUids += c.uid + "\n";
        }
    }
    // With nothing added no file is written, the UID list included; the report still tells why.
    if (result.events + result.ticklers + result.weekly == 0) {
        result.ok = true;
        return result;
    }
    // The records first, then the UIDs: a failure between the two can at worst import again
    // what was imported, never lose it.
    // Each file whole; a file that cannot be written stops the import before the next.
    const std::pair<const std::string*, const std::vector<std::uint8_t>*> writes[] = {
        {result.events > 0 ? &paths.eventFile : nullptr, &events.bytes},
        {result.weekly > 0 ? &paths.weeklyFile : nullptr, &weekly.bytes},
        {result.ticklers > 0 ? &paths.ticklerFile : nullptr, &ticklers.bytes}};
    // A null path marks a file that got no new record; it is left alone on disk, even if its copy
    // was trimmed or given a first record above.
    for (const auto& [path, bytes] : writes) {
        if (path && !records::ReplaceFileContent(*path, *bytes)) {
            result.error = *path + " cannot be written";
            return result;
        }
    }
    std::vector<std::uint8_t> allUids = uids.bytes;
    allUids.insert(allUids.end(), newUids.begin(), newUids.end());
    // No error here: the records are already on disk, so the import still counts as done and the
    // report carries the warning.
    if (!records::ReplaceFileContent(UidPath(), allUids)) {
        result.report.push_back(UidPath() +
                                " cannot be written: importing this file again would add it again");
    }
    result.ok = true;
    return result;
}

}  // namespace ical
