/*
 * Keeps ticklers in a file of back-to-back 33-byte records, where a record's number is its
 * position. Single reads and writes pass through one shared current tickler, while deleting reads
 * the whole file and replaces it. Because a deletion renumbers the records after it, the UID map
 * is told the new numbers once the file has changed. A record number kept from before a deletion
 * may therefore name another tickler.
 */
#include "recurring/tickler_file.h"

#include <span>
#include <string>

#include "records/data_paths.h"
#include "records/file_handle.h"
#include "records/record_file.h"
#include "records/replace_file.h"
#include "records/uid_map.h"
#include "records/wait_cursor.h"
#include "recurring/tickler_digest.h"

namespace recurring {
namespace {

using records::FileHandle;

// 64 bits wide, so n * kRecordSize is computed in 64 bits and cannot overflow for a 32-bit n.
constexpr auto kRecordSize = static_cast<std::int64_t>(kTicklerRecordSize);

struct TicklerState {
    TicklerRecord current;
    std::int32_t selected = 0;
};

TicklerState& State() {
    static TicklerState state;
    return state;
}

records::CompactFile<TicklerCodec> File() {
    return records::CompactFile<TicklerCodec>(DataFilePaths().ticklerFile);
}

const std::string& Path() {
    return DataFilePaths().ticklerFile;
}

}  // namespace

TicklerFile ReadAllTicklers() {
    TicklerFile result;
    std::optional<std::vector<TicklerRecord>> all = File().ReadAll();
    // A failed read alone does not tell a missing file from an unreadable one, so the file's
    // presence is asked for separately.
    result.found = all.has_value() || FileExists(Path().c_str());
    result.readable = all.has_value();
    if (all) result.records = std::move(*all);
    return result;
}

void ResetTicklerState() {
    State() = TicklerState{};
}

}  // namespace recurring

using namespace recurring;

TicklerRecord& CurrentTickler() {
    return State().current;
}

std::int32_t& SelectedTickler() {
    return State().selected;
}

bool ReadTickler(std::int32_t n) {
    if (n < 0) return false;
    FileHandle file = FileHandle::Open(Path().c_str(), OF_READ);
    TicklerBytes bytes{};
    // A short read returns before the decode, so CurrentTickler keeps its former value.
    if (!file.Seek(n * kRecordSize) || file.Read(bytes) != kRecordSize) return false;
    State().current = DecodeTickler(bytes);
    return true;
}

bool WriteTickler(std::int32_t n) {
    if (n < 0) return false;
    FileHandle file = FileHandle::Open(Path().c_str(), OF_READWRITE);
    const TicklerBytes bytes = EncodeTickler(State().current);
    // Close counts too: an error reported only then must not pass as a saved record.
    return file.Seek(n * kRecordSize) && file.WriteAll(bytes) && file.Close();
}

bool AppendTickler() {
    if (File().Append(State().current)) return true;
    // Only a missing file may be created below; replacing one that exists would wipe its ticklers.
    if (FileExists(Path().c_str())) return false;  // there, but not to be written
    // The first tickler makes the file.
    const TicklerBytes bytes = EncodeTickler(State().current);
    return records::ReplaceFileContent(Path(), bytes);
}

int DeleteTickler(std::int32_t n) {
    const records::WaitCursor wait;
    const records::CompactFile<TicklerCodec> file = File();
    std::optional<std::vector<TicklerRecord>> all = file.ReadAll();
    if (!all) return kDeleteUnreadable;
    if (n < 0 || static_cast<std::size_t>(n) >= all->size()) return kDeleteNoSuchRecord;
    // The UID map follows the ticklers after it down a slot; the deleted one's UID is gone.
    std::vector<std::int32_t> newSlot;
    std::vector<records::uidmap::Present> present;
    // Both digests start from that of no bytes and grow record by record: before covers the old
    // content, after leaves out record n.
    std::uint64_t before = records::uidmap::Digest(std::span<const std::uint8_t>());
    std::uint64_t after = before;
    for (std::size_t i = 0; i < all->size(); ++i) {
        const auto slot = static_cast<std::int32_t>(i);
        const TicklerBytes bytes = EncodeTickler((*all)[i]);
        before = records::uidmap::DigestMore(before, bytes);
        if (slot != n) after = records::uidmap::DigestMore(after, bytes);
        // With three ticklers and n = 1 this gives 0, -1, 1: kept, gone, moved down.
        newSlot.push_back(slot < n ? slot : slot == n ? -1 : slot - 1);
        present.push_back({slot, TicklerDigest((*all)[i])});
    }
    // Called only after the file has changed, so a failed deletion leaves the map matching the old
    // slots.
    const auto follow = [&] {
        records::uidmap::FollowSlots(records::uidmap::Kind::Tickler, newSlot, before, present,
                                     after);
    };
    // The last tickler gone leaves no file, as a fresh start has none.
    if (all->size() == 1) {
        if (!DeleteFile(Path().c_str())) return kDeleteNotReplaced;
        follow();
        return kDeleted;
    }
    all->erase(all->begin() + n);
    if (!file.Rewrite(*all)) return kDeleteNotReplaced;
    follow();
    return kDeleted;
}

std::int32_t CountTicklers() {
    return File().Count();
}
