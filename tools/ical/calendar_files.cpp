#include "tools/ical/calendar_files.h"

#include <algorithm>
#include <array>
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

// vog.uid holds a UID a line. An import first adds its UIDs marked pending (a control character
// no UID holds), then writes the records, then marks them imported: a UID still pending is one
// whose import was cut short, and the records tell whether its record got in.
constexpr char kPendingMark = '\x01';

struct UidLines {
    std::set<std::string> imported, pending;
};

UidLines KnownUids(const Contents& uids) {
    UidLines known;
    std::istringstream in(std::string(uids.bytes.begin(), uids.bytes.end()));
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(kPendingMark))
            known.pending.insert(line.substr(1));
        else
            known.imported.insert(line);
    }
    return known;
}

// The records a file holds, each encoded afresh (an event without its own position), to find
// whether an import cut short had written a record.
template <typename Codec, typename Normalise>
std::set<std::vector<std::uint8_t>> StoredRecords(const std::vector<std::uint8_t>& file,
                                                  Normalise normalise) {
    std::set<std::vector<std::uint8_t>> stored;
    std::array<std::uint8_t, Codec::kSize> bytes{};
    for (std::size_t at = 0; at + Codec::kSize <= file.size(); at += Codec::kSize) {
        typename Codec::Record record = Codec::Decode(
            std::span<const std::uint8_t, Codec::kSize>(file.data() + at, Codec::kSize));
        normalise(record);
        Codec::Encode(record, bytes);
        stored.emplace(bytes.begin(), bytes.end());
    }
    return stored;
}

template <typename Codec, typename Normalise>
std::vector<std::uint8_t> Encoded(typename Codec::Record record, Normalise normalise) {
    normalise(record);
    std::array<std::uint8_t, Codec::kSize> bytes{};
    Codec::Encode(record, bytes);
    return {bytes.begin(), bytes.end()};
}

// Whether the record a pending UID stands for is in the files already.
bool AlreadyStored(const Imported& imported, const Stores& stores) {
    const auto unnumbered = [](EventRecord& e) { e.recordNumber = 0; };
    const auto asIs = [](auto&) {};
    switch (imported.kind) {
        case Kind::Event:
            return StoredRecords<events::EventCodec>(stores.events.bytes, unnumbered)
                .contains(Encoded<events::EventCodec>(imported.event, unnumbered));
        case Kind::Tickler:
            return StoredRecords<recurring::TicklerCodec>(stores.ticklers.bytes, asIs)
                .contains(Encoded<recurring::TicklerCodec>(imported.tickler, asIs));
        case Kind::Weekly:
            return StoredRecords<recurring::WeeklyCodec>(stores.weekly.bytes, asIs)
                .contains(Encoded<recurring::WeeklyCodec>(imported.weekly, asIs));
        case Kind::None:
            break;
    }
    return false;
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
    const UidLines known = KnownUids(stores.uids);
    std::set<std::string> seen;
    for (const platform::ical::Component& c : calendar.components) {
        const std::string name = c.uid.empty() ? "\"" + c.summary + "\"" : c.uid;
        if (!c.uid.empty() && (known.imported.contains(c.uid) || seen.contains(c.uid))) {
            result.report.push_back(name + ": imported before; skipped");
            continue;
        }
        const Imported imported = EventFromComponent(c);
        if (known.pending.contains(c.uid) && AlreadyStored(imported, stores)) {
            result.report.push_back(name + ": imported before; skipped");
            seen.insert(c.uid);
            newUids += c.uid + "\n";
            continue;
        }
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

// vog.uid with the UIDs imported before and `added` after them, marked pending or not.
std::vector<std::uint8_t> UidFile(const Contents& before, const std::string& added, bool pending) {
    std::string text;
    const UidLines known = KnownUids(before);
    for (const std::string& uid : known.imported) text += uid + "\n";
    std::set<std::string> addedUids;
    std::istringstream in(added);
    for (std::string uid; std::getline(in, uid);) {
        if (pending) text += kPendingMark;
        text += uid + "\n";
        addedUids.insert(uid);
    }
    // Pending ones of an earlier import cut short that this one did not settle stay pending.
    for (const std::string& uid : known.pending) {
        if (!addedUids.contains(uid)) text += kPendingMark + uid + "\n";
    }
    return {text.begin(), text.end()};
}

// The UIDs marked pending first, then the records, then the UIDs marked imported: an import cut
// short anywhere, run again, adds each record once. Each file whole; a file that cannot be
// written stops the import before the next.
void WriteStores(const Stores& stores, const std::string& newUids, ImportResult& result) {
    const DataPaths& paths = DataFilePaths();
    if (!records::ReplaceFileContent(UidPath(), UidFile(stores.uids, newUids, true))) {
        result.error = UidPath() + " cannot be written";
        return;
    }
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
    if (!records::ReplaceFileContent(UidPath(), UidFile(stores.uids, newUids, false))) {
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
        // Nothing to add; UIDs found already stored are marked imported (best effort: a pending
        // one is only looked up again).
        if (!newUids.empty())
            records::ReplaceFileContent(UidPath(), UidFile(stores.uids, newUids, false));
        result.ok = true;
        return result;
    }
    WriteStores(stores, newUids, result);
    return result;
}

}  // namespace ical
