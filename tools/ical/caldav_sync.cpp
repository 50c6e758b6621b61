/*
 * Brings the event, Weekly+ and tickler files into step with one CalDAV collection, in both
 * directions. SyncCalendar runs a Pass, and a second when the first made records that still have
 * to go out. A pass loads the files and the UID map into a list of items, takes in what changed on
 * the server, sends what changed here, and writes the files and the map at the end. A local change
 * shows as a digest other than the one last synced, a remote one as a different ETag. Items are
 * referred to by position, so once indexed the list may grow but not shrink.
 */
#include "tools/ical/caldav_sync.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <unordered_map>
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
using platform::caldav::Outcome;
using platform::caldav::Resource;
using platform::caldav::Session;
using platform::caldav::Status;

// The token kept for a server without the sync-collection report: list every member each time.
constexpr std::string_view kListEveryTime = "*";
// Records lie back to back, so record n starts at byte n times its size; reading, storing and
// deleting below all rest on this.
constexpr std::size_t kEventSize = events::kEventRecordSize;
constexpr std::size_t kWeeklySize = recurring::kWeeklyRecordSize;
constexpr std::size_t kTicklerSize = recurring::kTicklerRecordSize;
// Members fetched by one request.
constexpr std::size_t kFetchBatch = 100;

// ---- The sync fields of a map entry ---------------------------------------------------------

struct SyncFields {
    std::string href;                     // empty: not on the server
    std::string etag;                     // empty: to be created there (If-None-Match)
    std::optional<std::uint64_t> synced;  // the record's digest as last synced
    bool unheld = false;                  // the server's component cannot be held here
    std::string other;                    // fields of others, kept as found
};

// The keys keep their '=', so a longer key such as "hrefs=" is not taken for one of these and goes
// to the fields of others.
constexpr std::string_view kHref = "href=", kEtag = "etag=", kSynced = "synced=",
                           kUnheld = "unheld=1";

// A field's value: '%', tabs, line ends and backslashes as %XX.
std::string EncodeValue(std::string_view text) {
    // Fields are kept apart by tabs, so a raw tab in an ETag would split it in two. '%' is escaped
    // too, or a value that already holds "%09" would be decoded to a tab: it is stored as "%2509"
    // and comes back unchanged.
    std::string out;
    for (const char c : text) {
        if (c == '%' || c == '\t' || c == '\n' || c == '\r' || c == '\\') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// The -1 lets the decoders leave a '%' that starts no escape as plain text, and lets ParseHex
// refuse the whole number.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string DecodeValue(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must be there: "50%" and "%4" pass through as they are, while "%41" becomes
        // "A" and the two digits are skipped.
        if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
            HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::optional<std::uint64_t> ParseHex(std::string_view text) {
    // Sixteen hex digits fill the 64 bits, so a longer text would overflow. A refused value leaves
    // the record with no synced digest, and LocallyChanged then counts it as edited.
    if (text.empty() || text.size() > 16) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        const int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(d);
    }
    return value;
}

// Splits at the tabs before decoding, so an escaped tab stays inside its value. If a key comes
// twice, the later one counts. Unknown fields are carried along to be written back by
// FormatFields; the pending mark is dropped, since whether it is written again is decided there.
SyncFields ParseFields(std::string_view fields) {
    SyncFields s;
    while (!fields.empty()) {
        const std::size_t tab = fields.find('\t');
        const std::string_view f = fields.substr(0, tab);
        if (f.starts_with(kHref)) {
            s.href = DecodeValue(f.substr(kHref.size()));
        } else if (f.starts_with(kEtag)) {
            s.etag = DecodeValue(f.substr(kEtag.size()));
        } else if (f.starts_with(kSynced)) {
            s.synced = ParseHex(f.substr(kSynced.size()));
        } else if (f == kUnheld) {
            s.unheld = true;
        } else if (!f.empty() && f != uidmap::kPendingField) {
            if (!s.other.empty()) s.other += '\t';
            s.other += f;
        }
        if (tab == std::string_view::npos) break;
        fields.remove_prefix(tab + 1);
    }
    return s;
}

// The reverse of ParseFields: empty parts are left out, and a missing field reads back as empty.
// The digest is padded to sixteen digits, the most ParseHex takes, so 42 becomes
// "synced=000000000000002a".
std::string FormatFields(const SyncFields& s, bool pending) {
    std::string out = s.other;
    const auto add = [&](std::string_view key, const std::string& value) {
        if (!out.empty()) out += '\t';
        out.append(key).append(value);
    };
    if (!s.href.empty()) add(kHref, EncodeValue(s.href));
    if (!s.etag.empty()) add(kEtag, EncodeValue(s.etag));
    if (s.synced) {
        char hex[24];
        std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(*s.synced));
        add(kSynced, hex);
    }
    if (s.unheld) add(kUnheld, {});
    if (pending) add(uidmap::kPendingField, {});
    return out;
}

// ---- The record files, held whole while a sync runs ------------------------------------------

struct Item {
    // Gone means there is no record here, and slot and digest say nothing. The item still keeps
    // its UID and sync fields, because Send needs the href and ETag to remove the server's copy.
    uidmap::Kind kind = uidmap::Kind::Gone;
    std::int32_t slot = 0;
    std::uint64_t digest = 0;
    std::string uid;
    SyncFields s;
    bool pendingEntry = false;  // its record is new in its slot: the map names it pending first
    bool madeHere = false;      // a record this pass made that the server has not seen
};

bool Live(const Item& it) {
    return it.kind != uidmap::Kind::Gone;
}

// A live record with no synced digest counts as changed, which is how one never sent gets sent. A
// deleted record is not "changed": Send knows it by an href that is still set.
bool LocallyChanged(const Item& it) {
    return Live(it) && (!it.s.synced || *it.s.synced != it.digest);
}

