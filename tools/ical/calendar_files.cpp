#include "tools/ical/calendar_files.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <istream>
#include <optional>
#include <ostream>
#include <string_view>
#include <tuple>
#include <unordered_set>

#include "events/event_digest.h"
#include "events/event_record.h"
#include "platform/ical/ical.h"
#include "records/data_paths.h"
#include "records/file_handle.h"
#include "records/replace_file.h"
#include "records/uid_map.h"
#include "recurring/tickler_digest.h"
#include "recurring/tickler_record.h"
#include "recurring/weekly_digest.h"
#include "recurring/weekly_record.h"
#include "tools/ical/calendar_mapping.h"

namespace ical {

namespace {

namespace uidmap = records::uidmap;
using records::uidmap::Present;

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

// What names a record's content: every field but its slot's own (the record number, the in-use
// mark) and a Weekly+ event's next date, which the start-up check moves on.
std::uint64_t EventDigest(const EventRecord& e) {
    return events::ContentDigest(e);
}

std::uint64_t WeeklyDigest(const WeeklyRecord& w) {
    return recurring::WeeklyDigest(w);
}

std::uint64_t TicklerDigest(const TicklerRecord& t) {
    return recurring::TicklerDigest(t);
}

WeeklyRecord WeeklyAt(const Contents& c, std::size_t n) {
    return recurring::DecodeWeekly(std::span<const std::uint8_t, recurring::kWeeklyRecordSize>(
        c.bytes.data() + n * recurring::kWeeklyRecordSize, recurring::kWeeklyRecordSize));
}

TicklerRecord TicklerAt(const Contents& c, std::size_t n) {
    return recurring::DecodeTickler(std::span<const std::uint8_t, recurring::kTicklerRecordSize>(
        c.bytes.data() + n * recurring::kTicklerRecordSize, recurring::kTicklerRecordSize));
}

std::size_t WeeklyCount(const Contents& c) {
    return c.bytes.size() / recurring::kWeeklyRecordSize;
}
std::size_t TicklerCount(const Contents& c) {
    return c.bytes.size() / recurring::kTicklerRecordSize;
}

// The record files and the UID map, as read.
struct Stores {
    // The event file is never held whole: it is read by blocks, its records in use kept as their
    // digests; an import's first new record opens the file's replacement, copies the whole
    // records into it, and every new record is written there as it comes.
    std::vector<Present> eventsPresent;
    std::size_t eventCount = 0;  // whole records, header included
    std::size_t newEvents = 0;
    std::optional<records::FileReplacement> eventWork;
    bool eventWorkOk = true;
    std::uint64_t eventsWritten = 0;  // the digest of what eventWork holds
    Contents weekly, ticklers;
    records::uidmap::Map map;
    std::array<std::uint64_t, records::uidmap::kRecordKinds> read{};  // the files' digests
};

// Visits each whole event record of the event file by blocks, `visit(n, record)`; the digest of
// the whole file, or nothing when it cannot be read. A missing file has no records.
template <typename Visit, typename Whole = void (*)(std::span<const std::uint8_t>)>
std::optional<std::uint64_t> ScanEvents(
    Visit visit, Whole whole = [](std::span<const std::uint8_t>) {}) {
    const std::string& path = DataFilePaths().eventFile;
    std::uint64_t digest = uidmap::Digest(std::span<const std::uint8_t>());
    if (GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES) return digest;
    const records::FileHandle file = records::FileHandle::Open(path.c_str(), OF_READ);
    if (!file.IsOpen() || !file.Seek(0)) return std::nullopt;
    constexpr std::size_t kRecordsPerBlock = 2048;
    std::vector<std::uint8_t> block(kRecordsPerBlock * events::kEventRecordSize);
    std::size_t n = 0;
    for (;;) {
        const std::int64_t got = file.Read(block);
        if (got < 0) return std::nullopt;
        const auto size = static_cast<std::size_t>(got);
        digest = uidmap::DigestMore(digest, std::span(block.data(), size));
        whole(std::span<const std::uint8_t>(
            block.data(), size / events::kEventRecordSize * events::kEventRecordSize));
        for (std::size_t i = 0; i + events::kEventRecordSize <= size;
             i += events::kEventRecordSize, ++n) {
            visit(n, events::DecodeEvent(std::span<const std::uint8_t, events::kEventRecordSize>(
                         block.data() + i, events::kEventRecordSize)));
        }
        if (size < block.size()) return digest;
    }
}

// Reads every file; the path of the first that cannot be read, else nothing.
std::optional<std::string> ReadStores(Stores& stores) {
    const DataPaths& paths = DataFilePaths();
    stores.eventsPresent.clear();
    stores.eventCount = 0;
    const std::optional<std::uint64_t> eventDigest =
        ScanEvents([&](std::size_t n, const EventRecord& e) {
            stores.eventCount = n + 1;
            if (n > 0 && e.inUse == 1)
                stores.eventsPresent.push_back({static_cast<std::int32_t>(n), EventDigest(e)});
        });
    if (!eventDigest) return paths.eventFile;
    stores.weekly = ReadAll(paths.weeklyFile);
    stores.ticklers = ReadAll(paths.ticklerFile);
    for (const auto& [contents, path] : {std::pair{&stores.weekly, &paths.weeklyFile},
                                         std::pair{&stores.ticklers, &paths.ticklerFile}}) {
        if (!contents->ok) return *path;
    }
    records::uidmap::Loaded loaded = records::uidmap::Load(records::uidmap::MapPath());
    if (!loaded.ok) return records::uidmap::MapPath();
    stores.map = std::move(loaded.map);
    stores.read = {*eventDigest, records::uidmap::Digest(stores.weekly.bytes),
                   records::uidmap::Digest(stores.ticklers.bytes)};
    return std::nullopt;
}

// The records in use of each kind, with their digests.
std::vector<Present> PresentWeekly(const Contents& c) {
    std::vector<Present> out;
    for (std::size_t n = 1; n < WeeklyCount(c); ++n) {
        const WeeklyRecord w = WeeklyAt(c, n);
        if (w.inUse == 1) out.push_back({static_cast<std::int32_t>(n), WeeklyDigest(w)});
    }
    return out;
}

std::vector<Present> PresentTicklers(const Contents& c) {
    std::vector<Present> out;
    for (std::size_t n = 0; n < TicklerCount(c); ++n)
        out.push_back({static_cast<std::int32_t>(n), TicklerDigest(TicklerAt(c, n))});
    return out;
}

// Reads the stores with the map in step with the records: a map that does not match the files
// it was written with is read again (a writer may be between the records and the map), then
// brought in step by content. `changed`: the map must be written.
std::optional<std::string> ReadInStep(Stores& stores, bool& changed) {
    changed = false;
    if (auto unreadable = ReadStores(stores)) return unreadable;
    if (stores.map.generation != stores.read) {
        if (auto unreadable = ReadStores(stores)) return unreadable;
    }
    records::uidmap::Map& map = stores.map;
    if (map.generation == stores.read) {
        // An import cut short before its records: the files are as it found them.
        changed = records::uidmap::SettlePending(map, false);
        return std::nullopt;
    }
    records::uidmap::Reconcile(map, uidmap::Kind::Event, std::move(stores.eventsPresent));
    records::uidmap::Reconcile(map, uidmap::Kind::Weekly, PresentWeekly(stores.weekly));
    records::uidmap::Reconcile(map, uidmap::Kind::Tickler, PresentTicklers(stores.ticklers));
    // An import cut short after its records: its UIDs stay with the records that got in.
    records::uidmap::SettlePending(map, true);
    map.generation = stores.read;
    changed = true;
    return std::nullopt;
}

// For each slot of a kind, the UID the map gives it.
std::vector<std::string_view> UidsBySlot(const records::uidmap::Map& map, uidmap::Kind kind,
                                         std::size_t count) {
    std::vector<std::string_view> out(count);
    for (const records::uidmap::Entry& e : map.entries) {
        if (e.kind == kind && e.slot >= 0 && static_cast<std::size_t>(e.slot) < count)
            out[static_cast<std::size_t>(e.slot)] = map.Uid(e);
    }
    return out;
}

}  // namespace

ExportResult ExportCalendar(std::ostream& out, CalDate today) {
    ExportResult result;
    Stores stores;
    bool changed = false;
    if (const auto unreadable = ReadInStep(stores, changed)) {
        result.error = *unreadable + " cannot be read";
        return result;
    }
    if (changed && !records::uidmap::Save(records::uidmap::MapPath(), stores.map))
        result.skipped.push_back(records::uidmap::MapPath() +
                                 " cannot be written: the UIDs of records added since it was last "
                                 "written may differ in the next export");
    platform::ical::Writer writer(out);
    const auto add = [&](std::optional<Component> c, std::string_view uid, const std::string& what,
                         std::string_view text, const std::string& why) {
        if (c) {
            c->uid = std::string(uid);
            writer.Add(*c);
            ++result.written;
        } else {
            result.skipped.push_back(what + " \"" + Escaped(platform::ical::FromWindows1252(text)) +
                                     "\": " + why);
        }
    };
    {
        const auto eventUids = UidsBySlot(stores.map, uidmap::Kind::Event, stores.eventCount);
        const auto exportEvent = [&](std::size_t n, const EventRecord& event) {
            if (n == 0 || event.inUse != 1) return;
            // A record another program added since the map was brought in step gets a UID for
            // this export; the next one keeps it in the map.
            const std::string uid = n < eventUids.size() && !eventUids[n].empty()
                                        ? std::string(eventUids[n])
                                        : uidmap::NewUid(stores.map);
            std::string why;
            add(EventComponent(event, static_cast<std::int32_t>(n), &why), uid,
                "event " + std::to_string(n), event.Notice(), why);
        };
        const bool read = ScanEvents(exportEvent).has_value();
        if (!read) {
            result.error = DataFilePaths().eventFile + " cannot be read";
            return result;
        }
    }
    const auto weeklyUids =
        UidsBySlot(stores.map, uidmap::Kind::Weekly, WeeklyCount(stores.weekly));
    for (std::size_t n = 1; n < WeeklyCount(stores.weekly); ++n) {
        const WeeklyRecord record = WeeklyAt(stores.weekly, n);
        if (record.inUse != 1) continue;
        std::string why;
        add(WeeklyComponent(record, static_cast<std::int32_t>(n), today, &why), weeklyUids[n],
            "Weekly+ event " + std::to_string(n), record.Notice(), why);
    }
    const auto ticklerUids =
        UidsBySlot(stores.map, uidmap::Kind::Tickler, TicklerCount(stores.ticklers));
    for (std::size_t n = 0; n < TicklerCount(stores.ticklers); ++n) {
        const TicklerRecord record = TicklerAt(stores.ticklers, n);
        std::string why;
        add(TicklerComponent(record, &why), ticklerUids[n], "tickler " + std::to_string(n + 1),
            record.Text(), why);
    }
    writer.Finish();
    result.ok = true;
    return result;
}

namespace {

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
}

// UIDs by a digest of their text: a set of them stays small for a calendar of any size.
using UidSet = std::unordered_set<std::uint64_t>;

UidSet KnownUids(const records::uidmap::Map& map) {
    UidSet known;
    known.reserve(map.entries.size());
    for (const records::uidmap::Entry& e : map.entries)
        known.insert(records::uidmap::Digest(map.Uid(e)));
    return known;
}

// Appends to the event file's replacement, carrying its digest on.
void PutEvents(Stores& stores, std::span<const std::uint8_t> bytes) {
    stores.eventsWritten = uidmap::DigestMore(stores.eventsWritten, bytes);
    stores.eventWorkOk = stores.eventWorkOk && stores.eventWork->Write(bytes);
}

// Opens the event file's replacement with the file's whole records (a header for a missing
// file) copied into it.
void BeginEvents(Stores& stores) {
    stores.eventWork.emplace(records::FileReplacement::Begin(DataFilePaths().eventFile));
    stores.eventsWritten = uidmap::Digest(std::span<const std::uint8_t>());
    stores.eventWorkOk = stores.eventWork->IsOpen();
    if (!stores.eventWorkOk) return;
    if (stores.eventCount == 0) {
        PutEvents(stores, events::EncodeEvent(events::HeaderRecord()));
        return;
    }
    std::size_t n = 0;
    const auto copied =
        ScanEvents([&](std::size_t, const EventRecord&) { ++n; },
                   [&](std::span<const std::uint8_t> whole) { PutEvents(stores, whole); });
    stores.eventWorkOk =
        stores.eventWorkOk && copied && *copied == stores.read[0] && n == stores.eventCount;
}

// After the file's whole records (after its header, which a missing file gets), written into
// the replacement at once.
std::int32_t AddEvent(Stores& stores, EventRecord event) {
    if (!stores.eventWork) BeginEvents(stores);
    const std::size_t first = std::max<std::size_t>(stores.eventCount, 1);
    event.recordNumber = static_cast<std::int32_t>(first + stores.newEvents++);
    if (stores.eventWorkOk) PutEvents(stores, events::EncodeEvent(event));
    return event.recordNumber;
}

// Puts the event file's replacement in place; the digest of what was written, or nothing when it
// could not be (or the file changed since it was read: another writer, whose work is kept).
std::optional<std::uint64_t> WriteEvents(Stores& stores) {
    if (!stores.eventWork || !stores.eventWorkOk) return std::nullopt;
    if (ScanEvents([](std::size_t, const EventRecord&) {}) != stores.read[0]) return std::nullopt;
    if (!stores.eventWork->Commit()) return std::nullopt;
    return stores.eventsWritten;
}

std::int32_t AddTickler(std::vector<std::uint8_t>& ticklers, const TicklerRecord& tickler) {
    const auto index = static_cast<std::int32_t>(ticklers.size() / recurring::kTicklerRecordSize);
    const recurring::TicklerBytes bytes = recurring::EncodeTickler(tickler);
    ticklers.insert(ticklers.end(), bytes.begin(), bytes.end());
    return index;
}

// Into the first free slot after the reserved record, as adding one in the program does.
std::int32_t AddWeekly(std::vector<std::uint8_t>& weekly, const WeeklyRecord& record) {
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
    return static_cast<std::int32_t>(slot);
}

platform::ical::Date DateOf(CalDate d) {
    return platform::ical::Date{d.year, d.month, d.day};
}

std::string Iso(const platform::ical::Date& d) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

// How a component is named in the report: its UID, else its summary in quotes.
std::string NameOf(const Component& c) {
    return c.uid.empty() ? "\"" + Escaped(c.summary) + "\"" : Escaped(c.uid);
}

// What names a component without a UID on a second import: its summary, start and rule.
std::string ContentKey(const Component& c) {
    std::string key = c.summary + '\0' + (c.start ? Iso(*c.start) : std::string()) + '\0' +
                      std::to_string(c.days);
    for (const platform::ical::Rule& r : c.rules) {
        key += '\0' + std::to_string(static_cast<int>(r.frequency)) + ' ' +
               std::to_string(r.interval) + ' ' + std::to_string(r.count);
        for (const int v : r.byMonth) key += " m" + std::to_string(v);
        for (const int v : r.byMonthDay) key += " d" + std::to_string(v);
        for (const auto& d : r.byDay)
            key += " w" + std::to_string(d.weekday) + ":" + std::to_string(d.place);
        for (const int v : r.bySetPos) key += " p" + std::to_string(v);
        if (r.until) key += " u" + Iso(*r.until);
    }
    char hex[24];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(records::uidmap::Digest(key)));
    return std::string("content:") + hex;
}

