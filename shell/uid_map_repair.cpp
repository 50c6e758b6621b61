/*
 * Compares each record file's digest with the one the UID map stored for it, and reconciles the
 * map with the records where they differ. The three collector functions turn the events, weekly
 * events and ticklers into lists of number and content digest for that step. Pending entries widen
 * the work to all kinds once one file has changed, and are settled last. The map is saved only if
 * something changed.
 */
#include "shell/uid_map_repair.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "events/event_digest.h"
#include "events/event_file.h"
#include "records/data_paths.h"
#include "records/uid_map.h"
#include "recurring/tickler_digest.h"
#include "recurring/tickler_file.h"
#include "recurring/weekly_digest.h"
#include "recurring/weekly_file.h"

namespace {

namespace uidmap = records::uidmap;

std::vector<uidmap::Present> EventsPresent() {
    std::vector<uidmap::Present> out;
    events::ScanEventFile(DataFilePaths().eventFile, [&](std::int32_t n, const EventRecord& e) {
        if (n > 0 && e.inUse == 1) out.push_back({n, events::ContentDigest(e)});
        return true;
    });
    return out;
}

std::vector<uidmap::Present> WeeklyPresent() {
    std::vector<uidmap::Present> out;
    for (const auto& w : recurring::ReadAllWeekly().inUse)
        if (w.record.inUse == 1) out.push_back({w.number, recurring::WeeklyDigest(w.record)});
    return out;
}

// Ticklers are numbered by their position from 0, and every record read is listed, with no in-use
// test as in the other two collectors.
std::vector<uidmap::Present> TicklersPresent() {
    std::vector<uidmap::Present> out;
    const recurring::TicklerFile file = recurring::ReadAllTicklers();
    for (std::size_t i = 0; i < file.records.size(); ++i)
        out.push_back({static_cast<std::int32_t>(i), recurring::TicklerDigest(file.records[i])});
    return out;
}

}  // namespace

void RepairUidMap() {
    const std::string path = uidmap::MapPath();
    if (GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES) return;  // vog-ical never ran
    uidmap::Loaded loaded = uidmap::Load(path);
    if (!loaded.ok) return;  // vog-ical tells of it
    const DataPaths& paths = DataFilePaths();
    // The collector is kept as a function pointer so that a record file is read in full only if
    // its kind is reconciled.
    struct Kind {
        uidmap::Kind kind;
        const std::string* file;
        std::vector<uidmap::Present> (*present)();
    };
    const Kind kinds[] = {{uidmap::Kind::Event, &paths.eventFile, EventsPresent},
                          {uidmap::Kind::Weekly, &paths.weeklyFile, WeeklyPresent},
                          {uidmap::Kind::Tickler, &paths.ticklerFile, TicklersPresent}};
    // An import cut short leaves entries marked pending: once any record file moved on, every
    // kind is brought in step so that each pending UID keeps the record that got in, or goes.
    const bool pending = std::ranges::any_of(loaded.map.entries, [&](const uidmap::Entry& e) {
        return uidmap::IsPending(loaded.map, e);
    });
    std::array<std::optional<std::uint64_t>, std::size(kinds)> digests;
    bool moved = false;
    // All digests are taken before any kind is reconciled, because `moved` must cover all three
    // files first. A file without a digest does not count as moved.
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        digests[i] = uidmap::FileDigest(*kinds[i].file);
        const auto generation = loaded.map.generation[static_cast<std::size_t>(kinds[i].kind)];
        moved = moved || (digests[i] && *digests[i] != generation);
    }
    bool changed = false;
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        const Kind& k = kinds[i];
        auto& generation = loaded.map.generation[static_cast<std::size_t>(k.kind)];
        // If only the weekly file changed, only that kind is reconciled; with a pending entry as
        // well, events and ticklers are too, although their digests still match. A kind without a
        // digest is left as it is.
        if (!digests[i] || (*digests[i] == generation && !(pending && moved))) continue;
        uidmap::Reconcile(loaded.map, k.kind, k.present());
        // Storing the digest lets the next start find this file unchanged and skip it.
        generation = *digests[i];
        changed = true;
    }
    // SettlePending stands on the left of || so that it runs even when `changed` is already true.
    if (pending) changed = uidmap::SettlePending(loaded.map, moved) || changed;
    // A map that cannot be written now is brought in step at its next reading.
    if (changed) uidmap::Save(path, loaded.map);
}
