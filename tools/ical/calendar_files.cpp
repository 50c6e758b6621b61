#include "tools/ical/calendar_files.h"

#include <algorithm>
#include <cstdio>
#include <istream>
#include <optional>
#include <ostream>
#include <string_view>
#include <unordered_set>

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

ExportResult ExportCalendar(std::ostream& out, CalDate today) {
    ExportResult result;
    const DataPaths& paths = DataFilePaths();
    const Contents events = ReadAll(paths.eventFile);
    const Contents weekly = ReadAll(paths.weeklyFile);
    const Contents ticklers = ReadAll(paths.ticklerFile);
    for (const auto& [contents, path] :
         {std::pair{&events, &paths.eventFile}, std::pair{&weekly, &paths.weeklyFile},
          std::pair{&ticklers, &paths.ticklerFile}}) {
        if (!contents->ok) {
            result.error = *path + " cannot be read";
            return result;
        }
    }
    platform::ical::Writer writer(out);
    const auto add = [&](const std::optional<Component>& c, const std::string& what,
                         std::string_view text, const std::string& why) {
        if (c) {
            writer.Add(*c);
            ++result.written;
        } else {
            result.skipped.push_back(what + " \"" + Escaped(platform::ical::FromWindows1252(text)) +
                                     "\": " + why);
        }
    };
    const std::size_t count = events.bytes.size() / events::kEventRecordSize;
    for (std::size_t n = 1; n < count; ++n) {
        const std::span<const std::uint8_t, events::kEventRecordSize> bytes(
            events.bytes.data() + n * events::kEventRecordSize, events::kEventRecordSize);
        const EventRecord event = events::DecodeEvent(bytes);
        if (event.inUse != 1) continue;
        std::string why;
        add(EventComponent(event, static_cast<std::int32_t>(n), &why), "event " + std::to_string(n),
            event.Notice(), why);
    }
    const std::size_t weeklyCount = weekly.bytes.size() / recurring::kWeeklyRecordSize;
    for (std::size_t n = 1; n < weeklyCount; ++n) {
        const std::span<const std::uint8_t, recurring::kWeeklyRecordSize> bytes(
            weekly.bytes.data() + n * recurring::kWeeklyRecordSize, recurring::kWeeklyRecordSize);
        const WeeklyRecord record = recurring::DecodeWeekly(bytes);
        if (record.inUse != 1) continue;
        std::string why;
        add(WeeklyComponent(record, static_cast<std::int32_t>(n), today, &why),
            "Weekly+ event " + std::to_string(n), record.Notice(), why);
    }
    const std::size_t ticklerCount = ticklers.bytes.size() / recurring::kTicklerRecordSize;
    for (std::size_t n = 0; n < ticklerCount; ++n) {
        const std::span<const std::uint8_t, recurring::kTicklerRecordSize> bytes(
            ticklers.bytes.data() + n * recurring::kTicklerRecordSize,
            recurring::kTicklerRecordSize);
        const TicklerRecord record = recurring::DecodeTickler(bytes);
        std::string why;
        add(TicklerComponent(record, &why), "tickler " + std::to_string(n + 1), record.Text(), why);
    }
    writer.Finish();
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

// UIDs by a 64-bit hash of their text: a set of them stays small for a calendar of any size.
std::uint64_t UidKey(std::string_view uid) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : uid) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}
using UidSet = std::unordered_set<std::uint64_t>;