// Adds what the components become to the stores and the map, a UID once. Overrides of a series'
// instances (RECURRENCE-ID) wait for the end, as a file may put them before their series.
class Adder {
  public:
    Adder(Stores& into, ImportResult& counts, std::ostream& lines, CalDate date)
        : stores(into),
          result(counts),
          report(lines),
          today(DateOf(date)),
          known(KnownUids(into.map)),
          firstNew(into.map.entries.size()) {}

    void Add(Component c) {
        if (c.recurrenceId && !c.uid.empty()) {
            overrides.push_back(std::move(c));
            return;
        }
        const std::string name = NameOf(c);
        // A component without a UID is known by its content.
        const bool named = !c.uid.empty();
        const std::string key = named ? c.uid : ContentKey(c);
        if (!Once(key)) {
            report << name << ": imported before; skipped\n";
            return;
        }
        const Imported imported = EventFromComponent(c, today);
        Keep(name, imported, named ? key : std::string(), named ? std::string() : key);
    }

    // The overrides, each told: a moved instance from today on is added as a one-day event on
    // its new day (the series still comes on the old one); an override whose series is not here
    // is imported as the event it describes.
    void Finish() {
        if (overrides.empty()) return;
        // The series this file added: the records the map names from this import on.
        UidSet series;
        for (std::size_t i = firstNew; i < stores.map.entries.size(); ++i) {
            const records::uidmap::Entry& e = stores.map.entries[i];
            if (e.kind != uidmap::Kind::Gone)
                series.insert(records::uidmap::Digest(stores.map.Uid(e)));
        }
        for (Component& c : overrides) {
            const std::string name =
                NameOf(c) + " (its occurrence on " + Iso(*c.recurrenceId) + ")";
            const bool withSeries = series.contains(records::uidmap::Digest(c.uid));
            if (withSeries && (!c.start || *c.start < today) && *c.recurrenceId < today) continue;
            if (withSeries && c.start && *c.start == *c.recurrenceId) {
                report << name << ": changed in the file; Vog keeps it as its series has it\n";
                continue;
            }
            // The instance's own name among the UIDs imported.
            const std::string instance = c.uid + ";RECURRENCE-ID=" + Iso(*c.recurrenceId);
            if (!Once(instance)) {
                report << name << ": imported before; skipped\n";
                continue;
            }
            c.rules.clear();
            if (!Keep(name, EventFromComponent(c, today), {}, instance)) continue;
            if (withSeries)
                report << name << ": moved to " << (c.start ? Iso(*c.start) : "")
                       << " and added there as a one-day event; the series still reminds of it on "
                       << Iso(*c.recurrenceId) << "\n";
        }
    }

