/*
 * Reads, updates and writes the text map that ties UIDs to records, and computes the digests by
 * which records are recognised. Load takes the file in blocks and hands its lines to ParseLine,
 * which fills a Map through Map::Add; Save sends a Map through WriteLines into a FileReplacement.
 * FollowSlots and Forget are whole round trips of load, change and save, while Reconcile,
 * MarkedPending and SettlePending work in memory and leave saving to their caller. An entry whose
 * record vanishes is turned to Kind::Gone, not erased, so its UID stays known; SettlePending is
 * what drops entries.
 */
#include "records/uid_map.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <utility>

#include "records/data_paths.h"
#include "records/file_handle.h"
#include "records/replace_file.h"

namespace records::uidmap {

namespace {

constexpr char kFileName[] = "vog.uid";
// Load compares the first line with this text exactly; a file that starts with anything else is
// read as the older list of UIDs.
constexpr std::string_view kHeader = "vog-uid-map 1";
// Indexed by the value of Kind, both in ParseLine and in WriteLines, so the order has to follow
// the enum.
constexpr std::array<std::string_view, 4> kKindNames{"event", "weekly", "tickler", "gone"};
constexpr std::uint64_t kFnvBasis = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;
constexpr int kInstallationBytes = 16;

std::string Hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Sixteen digits fill 64 bits exactly, so the length limit rules out overflow. Upper-case digits
// are refused, as Hex writes lower case. "1f" gives 1 * 16 + 15 = 31.
std::optional<std::uint64_t> ParseHex(std::string_view text) {
    if (text.empty() || text.size() > 16) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(digit);
    }
    return value;
}

// Eighteen decimal digits stay below the limit of a signed 64-bit number, so the sum cannot
// overflow. A sign is refused like any other non-digit.
std::optional<std::int64_t> ParseNumber(std::string_view text) {
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// A UID inside a line: backslash, tab and line ends escaped.
std::string Escape(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // The backslash itself has to be escaped, or a UID holding a backslash followed by the
        // letter t would come back with a tab.
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += c;
        }
    }
    return out;
}

// Undoes Escape in one pass, so an escaped backslash followed by t gives a backslash and a t, not
// a tab. A backslash at the very end stays, and one before any other character is dropped.
std::string Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    }
    return out;
}

// Splits at tabs into at most `most` parts, the last keeping whatever tabs remain: "a", "b", "c"
// joined by tabs with `most` 2 gives "a" and "b<tab>c". There is at least one part even for an
// empty line, so f[0] is there to read. The parts point into the caller's text.
std::vector<std::string_view> Fields(std::string_view line, std::size_t most) {
    std::vector<std::string_view> out;
    while (out.size() + 1 < most) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) break;
        out.push_back(line.substr(0, tab));
        line.remove_prefix(tab + 1);
    }
    out.push_back(line);
    return out;
}

std::string NewInstallation() {
    std::random_device random;
    std::string out;
    for (int i = 0; i < kInstallationBytes; ++i) {
        char byte[4];
        // The mask keeps the value to two hex digits, which with the closing zero fit the buffer;
        // 16 rounds give 32 digits.
        std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned>(random() & 0xFFu));
        out += byte;
    }
    return out;
}

// One line of the map after its header; false for a line that is not one.
bool ParseLine(std::string_view line, Map& map) {
    // The fields of an entry are its fifth part, tabs and all.
    const std::vector<std::string_view> f = Fields(line, 5);
    if (f[0] == "installation" && f.size() == 2) {
        map.installation = std::string(f[1]);
        return true;
    }
    if (f[0] == "next" && f.size() == 2) {
        const auto n = ParseNumber(f[1]);
        if (!n) return false;
        map.next = static_cast<std::uint64_t>(*n);
        return true;
    }
    if (f[0] == "files" && f.size() == kRecordKinds + 1) {
        for (std::size_t i = 0; i < kRecordKinds; ++i) {
            const auto d = ParseHex(f[i + 1]);
            if (!d) return false;
            map.generation[i] = *d;
        }
        return true;
    }
    if (f[0] == "sync" && f.size() == 3) {
        map.syncCollection = Unescape(f[1]);
        map.syncToken = Unescape(f[2]);
        return true;
    }
    // The header words are tried first; what is left must name a kind. The position of the name
    // found is the value of the Kind.
    const auto* const kind = std::ranges::find(kKindNames, f[0]);
    if (kind == kKindNames.end() || f.size() < 4) return false;
    const auto k = static_cast<Kind>(kind - kKindNames.begin());
    std::int32_t slot = 0;
    std::uint64_t digest = 0;
    // A gone entry has "-" in place of slot and digest, which neither parser accepts, so both
    // fields are passed over and stay 0.
    if (k != Kind::Gone) {
        const auto n = ParseNumber(f[1]);
        const auto d = ParseHex(f[2]);
        if (!n || !d) return false;
        slot = static_cast<std::int32_t>(*n);
        digest = *d;
    }
    // The UID is unescaped here and escaped again by WriteLines, while the fields go in and out in
    // their escaped form.
    map.Add(k, slot, digest, Unescape(f[3]), f.size() > 4 ? f[4] : std::string_view());
    return true;
}

}  // namespace

