// The UID map ("vog.uid"): which iCalendar UID names which record, kept beside the records so a
// UID stays with its event through compression, deletes and edits, and names it in every
// installation's exports alone. It holds the installation's random identifier (part of every UID
// it makes), the digests of the record files it was last brought in step with (their
// generation), and a line per UID: the record it names (kind, slot, a digest of the record's
// content) or that its record is gone, with free key=value fields for the state a sync keeps.
//
// A map out of step with the records (a program that wrote the records without it, a kill
// between the two replacements) is brought in step by content: a record keeps its UID where its
// slot and content still agree, then where its content moved to another slot (compression),
// then where its slot kept it with other content (an edit); what is left of the map is gone, and
// records left over get new UIDs.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace records::uidmap {

enum class Kind : std::uint8_t { Event, Weekly, Tickler, Gone };
inline constexpr std::size_t kRecordKinds = 3;  // Event, Weekly, Tickler

// A line of the map; its UID and then its fields are held together in one of the map's chunks of
// text, so a map of 100,000 UIDs stays a few megabytes and never grows by copying itself.
struct Entry {
    Kind kind = Kind::Gone;
    std::int32_t slot = 0;
    std::uint64_t digest = 0;
    std::uint32_t chunk = 0, uidAt = 0, uidSize = 0, fieldsSize = 0;
};

struct Map {
    std::string installation;                              // 32 lower-case hex digits
    std::uint64_t next = 1;                                // the serial number of the next UID made
    std::array<std::uint64_t, kRecordKinds> generation{};  // digest of each record file
    // The calendar collection the entries' sync fields belong to, and its sync token (empty:
    // none yet).
    std::string syncCollection, syncToken;
    std::deque<Entry> entries;
    std::vector<std::string> chunks;  // every entry's UID and fields, each chunk filled once

    void Add(Kind kind, std::int32_t slot, std::uint64_t digest, std::string_view uid,
             std::string_view fields = {});
    std::string_view Uid(const Entry& e) const {
        return {chunks[e.chunk].data() + e.uidAt, e.uidSize};
    }
    // "key=value" pairs, tab-separated, escaped as the file has them.
    std::string_view Fields(const Entry& e) const {
        return {chunks[e.chunk].data() + e.uidAt + e.uidSize, e.fieldsSize};
    }
};

// A record in use: its slot and the digest of its content.
struct Present {
    std::int32_t slot = 0;
    std::uint64_t digest = 0;
};

// 64-bit FNV-1a, the digest of files, records and UIDs.
std::uint64_t Digest(std::span<const std::uint8_t> bytes, std::uint64_t seed = 0);
// The digest of what came before (Digest of it) carried on over `bytes`: a file's digest by blocks.
std::uint64_t DigestMore(std::uint64_t digest, std::span<const std::uint8_t> bytes);
std::uint64_t Digest(std::string_view text, std::uint64_t seed = 0);

// The digest of a record file's bytes, read by blocks (a missing file's is that of no bytes);
// nothing when it cannot be read.
std::optional<std::uint64_t> FileDigest(const std::string& path);

// "vog.uid" in the data directory.
std::string MapPath();

struct Loaded {
    bool ok = false;     // false: the file exists and cannot be read
    bool fresh = false;  // there was no map: a new installation identifier was made
    Map map;
};
// Reads the map; a missing file gives an empty map with a new installation identifier. A file in
// the older form (one imported UID a line) gives those UIDs as gone.
Loaded Load(const std::string& path);
std::string Format(const Map& map);
// Through the crash-safe replacement.
bool Save(const std::string& path, const Map& map);

// A new UID: "<installation>-<serial>@vog".
std::string NewUid(Map& map);

// An import writes the map with its new entries marked pending before it writes the records, and
// the map without the marks after them: a map read back with pending entries belongs to an import
// cut short. The field that marks an entry pending.
inline constexpr std::string_view kPendingField = "pending=1";
bool IsPending(const Map& map, const Entry& e);
// A copy of `map` whose entries from `first` on are marked pending.
Map MarkedPending(const Map& map, std::size_t first);
// Settles what an import cut short left. Before its records reached the files
// (`recordsWritten` false: the files are as the map found them) its pending entries are dropped;
// after, the map having been brought in step by content, the pending entries that found their
// records keep their UIDs unmarked and the others are dropped. Whether any entry was pending.
bool SettlePending(Map& map, bool recordsWritten);

// After a program rewrote the record file of `kind` moving its records to other slots (`newSlot`
// gives each old slot's new one, or -1 for a record dropped): moves the map's entries with them
// and records `after`, the digest of the file now written, as the map's generation. A map out of
// step with the file as it was (`before`, its records in use `present`: edits and deletes made
// since the map was written) is first brought in step with that file by content. Without a map
// nothing is written. False when the map could not be written.
bool FollowSlots(Kind kind, std::span<const std::int32_t> newSlot, std::uint64_t before,
                 std::span<const Present> present, std::uint64_t after);

// After a program deleted the record of `kind` in `slot` in place (its slot now free): the UID
// of the record there is kept as gone, so that a record added later in the slot gets a new one.
// Without a map nothing is written. False when the map could not be written.
bool Forget(Kind kind, std::int32_t slot);

// Brings the entries of `kind` in step with the records present (in slot order); returns whether
// anything changed.
bool Reconcile(Map& map, Kind kind, std::span<const Present> present);

}  // namespace records::uidmap