  private:
    // False for a key imported before (or earlier in this file).
    bool Once(const std::string& key) { return known.insert(records::uidmap::Digest(key)).second; }

    // Adds the record; the map names it by `uid` (a new one of this installation when empty) and
    // keeps `alsoKnown` as gone, so that a second import knows it.
    bool Keep(const std::string& name, const Imported& imported, const std::string& uid,
              const std::string& alsoKnown) {
        records::uidmap::Map& map = stores.map;
        std::int32_t slot = 0;
        std::uint64_t digest = 0;
        uidmap::Kind kind = uidmap::Kind::Event;
        switch (imported.kind) {
            case ical::Kind::None:
                report << name << ": not imported: " << imported.why << "\n";
                return false;
            case ical::Kind::Event:
                slot = AddEvent(stores, imported.event);
                digest = EventDigest(imported.event);
                ++result.events;
                break;
            case ical::Kind::Tickler:
                slot = AddTickler(stores.ticklers.bytes, imported.tickler);
                digest = TicklerDigest(imported.tickler);
                kind = uidmap::Kind::Tickler;
                ++result.ticklers;
                break;
            case ical::Kind::Weekly:
                slot = AddWeekly(stores.weekly.bytes, imported.weekly);
                digest = WeeklyDigest(imported.weekly);
                kind = uidmap::Kind::Weekly;
                ++result.weekly;
                break;
        }
        map.Add(kind, slot, digest, uid.empty() ? records::uidmap::NewUid(map) : uid);
        if (!alsoKnown.empty()) map.Add(uidmap::Kind::Gone, 0, 0, alsoKnown);
        for (const std::string& note : imported.notes) report << name << ": " << note << "\n";
        return true;
    }