// A seed of 0 leaves the standard starting value; another seed gives the same bytes a different
// digest.
std::uint64_t Digest(std::span<const std::uint8_t> bytes, std::uint64_t seed) {
    return DigestMore(kFnvBasis ^ seed, bytes);
}

// The running hash is the whole state, so cutting the bytes into blocks at any point gives the
// same result as one pass. The multiplication wraps modulo 2^64, as FNV-1a requires.
std::uint64_t DigestMore(std::uint64_t digest, std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = digest;
    for (const std::uint8_t b : bytes) {
        hash ^= b;
        hash *= kFnvPrime;
    }
    return hash;
}

std::uint64_t Digest(std::string_view text, std::uint64_t seed) {
    return Digest(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), seed);
}

void Map::Add(Kind kind, std::int32_t slot, std::uint64_t digest, std::string_view uid,
              std::string_view fields) {
    // A chunk is reserved whole once and never grows past it (a longer line gets its own).
    constexpr std::size_t kChunk = std::size_t{1} << 16;
    const std::size_t size = uid.size() + fields.size();
    // Measures the room really left in the last chunk. Appending within the capacity does not move
    // the text, so views that Uid and Fields gave into this chunk stay valid.
    if (chunks.empty() || chunks.back().capacity() - chunks.back().size() < size) {
        chunks.emplace_back().reserve(std::max(kChunk, size));
    }
    std::string& last = chunks.back();
    Entry e{kind, slot, digest};
    e.chunk = static_cast<std::uint32_t>(chunks.size() - 1);
    // Entries keep offsets, not pointers. The fields start where the UID ends: a UID of 40 bytes
    // put at 100 has its fields at 140.
    e.uidAt = static_cast<std::uint32_t>(last.size());
    e.uidSize = static_cast<std::uint32_t>(uid.size());
    e.fieldsSize = static_cast<std::uint32_t>(fields.size());
    last.append(uid).append(fields);
    entries.push_back(e);
}

bool IsPending(const Map& map, const Entry& e) {
    std::string_view fields = map.Fields(e);
    while (!fields.empty()) {
        const std::size_t tab = fields.find('\t');
        // Whole fields are compared, so "pending=10" does not count as the mark. Without a further
        // tab, substr takes all that remains.
        if (fields.substr(0, tab) == kPendingField) return true;
        if (tab == std::string_view::npos) break;
        fields.remove_prefix(tab + 1);
    }
    return false;
}

namespace {

// `fields` without the pending mark.
std::string Unmarked(std::string_view fields) {
    std::string out;
    while (!fields.empty()) {
        const std::size_t tab = fields.find('\t');
        const std::string_view field = fields.substr(0, tab);
        if (field != kPendingField) {
            if (!out.empty()) out += '\t';
            out += field;
        }
        if (tab == std::string_view::npos) break;
        fields.remove_prefix(tab + 1);
    }
    return out;
}

// The map's header and the entries `keep` takes, each unmarked when `unmark` says so.
template <typename Keep>
Map Rebuilt(const Map& map, Keep keep, bool unmark) {
    // The map is built anew because the texts lie packed in the chunks: leaving an entry out also
    // leaves out its text. A header member added to Map must be copied here and in MarkedPending,
    // or it is lost.
    Map out;
    out.installation = map.installation;
    out.next = map.next;
    out.generation = map.generation;
    out.syncCollection = map.syncCollection;
    out.syncToken = map.syncToken;
    for (const Entry& e : map.entries) {
        if (!keep(e)) continue;
        const std::string fields = unmark ? Unmarked(map.Fields(e)) : std::string(map.Fields(e));
        out.Add(e.kind, e.slot, e.digest, map.Uid(e), fields);
    }
    return out;
}

}  // namespace

