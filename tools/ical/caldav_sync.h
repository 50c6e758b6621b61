// Two-way sync of the data files with a CalDAV calendar collection: every event, Weekly+ event and
// tickler is one resource "UID.ics" there. The state of the last sync (each record's href, ETag and
// the digest of its content as last synced, the collection's sync token) lives in the UID map.
//
// A sync reads the records, asks the server what changed (the sync-collection report, else every
// member's ETag), fetches what it needs, sends the local changes, and only then writes the records
// and the map through the crash-safe replacement, new UIDs marked pending first: a sync cut short
// at any point leaves files that the next sync finishes without losing or doubling anything.
#pragma once

#include <chrono>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "calendar/date_types.h"
#include "platform/caldav/caldav.h"

namespace ical {

struct SyncResult {
    bool ok = false;                                                 // every change went through
    platform::caldav::Status status = platform::caldav::Status::Ok;  // the server's, when !ok
    std::string error;                                               // !ok: why
    int sent = 0;          // resources created or replaced on the server
    int removedThere = 0;  // resources deleted on the server
    int received = 0;      // records added or replaced here from the server
    int removedHere = 0;   // records deleted here
    int conflicts = 0;
    bool recordsChanged = false;  // any record file was written
    int requests = 0;             // round trips to the server
};

// Syncs the data directory's files (the data paths must be built) with the collection at
// `collectionUrl` through `session`, on `today` (the local date: Weekly+ dates, recurrences that
// start later). A line goes to `report` for each conflict, each server component the records
// cannot hold (once, until it changes) and each record that cannot be sent.
// With a `deadline`, no request is begun after it: what was done is kept and the next sync goes
// on from there (the result is then not ok, its status Offline).
SyncResult SyncCalendar(platform::caldav::Session& session, const std::string& collectionUrl,
                        CalDate today, std::ostream& report,
                        std::optional<std::chrono::steady_clock::time_point> deadline = {});

// The path part of a collection's URL, ending in '/': where the resources of new records go.
std::string CollectionPath(const std::string& url);

// The text that ends the notice of a local version kept beside the server's.
inline constexpr char kConflictMark[] = " (conflict)";

}  // namespace ical
