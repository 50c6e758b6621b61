#include "tools/ical/calendar_files.h"

#include <algorithm>
#include <optional>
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

struct Contents {
    bool ok = false;
    bool missing = false;
    std::vector<std::uint8_t> bytes;
};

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

std::string UidPath() {
    return DataFilePaths().directory + kUidFileName;
}

}  // namespace

ExportResult ExportCalendar() {
    ExportResult result;
    const Contents events = ReadAll(DataFilePaths().eventFile);
    if (!events.ok) {
        result.error = DataFilePaths().eventFile + " cannot be read";
        return result;
    }
    platform::ical::Calendar calendar;
    const std::size_t count = events.bytes.size() / events::kEventRecordSize;
    for (std::size_t n = 1; n < count; ++n) {
        const std::span<const std::uint8_t, events::kEventRecordSize> bytes(
            events.bytes.data() + n * events::kEventRecordSize, events::kEventRecordSize);
        const EventRecord event = events::DecodeEvent(bytes);
        if (event.inUse != 1) continue;
        std::string why;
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

namespace {

// The files an import adds to, as read, and the UIDs imported before.
struct Stores {
    Contents events, weekly, ticklers, uids;
};

// Reads every file; the path of the first that cannot be read, else nothing.
std::optional<std::string> ReadStores(Stores& stores) {
    const DataPaths& paths = DataFilePaths();
    stores.events = ReadAll(paths.eventFile);
    stores.weekly = ReadAll(paths.weeklyFile);
    stores.ticklers = ReadAll(paths.ticklerFile);
    stores.uids = ReadAll(UidPath());
    for (const auto& [contents, path] :
         {std::pair{&stores.events, &paths.eventFile}, std::pair{&stores.weekly, &paths.weeklyFile},
          std::pair{&stores.ticklers, &paths.ticklerFile}}) {
        if (!contents->ok) return *path;
    }
    if (!stores.uids.ok) return UidPath();
    return std::nullopt;
}

// Each file made whole records: a missing Weekly+ file gets its reserved record, a missing event
// file its header, and a torn record at the end is not one (new records go after the last whole
// one).
void WholeRecords(Stores& stores) {
    std::vector<std::uint8_t>& weekly = stores.weekly.bytes;
    if (stores.weekly.missing || weekly.size() < recurring::kWeeklyRecordSize) {
        const recurring::WeeklyBytes reserved = recurring::EncodeWeekly(recurring::BlankWeekly());
        weekly.assign(reserved.begin(), reserved.end());
    }
    weekly.resize(weekly.size() / recurring::kWeeklyRecordSize * recurring::kWeeklyRecordSize);
    std::vector<std::uint8_t>& ticklers = stores.ticklers.bytes;
    ticklers.resize(ticklers.size() / recurring::kTicklerRecordSize *
                    recurring::kTicklerRecordSize);
    std::vector<std::uint8_t>& events = stores.events.bytes;
    if (stores.events.missing || events.size() < events::kEventRecordSize) {
        const events::EventBytes header = events::EncodeEvent(events::HeaderRecord());
        events.assign(header.begin(), header.end());
    } else {
        events.resize(events.size() / events::kEventRecordSize * events::kEventRecordSize);
    }
}

std::set<std::string> KnownUids(const Contents& uids) {
    std::set<std::string> known;
    std::istringstream in(std::string(uids.bytes.begin(), uids.bytes.end()));
    for (std::string line; std::getline(in, line);) known.insert(line);
    return known;
}

void AddEvent(std::vector<std::uint8_t>& events, EventRecord event) {
    event.recordNumber = static_cast<std::int32_t>(events.size() / events::kEventRecordSize);
    const events::EventBytes bytes = events::EncodeEvent(event);
    events.insert(events.end(), bytes.begin(), bytes.end());
}

void AddTickler(std::vector<std::uint8_t>& ticklers, const TicklerRecord& tickler) {
    const recurring::TicklerBytes bytes = recurring::EncodeTickler(tickler);
    ticklers.insert(ticklers.end(), bytes.begin(), bytes.end());
}

// Into the first free slot after the reserved record, as adding one in the program does.
void AddWeekly(std::vector<std::uint8_t>& weekly, const WeeklyRecord& record) {
    const std::size_t count = weekly.size() / recurring::kWeeklyRecordSize;
    const auto inUse = [&](std::size_t n) {
        return recurring::StoredWeeklyInUse(
                   std::span<const std::uint8_t, recurring::kWeeklyRecordSize>(
                       weekly.data() + n * recurring::kWeeklyRecordSize,
                       recurring::kWeeklyRecordSize)) == 1;
    };
    std::size_t slot = 1;
    while (slot < count && inUse(slot)) ++slot;
    if (slot == count) weekly.resize(weekly.size() + recurring::kWeeklyRecordSize);
    const recurring::WeeklyBytes bytes = recurring::EncodeWeekly(record);
    std::copy(bytes.begin(), bytes.end(),
              weekly.begin() + static_cast<std::ptrdiff_t>(slot * recurring::kWeeklyRecordSize));
}

// Adds what each component becomes to the stores, a UID once; the UIDs added go to `newUids`.
void AddComponents(const platform::ical::Calendar& calendar, Stores& stores, ImportResult& result,
                   std::string& newUids) {
    const std::set<std::string> known = KnownUids(stores.uids);
    std::set<std::string> seen;
    for (const platform::ical::Component& c : calendar.components) {
        const std::string name = c.uid.empty() ? "\"" + c.summary + "\"" : c.uid;
        if (!c.uid.empty() && (known.contains(c.uid) || seen.contains(c.uid))) {
            result.report.push_back(name + ": imported before; skipped");
            continue;
        }
        const Imported imported = EventFromComponent(c);
        switch (imported.kind) {
            case Kind::None:
                result.report.push_back(name + ": not imported: " + imported.why);
                continue;
            case Kind::Event:
                AddEvent(stores.events.bytes, imported.event);
                ++result.events;
                break;
            case Kind::Tickler:
                AddTickler(stores.ticklers.bytes, imported.tickler);
                ++result.ticklers;
                break;
            case Kind::Weekly:
                AddWeekly(stores.weekly.bytes, imported.weekly);
                ++result.weekly;
                break;
        }
        for (const std::string& note : imported.notes) result.report.push_back(name + ": " += note);
        if (!c.uid.empty()) {
            seen.insert(c.uid);
            newUids += c.uid + "\n";
        }
    }
}

// The records first, then the UIDs: a failure between the two can at worst import again what was
// imported, never lose it. Each file whole; a file that cannot be written stops the import before
// the next.
void WriteStores(const Stores& stores, const std::string& newUids, ImportResult& result) {
    const DataPaths& paths = DataFilePaths();
    const std::pair<const std::string*, const std::vector<std::uint8_t>*> writes[] = {
        {result.events > 0 ? &paths.eventFile : nullptr, &stores.events.bytes},
        {result.weekly > 0 ? &paths.weeklyFile : nullptr, &stores.weekly.bytes},
        {result.ticklers > 0 ? &paths.ticklerFile : nullptr, &stores.ticklers.bytes}};
    for (const auto& [path, bytes] : writes) {
        if (path && !records::ReplaceFileContent(*path, *bytes)) {
            result.error = *path + " cannot be written";
            return;
        }
    }
    std::vector<std::uint8_t> allUids = stores.uids.bytes;
    allUids.insert(allUids.end(), newUids.begin(), newUids.end());
    if (!records::ReplaceFileContent(UidPath(), allUids)) {
        result.report.push_back(UidPath() +
                                " cannot be written: importing this file again would add it again");
    }
    result.ok = true;
}

}  // namespace

ImportResult ImportCalendar(const std::string& text) {
    ImportResult result;
    const platform::ical::ParseResult parsed = platform::ical::Parse(text);
    if (!parsed.calendar) {
        result.error = "the calendar cannot be read: " + parsed.error;
        return result;
    }
    Stores stores;
    if (const std::optional<std::string> unreadable = ReadStores(stores)) {
        result.error = *unreadable + " cannot be read";
        return result;
    }
    WholeRecords(stores);
    std::string newUids;
    AddComponents(*parsed.calendar, stores, result, newUids);
    if (result.events + result.ticklers + result.weekly == 0) {
        result.ok = true;
        return result;
    }
    WriteStores(stores, newUids, result);
    return result;
}

}  // namespace ical