    Stores& stores;
    ImportResult& result;
    std::ostream& report;
    platform::ical::Date today;
    UidSet known;
    std::size_t firstNew;  // the map's first entry added by this import
    std::vector<Component> overrides;
};

// The map with the new UIDs marked pending, the records, then the map unmarked: an import cut
// short anywhere leaves a map that the next reader settles (the UIDs whose records got in kept,
// the others dropped), so running it again adds each event once. Each file whole; a file that
// cannot be written stops the import before the next.
void WriteStores(Stores& stores, ImportResult& result, std::ostream& report, std::size_t firstNew) {
    const DataPaths& paths = DataFilePaths();
    if (!records::uidmap::Save(records::uidmap::MapPath(),
                               records::uidmap::MarkedPending(stores.map, firstNew))) {
        result.error = records::uidmap::MapPath() + " cannot be written";
        return;
    }
    const std::tuple<bool, const std::string*, const Contents*, std::uint64_t*> writes[] = {
        {result.weekly > 0, &paths.weeklyFile, &stores.weekly, stores.read.data() + 1},
        {result.ticklers > 0, &paths.ticklerFile, &stores.ticklers, stores.read.data() + 2}};
    if (result.events > 0) {
        const std::optional<std::uint64_t> written = WriteEvents(stores);
        if (!written) {
            result.error = paths.eventFile + " cannot be written";
            return;
        }
        stores.read[0] = *written;
    }
    for (const auto& [wanted, path, contents, digest] : writes) {
        if (!wanted) continue;
        if (!records::ReplaceFileContent(*path, contents->bytes)) {
            result.error = *path + " cannot be written";
            return;
        }
        *digest = records::uidmap::Digest(contents->bytes);
    }
    stores.map.generation = stores.read;
    if (!records::uidmap::Save(records::uidmap::MapPath(), stores.map)) {
        report << records::uidmap::MapPath()
               << " cannot be written: importing this file again would add it again\n";
    }
    result.ok = true;
}

}  // namespace

ImportResult ImportCalendar(std::istream& in, CalDate today, std::ostream& report) {
    ImportResult result;
    Stores stores;
    bool changed = false;
    if (const auto unreadable = ReadInStep(stores, changed)) {
        result.error = *unreadable + " cannot be read";
        return result;
    }
    WholeRecords(stores);
    const std::size_t firstNew = stores.map.entries.size();
    Adder adder(stores, result, report, today);
    platform::ical::Reader reader(in);
    while (std::optional<Component> c = reader.Next()) adder.Add(std::move(*c));
    if (!reader.Error().empty()) {
        result = ImportResult{};
        result.error = "the calendar cannot be read: " + reader.Error();
        return result;
    }
    adder.Finish();
    if (result.events + result.ticklers + result.weekly == 0) {
        if (changed) records::uidmap::Save(records::uidmap::MapPath(), stores.map);
        result.ok = true;
        return result;
    }
    WriteStores(stores, result, report, firstNew);
    return result;
}

}  // namespace ical