Map MarkedPending(const Map& map, std::size_t first) {
    Map out = Rebuilt(
        map, [](const Entry&) { return true; }, false);
    Map marked;
    marked.installation = out.installation;
    marked.next = out.next;
    marked.generation = out.generation;
    marked.syncCollection = out.syncCollection;
    marked.syncToken = out.syncToken;
    for (std::size_t i = 0; i < out.entries.size(); ++i) {
        const Entry& e = out.entries[i];
        std::string fields(out.Fields(e));
        // The copy keeps the order of the entries, so `first` means the same position in both:
        // with 8 entries and `first` 5, entries 5, 6 and 7 are marked. One already marked does not
        // get a second mark.
        if (i >= first && !IsPending(out, e)) {
            if (!fields.empty()) fields += '\t';
            fields += kPendingField;
        }
        marked.Add(e.kind, e.slot, e.digest, out.Uid(e), fields);
    }
    return marked;
}

bool SettlePending(Map& map, bool recordsWritten) {
    const bool any =
        std::ranges::any_of(map.entries, [&](const Entry& e) { return IsPending(map, e); });
    // Without a pending entry the map is left untouched, and the caller learns there is nothing to
    // save.
    if (!any) return false;
    map = Rebuilt(
        map,
        [&](const Entry& e) {
            // With the records written, entries that still name a record stay, pending or not;
            // gone ones stay if they were not pending. Otherwise every pending entry goes. The old
            // map is still read here, since the assignment waits for the finished copy.
            return recordsWritten && e.kind != Kind::Gone ? true : !IsPending(map, e);
        },
        true);
    return true;
}

std::optional<std::uint64_t> FileDigest(const std::string& path) {
    std::uint64_t digest = Digest(std::span<const std::uint8_t>());
    if (GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES) return digest;
    const FileHandle file = FileHandle::Open(path.c_str(), OF_READ);
    if (!file.IsOpen() || !file.Seek(0)) return std::nullopt;
    std::vector<std::uint8_t> block(std::size_t{1} << 16);
    for (;;) {
        const std::int64_t got = file.Read(block);
        // A failed read gives no digest at all, as one over part of the file would pass for a
        // different file.
        if (got < 0) return std::nullopt;
        if (got == 0) return digest;
        digest = DigestMore(digest, std::span(block.data(), static_cast<std::size_t>(got)));
    }
}

std::string MapPath() {
    // The directory is joined as it stands, so it has to end with its separator.
    return DataFilePaths().directory + kFileName;
}

Loaded Load(const std::string& path) {
    Loaded out;
    if (GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        out.ok = true;
        out.fresh = true;
        out.map.installation = NewInstallation();
        return out;
    }
    const FileHandle file = FileHandle::Open(path.c_str(), OF_READ);
    // From here on each early return leaves `ok` false, though the map may already hold some
    // lines; callers must test `ok` before using it.
    if (!file.IsOpen() || !file.Seek(0)) return out;
    // In blocks, a line carried over from one to the next: the file is never held whole.
    constexpr std::size_t kBlock = 1u << 16;
    std::vector<std::uint8_t> block(kBlock);
    std::string line;
    bool first = true;
    bool older = false;
    const auto take = [&](std::string_view text) {
        if (first) {
            first = false;
            older = text != kHeader;
            // In the older form the first line is itself a UID, so it goes on to be added below.
            if (!older) return true;
        }
        if (text.empty()) return true;
        if (older) {
            // One imported UID a line, as vog-ical kept them before the map.
            out.map.Add(Kind::Gone, 0, 0, text);
            return true;
        }
        return ParseLine(text, out.map);
    };
    for (;;) {
        const std::int64_t got = file.Read(block);
        if (got < 0) return out;
        std::string_view rest(reinterpret_cast<const char*>(block.data()),
                              static_cast<std::size_t>(got));
        for (std::size_t end = rest.find('\n'); end != std::string_view::npos;
             end = rest.find('\n')) {
            line.append(rest.substr(0, end));
            rest.remove_prefix(end + 1);
            if (!take(line)) return out;
            line.clear();
        }
        // The unfinished end of the block waits in `line` for its continuation. A block that was
        // not filled ends the file; one that ends exactly on a block boundary costs one more read,
        // which returns 0.
        line.append(rest);
        if (static_cast<std::size_t>(got) < block.size()) break;
    }
    // The last line may lack its line end.
    if (!line.empty() && !take(line)) return out;
    // An empty file and the older form both arrive here without an identifier; NewUid needs one.
    if (out.map.installation.empty()) {
        out.fresh = true;
        out.map.installation = NewInstallation();
    }
    out.ok = true;
    return out;
}

