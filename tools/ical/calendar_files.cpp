#include "tools/ical/calendar_files.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "events/event_record.h"
#include "platform/ical/ical.h"
#include "records/data_paths.h"
#include "records/file_handle.h"
#include "records/replace_file.h"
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
    result.calendar = platform::ical::Write(calendar);
    result.ok = true;
    return result;
}

ImportResult ImportCalendar(const std::string& text) {
    ImportResult result;
    const platform::ical::ParseResult parsed = platform::ical::Parse(text);
    if (!parsed.calendar) {
        result.error = "the calendar cannot be read: " + parsed.error;
        return result;
    }
    const DataPaths& paths = DataFilePaths();
    Contents events = ReadAll(paths.eventFile);
    Contents uids = ReadAll(UidPath());
    if (!events.ok || !uids.ok) {
        result.error = (events.ok ? UidPath() : paths.eventFile) + " cannot be read";
        return result;
    }
    if (events.missing || events.bytes.size() < events::kEventRecordSize) {
        const events::EventBytes header = events::EncodeEvent(events::HeaderRecord());
        events.bytes.assign(header.begin(), header.end());
    } else {
        // A torn record at the end is not one; new records go after the last whole one.
        events.bytes.resize(events.bytes.size() / events::kEventRecordSize *
                            events::kEventRecordSize);
    }
    std::set<std::string> known;
    {
        std::istringstream in(std::string(uids.bytes.begin(), uids.bytes.end()));
        for (std::string line; std::getline(in, line);) known.insert(line);
    }
    std::string newUids;
    std::set<std::string> seen;
    for (const platform::ical::Component& c : parsed.calendar->components) {
        const std::string name = c.uid.empty() ? "\"" + c.summary + "\"" : c.uid;
        if (!c.uid.empty() && (known.contains(c.uid) || seen.contains(c.uid))) {
            result.report.push_back(name + ": imported before; skipped");
            continue;
        }
        Imported imported = EventFromComponent(c);
        if (imported.kind == Kind::None || imported.kind != Kind::Event) {
            result.report.push_back(
                name + ": not imported: " +
                (imported.why.empty() ? "weekly rules are not held yet" : imported.why));
            continue;
        }
        const auto slot = static_cast<std::int32_t>(events.bytes.size() / events::kEventRecordSize);
        imported.event.recordNumber = slot;
        const events::EventBytes bytes = events::EncodeEvent(imported.event);
        events.bytes.insert(events.bytes.end(), bytes.begin(), bytes.end());
        ++result.events;
        for (const std::string& note : imported.notes) result.report.push_back(name + ": " + note);
        if (!c.uid.empty()) {
            seen.insert(c.uid);
            newUids += c.uid + "\n";
        }
    }
    if (result.events + result.ticklers + result.weekly == 0) {
        result.ok = true;
        return result;
    }
    // The records first, then the UIDs: a failure between the two can at worst import again
    // what was imported, never lose it.
    if (!records::ReplaceFileContent(paths.eventFile, events.bytes)) {
        result.error = paths.eventFile + " cannot be written; nothing was imported";
        result.events = result.ticklers = result.weekly = 0;
        return result;
    }
    std::vector<std::uint8_t> allUids = uids.bytes;
    allUids.insert(allUids.end(), newUids.begin(), newUids.end());
    if (!records::ReplaceFileContent(UidPath(), allUids)) {
        result.report.push_back(UidPath() +
                                " cannot be written: importing this file again would add it again");
    }
    result.ok = true;
    return result;
}

}  // namespace ical