struct Files {
    std::array<std::vector<std::uint8_t>, uidmap::kRecordKinds> bytes;  // by uidmap::Kind
    // Digests of the three files as read, compared with the map's generation to tell whether the
    // map was written with these very files.
    std::array<std::uint64_t, uidmap::kRecordKinds> read{};
    // Set by Store and Delete; Write replaces just the files marked here.
    std::array<bool, uidmap::kRecordKinds> dirty{};
    std::vector<Item> items;
    uidmap::Map base;  // the map as read, in step with the files
    // Loading itself altered the map, so it has to be saved even when the sync changes nothing.
    bool mapChanged = false;

    std::vector<std::uint8_t>& Of(uidmap::Kind k) { return bytes[static_cast<std::size_t>(k)]; }
    const std::vector<std::uint8_t>& Of(uidmap::Kind k) const {
        return bytes[static_cast<std::size_t>(k)];
    }
};

const std::string& PathOf(uidmap::Kind k) {
    const DataPaths& p = DataFilePaths();
    return k == uidmap::Kind::Event    ? p.eventFile
           : k == uidmap::Kind::Weekly ? p.weeklyFile
                                       : p.ticklerFile;
}

std::optional<std::vector<std::uint8_t>> ReadWhole(const std::string& path) {
    // A file that is not there reads as an empty one, and Store begins it when the first record
    // arrives. Nothing is returned for a file that is there but cannot be opened or read, which
    // stops the pass before it could overwrite it.
    if (GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return std::vector<std::uint8_t>();
    records::FileHandle file = records::FileHandle::Open(path.c_str(), OF_READ);
    if (!file.IsOpen()) return std::nullopt;
    records::FileBytes got = records::ReadRest(file, 0);
    if (!got.ok) return std::nullopt;
    return std::move(got.bytes);
}

// The span is laid over the buffer without a check, so n must be below Count; the same holds for
// the two readers that follow.
EventRecord EventAt(const Files& f, std::int32_t n) {
    return events::DecodeEvent(std::span<const std::uint8_t, kEventSize>(
        f.Of(uidmap::Kind::Event).data() + static_cast<std::size_t>(n) * kEventSize, kEventSize));
}
WeeklyRecord WeeklyAt(const Files& f, std::int32_t n) {
    return recurring::DecodeWeekly(std::span<const std::uint8_t, kWeeklySize>(
        f.Of(uidmap::Kind::Weekly).data() + static_cast<std::size_t>(n) * kWeeklySize,
        kWeeklySize));
}
TicklerRecord TicklerAt(const Files& f, std::int32_t n) {
    return recurring::DecodeTickler(std::span<const std::uint8_t, kTicklerSize>(
        f.Of(uidmap::Kind::Tickler).data() + static_cast<std::size_t>(n) * kTicklerSize,
        kTicklerSize));
}

std::int32_t Count(const Files& f, uidmap::Kind k) {
    const std::size_t size = k == uidmap::Kind::Event    ? kEventSize
                             : k == uidmap::Kind::Weekly ? kWeeklySize
                                                         : kTicklerSize;
    return static_cast<std::int32_t>(f.Of(k).size() / size);
}

std::vector<uidmap::Present> PresentOf(const Files& f, uidmap::Kind k) {
    std::vector<uidmap::Present> out;
    const std::int32_t count = Count(f, k);
    for (std::int32_t n = 0; n < count; ++n) {
        if (k == uidmap::Kind::Event) {
            const EventRecord e = EventAt(f, n);
            // Slot 0 of the event and Weekly+ files is a reserved record and never an entry.
            // Ticklers have neither a reserved record nor an in-use mark, so each one counts, from
            // slot 0 on.
            if (n > 0 && e.inUse == 1) out.push_back({n, events::ContentDigest(e)});
        } else if (k == uidmap::Kind::Weekly) {
            const WeeklyRecord w = WeeklyAt(f, n);
            if (n > 0 && w.inUse == 1) out.push_back({n, recurring::WeeklyDigest(w)});
        } else {
            out.push_back({n, recurring::TicklerDigest(TicklerAt(f, n))});
        }
    }
    return out;
}

constexpr std::array<uidmap::Kind, uidmap::kRecordKinds> kKinds{
    uidmap::Kind::Event, uidmap::Kind::Weekly, uidmap::Kind::Tickler};

// Returns the path that could not be read, or nothing when all went well. It overwrites the
// buffers, digests and map it fills, so Load can call it again on the same Files.
std::optional<std::string> ReadFiles(Files& f) {
    for (const uidmap::Kind k : kKinds) {
        auto got = ReadWhole(PathOf(k));
        if (!got) return PathOf(k);
        const std::size_t size = k == uidmap::Kind::Event    ? kEventSize
                                 : k == uidmap::Kind::Weekly ? kWeeklySize
                                                             : kTicklerSize;
        // The digest is taken before the torn tail is cut off, because it has to match the file as
        // it lies on disk. With records of 100 bytes, a file of 250 is digested whole and then
        // held as 200.
        f.read[static_cast<std::size_t>(k)] = uidmap::Digest(*got);
        // A torn record at the end is not one.
        got->resize(got->size() / size * size);
        f.Of(k) = std::move(*got);
    }
    uidmap::Loaded loaded = uidmap::Load(uidmap::MapPath());
    if (!loaded.ok) return uidmap::MapPath();
    f.base = std::move(loaded.map);
    return std::nullopt;
}

// The files and the map in step (as an export reads them: a map written with other files is
// brought in step by content, and what an import or sync cut short left is settled).
std::optional<std::string> Load(Files& f) {
    if (auto unreadable = ReadFiles(f)) return unreadable;
    // Files and map are read one after the other, so a mismatch may only mean that they were being
    // written in between. A second reading tells that from a map that is really out of step.
    if (f.base.generation != f.read) {
        if (auto unreadable = ReadFiles(f)) return unreadable;
    }
    if (f.base.generation == f.read) {
        f.mapChanged = uidmap::SettlePending(f.base, false);
    } else {
        for (const uidmap::Kind k : kKinds) uidmap::Reconcile(f.base, k, PresentOf(f, k));
        uidmap::SettlePending(f.base, true);
        // The map now describes the files just read. Write updates the digest of each file it
        // replaces and saves the rest as they stand here.
        f.base.generation = f.read;
        f.mapChanged = true;
    }
    // One item a UID: a record kept under its UID outweighs a line saying that UID is gone.
    std::unordered_map<std::string_view, std::size_t> byUid;
    // The keys of byUid are views into the map's own text, so the base map must not change during
    // this loop.
    for (const uidmap::Entry& e : f.base.entries) {
        Item it{e.kind, e.slot, e.digest, std::string(f.base.Uid(e)),
                ParseFields(f.base.Fields(e))};
        const auto [at, fresh] = byUid.try_emplace(f.base.Uid(e), f.items.size());
        if (fresh) {
            f.items.push_back(std::move(it));
            continue;
        }
        Item& kept = f.items[at->second];
        // The later line replaces the kept one unless that would put a Gone line over a live
        // record. Either way one line is dropped, so the map is marked for saving.
        if (!Live(kept) || Live(it)) {
            kept = std::move(it);
        }
        f.mapChanged = true;
    }
    return std::nullopt;
}

// ---- Records from and to components ----------------------------------------------------------

uidmap::Kind KindOf(ical::Kind k) {
    return k == ical::Kind::Event     ? uidmap::Kind::Event
           : k == ical::Kind::Weekly  ? uidmap::Kind::Weekly
           : k == ical::Kind::Tickler ? uidmap::Kind::Tickler
                                      : uidmap::Kind::Gone;
}

// Uses the same digest functions as PresentOf, so a record from the server and one from the files
// can be compared by number alone. Receive relies on this to see that both sides already hold the
// same content.
std::uint64_t DigestOf(const Imported& im) {
    switch (im.kind) {
        case ical::Kind::Event:
            return events::ContentDigest(im.event);
        case ical::Kind::Weekly:
            return recurring::WeeklyDigest(im.weekly);
        case ical::Kind::Tickler:
            return recurring::TicklerDigest(im.tickler);
        case ical::Kind::None:
            break;
    }
    return 0;
}

platform::ical::Date DateOf(CalDate d) {
    return platform::ical::Date{d.year, d.month, d.day};
}

// Returns nothing when the record cannot be expressed as a component, with the reason in `why`;
// Send then reports it and goes on to the next.
std::optional<Component> ComponentOf(const Files& f, const Item& it, CalDate today,
                                     std::string* why) {
    std::optional<Component> c;
    switch (it.kind) {
        case uidmap::Kind::Event:
            c = EventComponent(EventAt(f, it.slot), it.slot, why);
            break;
        case uidmap::Kind::Weekly:
            c = WeeklyComponent(WeeklyAt(f, it.slot), it.slot, today, why);
            break;
        case uidmap::Kind::Tickler:
            c = TicklerComponent(TicklerAt(f, it.slot), why);
            break;
        case uidmap::Kind::Gone:
            break;
    }
    // The UID of the map replaces whatever the component was built with: it is the one Send names
    // the member by and Receive looks up.
    if (c) c->uid = it.uid;
    return c;
}

// The record's text as the report shows it.
std::string TextOf(const Files& f, const Item& it) {
    // `text` may point into one of the three records, so they are declared outside the switch and
    // live until the text has been converted.
    std::string_view text;
    EventRecord e;
    WeeklyRecord w;
    TicklerRecord t;
    switch (it.kind) {
        case uidmap::Kind::Event:
            e = EventAt(f, it.slot);
            text = e.Notice();
            break;
        case uidmap::Kind::Weekly:
            w = WeeklyAt(f, it.slot);
            text = w.Notice();
            break;
        case uidmap::Kind::Tickler:
            t = TicklerAt(f, it.slot);
            text = t.Text();
            break;
        case uidmap::Kind::Gone:
            break;
    }
    return "\"" + Escaped(platform::ical::FromWindows1252(text)) + "\"";
}

// A text with the conflict mark at its end, cut to leave room for it in a field of `length`
// characters.
std::string Marked(std::string_view text, std::size_t length) {
    const std::string_view mark(kConflictMark);
    // With a mark of 4 characters and a field of 10, the first 6 characters of the text are kept.
    // Spaces left at the cut are dropped before the mark is added, and a mark longer than the
    // field is itself cut to fit.
    std::string out(text.substr(0, length > mark.size() ? length - mark.size() : 0));
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out.append(mark).substr(0, length);
}

void Put(std::vector<std::uint8_t>& bytes, std::size_t at, std::span<const std::uint8_t> record) {
    // Grows the buffer when the record lies at or past its end and otherwise overwrites in place.
    // It never shrinks it, so replacing a record in the middle leaves those after it alone.
    if (bytes.size() < at + record.size()) bytes.resize(at + record.size());
    std::copy(record.begin(), record.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// Writes the record into `slot` (a new one: -1), as the program would; its slot.
std::int32_t Store(Files& f, uidmap::Kind k, std::int32_t slot, const Imported& im) {
    std::vector<std::uint8_t>& bytes = f.Of(k);
    f.dirty[static_cast<std::size_t>(k)] = true;
    if (k == uidmap::Kind::Event) {
        // An empty event file first gets its header record. That takes slot 0, so the first event
        // goes to slot 1.
        if (bytes.empty()) Put(bytes, 0, events::EncodeEvent(events::HeaderRecord()));
        if (slot < 0) slot = Count(f, k);
        EventRecord e = im.event;
        // An event carries its own slot number, so it is set to the slot actually used, whatever
        // the imported record held.
        e.recordNumber = slot;
        Put(bytes, static_cast<std::size_t>(slot) * kEventSize, events::EncodeEvent(e));
    } else if (k == uidmap::Kind::Weekly) {
        if (bytes.empty()) Put(bytes, 0, recurring::EncodeWeekly(recurring::BlankWeekly()));
        if (slot < 0) {
            // The first free slot after the reserved record, as adding one in the program does.
            const std::int32_t count = Count(f, k);
            slot = 1;
            while (slot < count && WeeklyAt(f, slot).inUse == 1) ++slot;
        }
        Put(bytes, static_cast<std::size_t>(slot) * kWeeklySize,
            recurring::EncodeWeekly(im.weekly));
    } else {
        // Ticklers have no free slots to reuse: a new one goes at the end, and in an empty file
        // that is slot 0.
        if (slot < 0) slot = Count(f, k);
        Put(bytes, static_cast<std::size_t>(slot) * kTicklerSize,
            recurring::EncodeTickler(im.tickler));
    }
    return slot;
}

// Deletes the item's record as the program does: an event or Weekly+ slot is cleared, a tickler
// taken out of its file (those after it move up).
void Delete(Files& f, Item& it) {
    // The item must be live. Its sync fields are left alone, because the callers treat them
    // differently: RemovedThere clears them, while Place needs the item again for the record that
    // follows.
    const uidmap::Kind k = it.kind;
    std::vector<std::uint8_t>& bytes = f.Of(k);
    f.dirty[static_cast<std::size_t>(k)] = true;
    if (k == uidmap::Kind::Event) {
        EventRecord cleared;
        ClearEvent(cleared);
        cleared.recordNumber = it.slot;
        Put(bytes, static_cast<std::size_t>(it.slot) * kEventSize, events::EncodeEvent(cleared));
    } else if (k == uidmap::Kind::Weekly) {
        Put(bytes, static_cast<std::size_t>(it.slot) * kWeeklySize,
            recurring::EncodeWeekly(recurring::BlankWeekly()));
    } else if (k == uidmap::Kind::Tickler) {
        const auto at =
            static_cast<std::ptrdiff_t>(static_cast<std::size_t>(it.slot) * kTicklerSize);
        bytes.erase(bytes.begin() + at,
                    bytes.begin() + at + static_cast<std::ptrdiff_t>(kTicklerSize));
        // Keeps the other items pointing at their own records. With ticklers in slots 2, 3 and 4,
        // deleting 3 moves the last one to 3; without this step its item would read past it or
        // change the wrong record.
        for (Item& other : f.items) {
            if (other.kind == uidmap::Kind::Tickler && other.slot > it.slot) --other.slot;
        }
    }
    // Done last, since the shift above still needs the old slot.
    it.kind = uidmap::Kind::Gone;
    it.slot = 0;
    it.digest = 0;
}

// Puts what the server holds into the item's record: in its slot when the kind stays, else the
// old record deleted and a new one made.
void Place(Files& f, std::size_t index, const Imported& im) {
    // `im` must hold a record: Read gives none for a component of kind None, and Receive calls
    // this only when there is one.
    const uidmap::Kind k = KindOf(im.kind);
    Item& it = f.items[index];
    if (it.kind == k) {
        Store(f, k, it.slot, im);
    } else {
        // A member can change kind, say from a single event to a weekly one. Each kind has its own
        // file, so the old record cannot be overwritten in place.
        if (Live(it)) Delete(f, it);
        it.kind = k;
        it.slot = Store(f, k, -1, im);
        // Write has to name this record in the map before the files are replaced. A record
        // overwritten in its slot needs no such step, as the map already lists it.
        it.pendingEntry = true;
    }
    it.digest = DigestOf(im);
}

// Keeps the item's local record as a new record of its own, its text ending in the conflict mark.
void KeepConflictCopy(Files& f, const Item& it) {
    // Must run before Place overwrites the item's slot, since it reads the local version from
    // there. It appends to the item list, so references into that list, `it` included, may no
    // longer be valid afterwards.
    Imported copy;
    copy.kind = it.kind == uidmap::Kind::Event    ? ical::Kind::Event
                : it.kind == uidmap::Kind::Weekly ? ical::Kind::Weekly
                                                  : ical::Kind::Tickler;
    if (it.kind == uidmap::Kind::Event) {
        copy.event = EventAt(f, it.slot);
        copy.event.SetNotice(Marked(copy.event.Notice(), events::kNoticeWidth - 1));
    } else if (it.kind == uidmap::Kind::Weekly) {
        copy.weekly = WeeklyAt(f, it.slot);
        copy.weekly.SetNotice(Marked(copy.weekly.Notice(), recurring::kWeeklyNoticeLength));
    } else {
        copy.tickler = TicklerAt(f, it.slot);
        copy.tickler.SetText(Marked(copy.tickler.Text(), recurring::kTicklerTextLength));
    }
    Item made;
    made.kind = it.kind;
    made.slot = Store(f, it.kind, -1, copy);
    made.digest = DigestOf(copy);
    // The copy gets a UID of its own, as the original's stays with the server's version.
    // `madeHere` holds it back from this pass's sending; the next pass loads it from the files as
    // an ordinary unsent record.
    made.uid = uidmap::NewUid(f.base);
    made.pendingEntry = true;
    made.madeHere = true;
    f.items.push_back(std::move(made));
}

// ---- The server's side ------------------------------------------------------------------------

// What a fetched member holds.
struct Remote {
    // The UID stays empty when the body cannot be read or holds no component; Receive then falls
    // back on the href to name the item.
    std::string href, etag, uid;
    std::optional<Imported> held;  // nothing: the records cannot hold it (`why`)
    std::string why;
};

// Turns a fetched body into a record, or into a reason why there is none. It doesn't fail:
// whatever cannot be held is passed on with its href and ETag, so Receive can remember that
// version and not report it again.
Remote Read(const Resource& r, CalDate today) {
    Remote out{r.href, r.etag, {}, std::nullopt, {}};
    std::istringstream in(r.body);
    platform::ical::Reader reader(in);
    std::vector<Component> components;
    while (std::optional<Component> c = reader.Next()) components.push_back(std::move(*c));
    // An error anywhere rejects the whole member, including components read before it, so that
    // half a calendar object is not taken for all of it.
    if (!reader.Error().empty()) {
        out.why = "it cannot be read: " + reader.Error();
        return out;
    }
    if (components.empty()) {
        out.why = "it holds no component";
        return out;
    }
    out.uid = components.front().uid;
    // The item keeps one record per member, so a series whose occurrences were changed separately
    // stays on the server, known here by its first component's UID.
    if (components.size() > 1) {
        out.why = "it holds " + std::to_string(components.size()) +
                  " components (occurrences changed one by one)";
        return out;
    }
    Imported im = EventFromComponent(components.front(), DateOf(today));
    if (im.kind == ical::Kind::None) {
        out.why = im.why;
        return out;
    }
    out.held = std::move(im);
    return out;
}

// HrefPath unescapes these characters and Segment leaves them unescaped. Both must use the one
// set, or an href built here would not match the same member as the server lists it.
bool Unreserved(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.' || c == '_' ||
           c == '~' || c == '@';
}

// What names a member here: the path of its href (a server may give the whole URL), with the
// characters that need no escaping unescaped (a server may send "@" as "%40").
std::string HrefPath(const std::string& href) {
    std::string_view path = href;
    if (const std::size_t scheme = path.find("://"); scheme != std::string_view::npos) {
        const std::size_t at = path.find('/', scheme + 3);
        path = at == std::string_view::npos ? std::string_view("/") : path.substr(at);
    }
    std::string out;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '%' && i + 2 < path.size() && HexDigit(path[i + 1]) >= 0 &&
            HexDigit(path[i + 2]) >= 0) {
            const auto c = static_cast<char>(HexDigit(path[i + 1]) * 16 + HexDigit(path[i + 2]));
            // Other escapes stay as they are: "%2F" turned into "/" would make one segment into
            // two and name a different member.
            if (Unreserved(c)) {
                out += c;
                i += 2;
                continue;
            }
        }
        out += path[i];
    }
    return out;
}

// A UID as a path segment: what is not unreserved (or '@') percent-encoded.
std::string Segment(std::string_view uid) {
    std::string out;
    for (const char c : uid) {
        // The unsigned value keeps a byte of 0x80 or more at two digits: the UTF-8 bytes C3 A9
        // become "%C3%A9". A space becomes "%20".
        const auto u = static_cast<unsigned char>(c);
        if (Unreserved(c)) {
            out += c;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", u);
            out += hex;
        }
    }
    return out;
}

// One complete round from loading to writing, used for a single Run. It works on its own copy of
// the files, so until Write nothing on disk changes; the result is shared with the caller and adds
// up over the passes.
class Pass {
  public:
    using Deadline = std::optional<std::chrono::steady_clock::time_point>;
    Pass(Session& s, const std::string& u, CalDate d, std::ostream& r, SyncResult& res,
         Deadline end)
        : session(s), url(u), today(d), report(r), result(res), deadline(end) {}

    // One pass; false when it stopped (the result says why). `again`: records were made that go
    // to the server in a second pass, once they are in the files.
    bool Run(bool& again);

  private:
    // False, the result told, when the time for requests is over.
    bool InTime() {
        // With no deadline the time never runs out. It is checked before a request rather than
        // during one, so a request under way may end after the deadline.
        if (!deadline || std::chrono::steady_clock::now() < *deadline) return true;
        return Failed({Status::Offline, 0, "out of time"});
    }
    // A failed request to one member: the sync goes on with the others unless the server cannot
    // be reached or refuses this client (told in the result either way).
    bool Stops(const Outcome& o) {
        // These would meet every further request as well, so going on is pointless. Any other
        // failure is taken to concern the one member.
        const bool stops = o.status == Status::Offline || o.status == Status::Unauthorized ||
                           o.status == Status::Certificate || o.status == Status::InsecureLogin ||
                           o.status == Status::ModuleMissing;
        // The first failure is the one told, unless a later one ends the sync; that one replaces
        // it.
        if (result.ok || stops) Failed(o);
        return stops;
    }
    // Always returns false, so that callers can record the failure and leave in one statement.
    bool Failed(const Outcome& o) {
        result.ok = false;
        result.status = o.status;
        result.error = o.message.empty() ? "the server failed" : o.message;
        return false;
    }
    bool ListRemote();
    void Receive(const Remote& r);
    void RemovedThere(std::size_t index);
    bool Send(bool& again);
    void Settle412(const std::vector<std::size_t>& retry, const std::vector<Resource>& got);
    bool Write();
    void Index();

    Session& session;
    const std::string& url;
    CalDate today;
    std::ostream& report;
    SyncResult& result;
    Deadline deadline;
    Files f;
    std::string token;
    // Positions in the item list, kept valid because items are only appended once Index has run. A
    // deleted record stays in the list as Gone.
    std::unordered_map<std::string, std::size_t> byHref, byUid;
    std::unordered_multimap<std::uint64_t, std::size_t> unsent;  // by digest
    std::vector<std::string> toFetch;
    // Items whose member is gone from the server, gathered from the listing and the fetches and
    // dealt with after all batches are in.
    std::vector<std::size_t> removed;
    // Sync state has changed and the map must be saved, even if no record file did.
    bool changed = false;
};

// Runs after the state of another collection has been cleared, as stale hrefs would otherwise be
// looked up. Receive and Send add to the two maps as they go; `unsent` is not kept up to date and
// its hits are checked again.
void Pass::Index() {
    byHref.clear();
    byUid.clear();
    unsent.clear();
    for (std::size_t i = 0; i < f.items.size(); ++i) {
        const Item& it = f.items[i];
        if (!it.s.href.empty()) byHref[it.s.href] = i;
        byUid[it.uid] = i;
        if (it.s.href.empty() && Live(it)) unsent.emplace(it.digest, i);
    }
}

// Works out what to fetch and what was removed, without touching a record. With a kept token it
// asks for the changes since then; without one, or when the server refuses it, for everything; and
// where there is no such report, for a plain list.
bool Pass::ListRemote() {
    std::vector<Resource> listed;
    const std::string& kept = f.base.syncToken;
    bool full = true;
    if (!kept.empty() && kept != kListEveryTime) {
        ++result.requests;
        const Outcome o = session.Changes(kept, listed, token);
        if (o.Ok()) {
            // An invalid token or a missing report is no failure: `full` stays true and the
            // complete listing below takes over.
            full = false;
        } else if (o.status != Status::TokenInvalid && o.status != Status::Unsupported) {
            return Failed(o);
        }
    }
    if (full) {
        listed.clear();
        token.clear();
        // Starting as Unsupported sends a server already known to lack the report straight to the
        // plain list, saving a request that would fail.
        Outcome o{Status::Unsupported, 0, {}};
        if (kept != kListEveryTime) {
            ++result.requests;
            o = session.Changes({}, listed, token);
        }
        if (o.status == Status::Unsupported) {
            listed.clear();
            ++result.requests;
            o = session.List(listed);
            // The marker is stored as the token, so the next sync goes directly to listing.
            token = kListEveryTime;
        }
        if (!o.Ok()) return Failed(o);
    }
    const std::string collection = CollectionPath(url);
    std::unordered_set<std::string> seen;
    for (Resource& r : listed) {
        r.href = HrefPath(r.href);
        // A server may list the collection itself beside its members; it is not a record and must
        // not be fetched.
        if (r.href == collection) continue;
        seen.insert(r.href);
        const auto at = byHref.find(r.href);
        if (r.removed) {
            if (at != byHref.end()) removed.push_back(at->second);
        } else if (at == byHref.end() || f.items[at->second].s.etag != r.etag) {
            toFetch.push_back(r.href);
        }
    }
    if (full) {
        // A full listing doesn't name what was deleted, so a known member missing from it is taken
        // as removed. After a report of changes the same test would be wrong, as unchanged members
        // are not in it.
        for (const auto& [href, index] : byHref) {
            if (!seen.contains(href)) removed.push_back(index);
        }
        std::ranges::sort(removed);
    }
    // A new token is worth saving even when no member changed, or the next sync would ask for the
    // same stretch again.
    if (token != kept) changed = true;
    return true;
}

// A member new or changed on the server.
void Pass::Receive(const Remote& r) {
    std::optional<std::size_t> index;
    if (const auto at = byHref.find(r.href); at != byHref.end()) {
        // Looked up by href first, then by UID, then by content. The last two accept just an item
        // with no href, so one already tied to another member is not taken over.
        index = at->second;
    } else if (const auto u = byUid.find(r.uid);
               !r.uid.empty() && u != byUid.end() && f.items[u->second].s.href.empty()) {
        // A record sent before its state was kept (a sync cut short), or made here and there.
        index = u->second;
    } else if (r.held) {
        // A record here with the same content that the server has not seen by its UID (the map
        // lost or put back): one record, not two.
        const auto [from, to] = unsent.equal_range(DigestOf(*r.held));
        // The index was made before any member was taken in, so a hit may have been matched since.
        // Checking the href again means that two equal members claim two different records.
        for (auto same = from; same != to; ++same) {
            const Item& it = f.items[same->second];
            if (it.s.href.empty() && Live(it) && !it.madeHere) {
                index = same->second;
                break;
            }
        }
    }
    if (!r.held) {
        // The same unholdable version was already reported, so nothing is said or saved until its
        // ETag changes.
        if (index && f.items[*index].s.unheld && f.items[*index].s.etag == r.etag) return;
        changed = true;
        report << r.href << ": left on the server: Vog cannot hold it: " << r.why << "\n";
        if (!index) {
            Item it;
            it.uid = r.uid.empty() ? r.href : r.uid;
            f.items.push_back(std::move(it));
            index = f.items.size() - 1;
            byUid[f.items[*index].uid] = *index;
        }
        // A record here whose server copy no longer fits is left as it is and no longer synced.
        Item& it = f.items[*index];
        // Keeps the ETag but no synced digest. Send skips the item while `unheld` is set, so the
        // server's copy is not overwritten by a record that differs from it.
        it.s = SyncFields{r.href, r.etag, std::nullopt, true, it.s.other};
        byHref[r.href] = *index;
        return;
    }
    changed = true;
    const std::uint64_t digest = DigestOf(*r.held);
    // Nothing here matches: the new item starts as Gone, so Place below makes a record in a new
    // slot.
    if (!index) {
        Item it;
        it.uid = r.uid.empty() ? uidmap::NewUid(f.base) : r.uid;
        f.items.push_back(std::move(it));
        index = f.items.size() - 1;
        byUid[f.items[*index].uid] = *index;
    }
    Item& it = f.items[*index];
    it.s.unheld = false;
    // With equal content no record is touched and only the sync fields are brought up to date,
    // even when both sides were edited alike. A record deleted here but present in this new
    // version is made again.
    if (!(Live(it) && it.digest == digest)) {
        if (LocallyChanged(it)) {
            report << TextOf(f, it) << ": changed here and on the server; the server's version "
                   << "is kept, and this one as a new record ending in \"" << kConflictMark
                   << "\"\n";
            ++result.conflicts;
            KeepConflictCopy(f, f.items[*index]);
        }
        Place(f, *index, *r.held);
        ++result.received;
    }
    // Looked up anew, because keeping a conflict copy appends to the list and may have moved the
    // items.
    Item& placed = f.items[*index];
    placed.s.href = r.href;
    placed.s.etag = r.etag;
    // Equal to the item's digest from here on, so the record does not count as changed and Send
    // leaves it alone.
    placed.s.synced = digest;
    byHref[r.href] = *index;
}

// A member deleted on the server.
void Pass::RemovedThere(std::size_t index) {
    Item& it = f.items[index];
    changed = true;
    // Nothing here to delete: the record is gone already, or was not being synced. Without its
    // href and mark, a record still here counts as never sent, and Send creates it on the server.
    if (it.s.unheld || !Live(it)) {
        it.s = SyncFields{{}, {}, std::nullopt, false, it.s.other};
    } else if (LocallyChanged(it)) {
        // Edited here: the edit wins and the member is made again.
        it.s.etag.clear();
        it.s.synced.reset();
    } else {
        Delete(f, it);
        it.s = SyncFields{{}, {}, std::nullopt, false, it.s.other};
        ++result.removedHere;
    }
}

// What the server holds of members whose conditional request failed (changed there meanwhile,
// or sent by a sync that was cut short).
void Pass::Settle412(const std::vector<std::size_t>& retry, const std::vector<Resource>& got) {
    std::unordered_map<std::string, const Resource*> byPath;
    for (const Resource& r : got) byPath[HrefPath(r.href)] = &r;
    for (const std::size_t index : retry) {
        // The reference must not be used after Receive, which may append to the list.
        Item& it = f.items[index];
        const auto at = byPath.find(it.s.href);
        if (at == byPath.end() || at->second->removed) {
            // Gone meanwhile: a deleted record is done with, an edited one made again next pass.
            if (Live(it)) {
                it.s.etag.clear();
                it.s.synced.reset();
            } else {
                it.s = SyncFields{{}, {}, std::nullopt, false, it.s.other};
            }
            changed = true;
            continue;
        }
        Resource r = *at->second;
        // Uses the href the item was sent with, so Receive finds this very item. It then decides
        // as for any changed member: equal content is merely noted, and a differing local edit
        // becomes a conflict copy.
        r.href = it.s.href;
        Receive(Read(r, today));
    }
}

// Sends live records that changed and removes members whose record was deleted here. Members that
// failed on their ETag, or were stored without getting one, are collected and settled by one fetch
// at the end. No item is added during the loop, so its references hold.
bool Pass::Send(bool& again) {
    std::vector<std::size_t> retry;
    std::vector<std::size_t> unknownEtag;
    const std::string collection = CollectionPath(url);
    bool stopped = false;
    for (std::size_t i = 0; i < f.items.size() && !stopped; ++i) {
        Item& it = f.items[i];
        if (it.s.unheld) continue;
        if (!InTime()) {
            stopped = true;
            break;
        }
        // A record made by this pass is not in the files yet. If it were sent and the pass then
        // cut short, the server would hold a member that nothing here knows of.
        if (it.madeHere && it.s.href.empty()) {
            again = true;
            continue;
        }
        if (Live(it)) {
            // Skipped only when unchanged, known to the server and with its ETag known. A record
            // stored earlier whose ETag was never learned is sent again as a create, fails the
            // condition, and is settled from what the server holds.
            if (!LocallyChanged(it) && !it.s.href.empty() && !it.s.etag.empty()) continue;
            std::string why;
            const std::optional<Component> c = ComponentOf(f, it, today, &why);
            if (!c) {
                report << TextOf(f, it) << ": not sent: " << why << "\n";
                continue;
            }
            const std::string href =
                it.s.href.empty() ? collection + Segment(it.uid) + ".ics" : it.s.href;
            std::string etag;
            ++result.requests;
            const Outcome o = session.Put(href, platform::ical::Write({*c}), it.s.etag, etag);
            changed = true;
            if (o.Ok() || o.status == Status::PreconditionFailed) {
                // Set after a failed condition too, because the fetch and Settle412 find the
                // member by this href.
                it.s.href = href;
                byHref[href] = i;
            }
            if (o.Ok()) {
                it.s.etag = etag;
                it.s.synced = it.digest;
                ++result.sent;
                // A server may store a member without returning its ETag; it is then asked for
                // below.
                if (etag.empty()) unknownEtag.push_back(i);
            } else if (o.status == Status::PreconditionFailed) {
                retry.push_back(i);
            } else {
                // Not sent: the next sync sends it.
                stopped = Stops(o);
            }
        } else if (!it.s.href.empty()) {
            ++result.requests;
            const Outcome o = session.Remove(it.s.href, it.s.etag);
            changed = true;
            // A member already missing has reached the wanted state, so it counts as removed.
            if (o.Ok() || o.status == Status::NotFound) {
                it.s = SyncFields{{}, {}, std::nullopt, false, it.s.other};
                ++result.removedThere;
            } else if (o.status == Status::PreconditionFailed) {
                retry.push_back(i);
            } else {
                stopped = Stops(o);
            }
        }
    }
    // Refused members are left unsettled. They keep their old ETag, so the next sync meets the
    // same refusal or finds the change in its listing.
    if (stopped) return false;
    std::vector<std::string> hrefs;
    hrefs.reserve(retry.size() + unknownEtag.size());
    for (const std::size_t i : retry) hrefs.push_back(f.items[i].s.href);
    for (const std::size_t i : unknownEtag) hrefs.push_back(f.items[i].s.href);
    if (hrefs.empty()) return true;
    if (!InTime()) {
        for (const std::size_t i : unknownEtag) f.items[i].s.etag.clear();
        return false;
    }
    std::vector<Resource> got;
    ++result.requests;
    const Outcome o = session.Fetch(hrefs, got);
    if (!o.Ok()) {
        for (const std::size_t i : unknownEtag) f.items[i].s.etag.clear();
        return Failed(o);
    }
    for (const std::size_t i : unknownEtag) {
        Item& it = f.items[i];
        const auto r = std::ranges::find_if(
            got, [&](const Resource& m) { return HrefPath(m.href) == it.s.href && !m.removed; });
        it.s.etag = r == got.end() ? std::string() : r->etag;
    }
    Settle412(retry, got);
    // Settling may have made conflict copies after the loop had passed, so the list is looked
    // through once more for records that need a second pass.
    for (const Item& it : f.items) again = again || (it.madeHere && it.s.href.empty());
    return true;
}

// Builds one of two maps. The pending one is saved before the record files: it keeps the old
// entries, token and collection, and adds the records new in their slots. The final one, saved
// after them, is built from the items alone and carries the new token.
uidmap::Map MapOf(const Files& f, bool pendingOnly, const std::string& url,
                  const std::string& token) {
    uidmap::Map out;
    out.installation = f.base.installation;
    out.next = f.base.next;
    out.generation = f.base.generation;
    if (pendingOnly) {
        // The map as it was, and the records new in their slots marked pending.
        out.syncCollection = f.base.syncCollection;
        out.syncToken = f.base.syncToken;
        for (const uidmap::Entry& e : f.base.entries)
            out.Add(e.kind, e.slot, e.digest, f.base.Uid(e), f.base.Fields(e));
        for (const Item& it : f.items) {
            if (it.pendingEntry && Live(it))
                out.Add(it.kind, it.slot, it.digest, it.uid, FormatFields(it.s, true));
        }
        return out;
    }
    out.syncCollection = url;
    out.syncToken = token;
    for (const Item& it : f.items) {
        out.Add(it.kind, it.slot, it.digest, it.uid, FormatFields(it.s, false));
    }
    return out;
}

// The order is what makes an interruption harmless to the UIDs: pending map, record files, final
// map. If it ends between the first and the last, Load finds that the map's generation does not
// match the files and settles the pending entries.
bool Pass::Write() {
    const bool anyRecords = std::ranges::any_of(f.dirty, [](bool d) { return d; });
    if (!anyRecords && !changed && !f.mapChanged) return true;
    const std::string mapPath = uidmap::MapPath();
    const bool anyPending =
        std::ranges::any_of(f.items, [](const Item& it) { return it.pendingEntry && Live(it); });
    // If the map cannot be saved, the pass stops here with the record files untouched.
    if (anyRecords && anyPending && !uidmap::Save(mapPath, MapOf(f, true, url, token))) {
        result.ok = false;
        result.error = mapPath + " cannot be written";
        return false;
    }
    for (const uidmap::Kind k : kKinds) {
        const auto i = static_cast<std::size_t>(k);
        if (!f.dirty[i]) continue;
        if (!records::ReplaceFileContent(PathOf(k), f.Of(k))) {
            result.ok = false;
            result.error = PathOf(k) + " cannot be written";
            return false;
        }
        // Follows each replaced file, so the final map matches what is now on disk and the next
        // Load need not reconcile.
        f.base.generation[i] = uidmap::Digest(f.Of(k));
        result.recordsChanged = true;
    }
    // Not counted as a failure, since the records themselves are in place and the next Load brings
    // the map in step.
    if (!uidmap::Save(mapPath, MapOf(f, false, url, token))) {
        report << mapPath << " cannot be written: the next sync finishes this one\n";
    }
    return true;
}

// Returns before Write if loading or listing fails, as nothing has been taken in by then. After
// that, every way out leads through Write.
bool Pass::Run(bool& again) {
    if (const auto unreadable = Load(f)) {
        result.ok = false;
        result.error = *unreadable + " cannot be read";
        return false;
    }
    if (f.base.syncCollection != url) {
        // State kept for another collection says nothing about this one.
        std::erase_if(f.items, [](const Item& it) { return !Live(it) && it.s.unheld; });
        // With the hrefs gone, records deleted here are not removed from the new collection, and
        // live ones are matched by UID or content, or sent as new.
        for (Item& it : f.items) it.s = SyncFields{{}, {}, std::nullopt, false, it.s.other};
        f.base.syncToken.clear();
        changed = true;
    }
    Index();
    if (!ListRemote()) return false;
    // By batches, each taken in as it comes: a sync cut short (its time over, the server gone)
    // keeps what it fetched, and keeps the old token so the rest comes again.
    bool fetched = true;
    for (std::size_t from = 0; from < toFetch.size(); from += kFetchBatch) {
        if (!InTime()) {
            fetched = false;
            break;
        }
        const auto first = toFetch.begin() + static_cast<std::ptrdiff_t>(from);
        const std::vector<std::string> batch(
            first,
            first + static_cast<std::ptrdiff_t>(std::min(kFetchBatch, toFetch.size() - from)));
        std::vector<Resource> got;
        ++result.requests;
        const Outcome o = session.Fetch(batch, got);
        if (!o.Ok()) {
            Failed(o);
            fetched = false;
            break;
        }
        for (Resource& m : got) {
            m.href = HrefPath(m.href);
            // Deleted between the listing and the fetch; known members join the removed ones.
            if (m.removed) {
                if (const auto at = byHref.find(m.href); at != byHref.end())
                    removed.push_back(at->second);
                continue;
            }
            Receive(Read(m, today));
        }
    }
    // The new token would tell the server that everything up to it was received, and the members
    // not fetched would not be listed again. Those already taken in come up once more, but their
    // ETags match.
    if (!fetched) token = f.base.syncToken;
    std::ranges::sort(removed);
    // The listing and a fetch may both report the same member. Handled twice, a record edited here
    // would still be kept, but the work belongs to each item once.
    removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
    for (const std::size_t index : removed) RemovedThere(index);
    // With the server gone or the time over, nothing more is asked of it.
    const bool sent = fetched && Send(again);
    // Called even when sending failed, so that hrefs and ETags of members already stored are
    // remembered. Its result is joined only afterwards, as && would otherwise skip the call.
    const bool written = Write();
    return sent && written;
}

}  // namespace

std::string CollectionPath(const std::string& url) {
    std::string path = HrefPath(url);
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

// The result covers both passes: counts add up, and `ok` stays true unless something fails. The
// deadline is a fixed point in time, so the second pass gets what the first left of it.
SyncResult SyncCalendar(Session& session, const std::string& collectionUrl, CalDate today,
                        std::ostream& report,
                        std::optional<std::chrono::steady_clock::time_point> deadline) {
    SyncResult result;
    result.ok = true;
    // A second pass sends the records the first one made (local versions kept beside the
    // server's), once they are in the files.
    constexpr int kPasses = 2;
    for (int pass = 0; pass < kPasses; ++pass) {
        bool again = false;
        // Each pass is a new object that reads the files again, so the second sees the records
        // just written. A failed pass ends the sync, and what it left undone waits for the next
        // one.
        if (!Pass(session, collectionUrl, today, report, result, deadline).Run(again) || !again)
            break;
    }
    return result;
}

}  // namespace ical