namespace {

// The map's lines, handed to `put` a block at a time.
template <typename Put>
bool WriteLines(const Map& map, Put put) {
    constexpr std::size_t kBlock = 1u << 16;
    std::string out(kHeader);
    out +=
        "\ninstallation\t" + map.installation + "\nnext\t" + std::to_string(map.next) + "\nfiles";
    for (const std::uint64_t g : map.generation) out += "\t" + Hex(g);
    out += '\n';
    // A token without a collection is not written, so it does not survive a save.
    if (!map.syncCollection.empty())
        out += "sync\t" + Escape(map.syncCollection) + "\t" + Escape(map.syncToken) + "\n";
    for (const Entry& e : map.entries) {
        out += kKindNames[static_cast<std::size_t>(e.kind)];
        if (e.kind == Kind::Gone) {
            out += "\t-\t-\t";
        } else {
            out += "\t" + std::to_string(e.slot) + "\t" + Hex(e.digest) + "\t";
        }
        out += Escape(map.Uid(e));
        if (e.fieldsSize > 0) out.append("\t").append(map.Fields(e));
        out += '\n';
        // Flushed after whole lines, so a block may run past 64 KB by part of a line. The first
        // refusal by `put` stops the writing.
        if (out.size() >= kBlock) {
            if (!put(out)) return false;
            out.clear();
        }
    }
    return put(out);
}

}  // namespace

std::string Format(const Map& map) {
    std::string all;
    WriteLines(map, [&](const std::string& block) {
        all += block;
        return true;
    });
    return all;
}

bool Save(const std::string& path, const Map& map) {
    FileReplacement work = FileReplacement::Begin(path);
    if (!work.IsOpen()) return false;
    const bool written = WriteLines(map, [&](const std::string& block) {
        return work.Write(
            std::span(reinterpret_cast<const std::uint8_t*>(block.data()), block.size()));
    });
    // After a failed write Commit is skipped, and the destructor of `work` removes the work file,
    // leaving the old map in place.
    return written && work.Commit();
}

std::string NewUid(Map& map) {
    // The serial moves on in memory: with `next` 7 the UID ends in "-7@vog" and `next` becomes 8.
    // The map must be saved afterwards, or the same serial is handed out again.
    return map.installation + "-" + std::to_string(map.next++) + "@vog";
}

bool FollowSlots(Kind kind, std::span<const std::int32_t> newSlot, std::uint64_t before,
                 std::span<const Present> present, std::uint64_t after) {
    const std::string path = MapPath();
    if (GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES) return true;
    Loaded loaded = Load(path);
    const auto k = static_cast<std::size_t>(kind);
    // A map that cannot be read is left as it is and reported as true; false is kept for a failed
    // write. Kind::Gone has no generation, so it is turned away before the array is indexed.
    if (!loaded.ok || k >= kRecordKinds) return true;
    // This must come before the moves below, because `newSlot` is indexed by the slots of the file
    // as it was.
    if (loaded.map.generation[k] != before) Reconcile(loaded.map, kind, present);
    for (Entry& e : loaded.map.entries) {
        if (e.kind != kind) continue;
        const auto old = static_cast<std::size_t>(e.slot);
        // With `newSlot` {0, -1, 1} the entry of slot 2 moves to slot 1 and that of slot 1 becomes
        // gone, as does an entry whose slot lies outside the table.
        if (e.slot >= 0 && old < newSlot.size() && newSlot[old] >= 0) {
            e.slot = newSlot[old];
        } else {
            e.kind = Kind::Gone;
        }
    }
    loaded.map.generation[k] = after;
    return Save(path, loaded.map);
}