UidSet KnownUids(const Contents& uids) {
    UidSet known;
    std::string_view rest(reinterpret_cast<const char*>(uids.bytes.data()), uids.bytes.size());
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        if (end > 0) known.insert(UidKey(rest.substr(0, end)));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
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

platform::ical::Date DateOf(CalDate d) {
    return platform::ical::Date{d.year, d.month, d.day};
}

// How a component is named in the report: its UID, else its summary in quotes.
std::string NameOf(const Component& c) {
    return c.uid.empty() ? "\"" + Escaped(c.summary) + "\"" : Escaped(c.uid);
}

// Adds what the components become to the stores, a UID once; the UIDs added go to `newUids`.
// Overrides of a series' instances (RECURRENCE-ID) wait for the end, as a file may put them
// before their series.
class Adder {
  public:
    Adder(Stores& into, ImportResult& counts, std::ostream& lines, CalDate date)
        : stores(into),
          result(counts),
          report(lines),
          today(DateOf(date)),
          known(KnownUids(into.uids)) {}

    void Add(Component c) {
        if (c.recurrenceId && !c.uid.empty()) {
            overrides.push_back(std::move(c));
            return;
        }
        const std::string name = NameOf(c);
        const std::uint64_t key = UidKey(c.uid);
        if (!c.uid.empty() && (known.contains(key) || seen.contains(key))) {
            report << name << ": imported before; skipped\n";
            return;
        }
        if (!c.uid.empty()) seen.insert(key);
        const Imported imported = EventFromComponent(c, today);
        if (!Keep(name, imported)) return;
        if (!c.uid.empty()) {
            series.insert(key);
            newUids += c.uid + "\n";
        }
    }

    // The overrides, each told: a moved instance from today on is added as a one-day event on
    // its new day (the series still comes on the old one); an override whose series is not here
    // is imported as the event it describes.
    void Finish() {
        for (Component& c : overrides) {
            const std::string name =
                NameOf(c) + " (its occurrence on " + Iso(*c.recurrenceId) + ")";
            const bool withSeries = series.contains(UidKey(c.uid));
            if (withSeries && (!c.start || *c.start < today) && *c.recurrenceId < today) continue;
            if (withSeries && c.start && *c.start == *c.recurrenceId) {
                report << name << ": changed in the file; Vog keeps it as its series has it\n";
                continue;
            }
            // The instance's own name among the UIDs imported.
            const std::string instance = c.uid + ";RECURRENCE-ID=" + Iso(*c.recurrenceId);
            const std::uint64_t key = UidKey(instance);
            if (known.contains(key) || seen.contains(key)) {
                report << name << ": imported before; skipped\n";
                continue;
            }
            seen.insert(key);
            c.rules.clear();
            const Imported imported = EventFromComponent(c, today);
            if (!Keep(name, imported)) continue;
            newUids += instance + "\n";
            if (withSeries)
                report << name << ": moved to " << (c.start ? Iso(*c.start) : "")
                       << " and added there as a one-day event; the series still reminds of it on "
                       << Iso(*c.recurrenceId) << "\n";
        }
    }

    std::string newUids;

  private:
    bool Keep(const std::string& name, const Imported& imported) {
        switch (imported.kind) {
            case Kind::None:
                report << name << ": not imported: " << imported.why << "\n";
                return false;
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
        for (const std::string& note : imported.notes) report << name << ": " << note << "\n";
        return true;
    }

    static std::string Iso(const platform::ical::Date& d) {
        char text[48];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
        return text;
    }

    Stores& stores;
    ImportResult& result;
    std::ostream& report;
    platform::ical::Date today;
    const UidSet known;
    UidSet seen, series;
    std::vector<Component> overrides;
};

// The records first, then the UIDs: a failure between the two can at worst import again what was
// imported, never lose it. Each file whole; a file that cannot be written stops the import before
// the next.
void WriteStores(const Stores& stores, const std::string& newUids, ImportResult& result,
                 std::ostream& report) {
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
        report << UidPath() << " cannot be written: importing this file again would add it again\n";
    }
    result.ok = true;
}

}  // namespace

ImportResult ImportCalendar(std::istream& in, CalDate today, std::ostream& report) {
    ImportResult result;
    Stores stores;
    if (const std::optional<std::string> unreadable = ReadStores(stores)) {
        result.error = *unreadable + " cannot be read";
        return result;
    }
    WholeRecords(stores);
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
        result.ok = true;
        return result;
    }
    WriteStores(stores, adder.newUids, result, report);
    return result;
}

}  // namespace ical