bool Forget(Kind kind, std::int32_t slot) {
    const std::string path = MapPath();
    if (GetFileAttributes(path.c_str()) == INVALID_FILE_ATTRIBUTES) return true;
    Loaded loaded = Load(path);
    if (!loaded.ok) return true;
    bool found = false;
    for (Entry& e : loaded.map.entries) {
        if (e.kind != kind || e.slot != slot) continue;
        e.kind = Kind::Gone;
        found = true;
    }
    // The generation is left alone, so a later FollowSlots finds it differing from the file's
    // digest and reconciles by content first.
    return !found || Save(path, loaded.map);
}

// Works in passes from the strongest match to the weakest, each taking only entries not yet placed
// and records not yet bound. Say entries A, B, C hold slots 0, 1, 2 with contents 1, 2, 3, and the
// file now has content 1 in slot 0 and 3 in slot 1: A agrees, C moves to slot 1, B is gone. The
// generation is the caller's to update.
bool Reconcile(Map& map, Kind kind, std::span<const Present> present) {
    std::vector<std::size_t> mine;  // the entries of this kind
    for (std::size_t i = 0; i < map.entries.size(); ++i) {
        if (map.entries[i].kind == kind) mine.push_back(i);
    }
    std::vector<bool> bound(present.size(), false);
    std::vector<bool> placed(mine.size(), false);
    bool changed = false;
    // The present record in each slot (slots are in order), and the unbound ones by content.
    const auto slotOf = [&](std::int32_t slot) -> std::optional<std::size_t> {
        // The binary search relies on `present` being sorted by slot.
        const auto it = std::ranges::lower_bound(present, slot, {}, &Present::slot);
        if (it == present.end() || it->slot != slot) return std::nullopt;
        return static_cast<std::size_t>(it - present.begin());
    };
    // Where slot and content agree.
    for (std::size_t m = 0; m < mine.size(); ++m) {
        const Entry& e = map.entries[mine[m]];
        const auto p = slotOf(e.slot);
        // The test of `bound` keeps two entries with the same slot from claiming one record.
        if (!p || bound[*p] || present[*p].digest != e.digest) continue;
        bound[*p] = true;
        placed[m] = true;
    }
    // Content moved to another slot: the first unbound record with that content, in order.
    std::vector<std::pair<std::uint64_t, std::size_t>> byDigest;
    for (std::size_t p = 0; p < present.size(); ++p) {
        if (!bound[p]) byDigest.emplace_back(present[p].digest, p);
    }
    // Sorted by content and then by position, so records with equal content are handed out in slot
    // order.
    std::ranges::sort(byDigest);
    for (std::size_t m = 0; m < mine.size(); ++m) {
        if (placed[m]) continue;
        Entry& e = map.entries[mine[m]];
        auto it = std::ranges::lower_bound(byDigest, std::pair{e.digest, std::size_t{0}});
        while (it != byDigest.end() && it->first == e.digest && bound[it->second]) ++it;
        if (it == byDigest.end() || it->first != e.digest) continue;
        bound[it->second] = true;
        placed[m] = true;
        e.slot = present[it->second].slot;
        changed = true;
    }
    // Content changed in its slot: an edit.
    for (std::size_t m = 0; m < mine.size(); ++m) {
        if (placed[m]) continue;
        Entry& e = map.entries[mine[m]];
        const auto p = slotOf(e.slot);
        // A record claimed by moved content is no longer free here. Were this pass run before the
        // moves, B in the example would take C's record as an edit of its own.
        if (!p || bound[*p]) continue;
        bound[*p] = true;
        placed[m] = true;
        e.digest = present[*p].digest;
        changed = true;
    }
    for (std::size_t m = 0; m < mine.size(); ++m) {
        if (placed[m]) continue;
        map.entries[mine[m]].kind = Kind::Gone;
        changed = true;
    }
    for (std::size_t p = 0; p < present.size(); ++p) {
        if (bound[p]) continue;
        // Appending leaves the positions in `mine` valid, and Add copies the new UID's text before
        // the temporary string ends.
        map.Add(kind, present[p].slot, present[p].digest, NewUid(map));
        changed = true;
    }
    return changed;
}

}  // namespace records::uidmap
