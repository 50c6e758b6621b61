#include "events/event_maintenance.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "common/shared_texts.h"
#include "events/event_digest.h"
#include "events/event_file.h"
#include "events/event_record.h"
#include "records/data_paths.h"
#include "records/file_handle.h"
#include "records/little_endian.h"
#include "records/replace_file.h"
#include "records/uid_map.h"
#include "records/wait_cursor.h"

namespace events {

using namespace records;
namespace {

using shared_texts::kCaption;

// Older layouts: offsets 0..52 as today; a 16-bit record number at 53; version 2 adds category
// and priority after it.
constexpr int kVersion1 = 1;
constexpr int kVersion2 = 2;
constexpr std::size_t kVersion1Size = 55;
constexpr std::size_t kVersion2Size = 59;
namespace old_event_offset {
constexpr std::size_t kRecordNumber = 53;
constexpr std::size_t kCategory = 55;
constexpr std::size_t kPriority = 57;
}  // namespace old_event_offset
constexpr std::int16_t kVersion1Category = 8;  // General/Misc.
constexpr std::int16_t kVersion1Priority = 1;

std::vector<std::uint8_t> ConvertRecords(std::span<const std::uint8_t> old, int version) {
    const std::size_t oldSize = OldRecordSize(version);
    const std::size_t count = old.size() / oldSize;
    std::vector<std::uint8_t> out(count * kEventRecordSize, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const auto in = old.subspan(i * oldSize, oldSize);
        const std::span<std::uint8_t> rec(out.data() + i * kEventRecordSize, kEventRecordSize);
        if (i == 0) {
            std::memcpy(rec.data(), kEventFormatVersion.data(), kEventFormatVersion.size());
        } else {
            std::memcpy(rec.data(), in.data(), kNoticeWidth);
        }
        // In use, month, day, year, early and both reserved fields sit at the same offsets.
        std::memcpy(rec.data() + event_offset::kInUse, in.data() + event_offset::kInUse,
                    event_offset::kRecordNumber - event_offset::kInUse);
        PutLE32(rec, event_offset::kRecordNumber,
                GetLE16<std::int16_t>(in, old_event_offset::kRecordNumber));
        const bool second = version == kVersion2;
        PutLE16(
            rec, event_offset::kCategory,
            second ? GetLE16<std::int16_t>(in, old_event_offset::kCategory) : kVersion1Category);
        PutLE16(
            rec, event_offset::kPriority,
            second ? GetLE16<std::int16_t>(in, old_event_offset::kPriority) : kVersion1Priority);
    }
    return out;
}

}  // namespace

std::size_t OldRecordSize(int version) {
    if (version == kVersion1) return kVersion1Size;
    if (version == kVersion2) return kVersion2Size;
    return 0;
}

bool CompressEventFileNow() {
    const DataPaths& paths = DataFilePaths();
    // Blocks of whole records: a file of any size is compressed without holding it in memory.
    constexpr std::size_t kRecordsPerBlock = 2048;
    FileHandle source = FileHandle::Open(paths.eventFile.c_str(), OF_READ);
    if (!source.IsOpen()) return false;
    const std::int64_t size = source.Size();
    if (size < static_cast<std::int64_t>(kEventRecordSize)) return false;  // no header
    if (!source.Seek(0)) return false;
    FileReplacement work = FileReplacement::Begin(paths.eventFile);
    std::vector<std::uint8_t> block(kRecordsPerBlock * kEventRecordSize);
    std::vector<std::uint8_t> kept;
    kept.reserve(block.size());
    std::int64_t n = 0;
    // The UID map follows the records to their new slots: the old file's digest names the map
    // in step with it, the new one's the map written after it.
    std::vector<std::int32_t> newSlot;
    std::vector<records::uidmap::Present> present;
    std::int32_t next = 0;
    std::uint64_t before = records::uidmap::Digest(std::span<const std::uint8_t>());
    std::uint64_t after = before;
    std::int64_t left = size / static_cast<std::int64_t>(kEventRecordSize);
    while (left > 0) {
        const auto records = static_cast<std::size_t>(
            std::min<std::int64_t>(left, static_cast<std::int64_t>(kRecordsPerBlock)));
        const std::span<std::uint8_t> want(block.data(), records * kEventRecordSize);
        // Every record must be read: a short read is a failure, never a smaller file.
        if (source.Read(want) != static_cast<std::int64_t>(want.size())) return false;
        before = records::uidmap::DigestMore(before, want);
        kept.clear();
        for (std::size_t i = 0; i < records; ++i, ++n) {
            const std::span<const std::uint8_t, kEventRecordSize> record(
                block.data() + i * kEventRecordSize, kEventRecordSize);
            // The header always; then every slot in use, unchanged.
            const bool keep = n == 0 || StoredInUse(record) != 0;
            newSlot.push_back(keep ? next++ : -1);
            if (keep && n > 0)
                present.push_back(
                    {static_cast<std::int32_t>(n), ContentDigest(DecodeEvent(record))});
            if (keep) kept.insert(kept.end(), record.begin(), record.end());
        }
        after = records::uidmap::DigestMore(after, kept);
        if (!work.Write(kept)) return false;
        left -= static_cast<std::int64_t>(records);
    }
    if (!work.Commit()) return false;
    // A map that cannot be written is brought in step by content at its next reading.
    records::uidmap::FollowSlots(records::uidmap::Kind::Event, newSlot, before, present, after);
    return true;
}

bool ConvertEventFile(const std::string& path, int version) {
    if (OldRecordSize(version) == 0) return false;
    std::vector<std::uint8_t> converted;
    {
        // The handle's scope ends with this block, before the file under the same path is
        // replaced.
        FileHandle old = FileHandle::Open(path.c_str(), OF_READ);
        if (!old.IsOpen()) return false;
        const FileBytes all = ReadRest(old, 0);
        if (!all.ok) return false;
        converted = ConvertRecords(all.bytes, version);
    }
    return ReplaceFileContent(path, converted);
}

}  // namespace events

using namespace events;

// False covers both a cancelled question, which shows nothing more, and a failed rewrite.
bool CompressEventFile(HWND owner) {
    if (MessageBox(owner, "Compress Event File", kCaption, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        return false;
    }
    bool compressed = false;
    {
        WaitCursor wait;
        compressed = CompressEventFileNow();
    }
    if (compressed) {
        MessageBox(owner, "Your Event File Was Compressed", kCaption, MB_OK | MB_ICONINFORMATION);
    } else {
        MessageBox(owner, "An Error Occurred\r\nYour Event File Was NOT Compressed", kCaption,
                   MB_OK | MB_ICONEXCLAMATION);
    }
    return compressed;
}

bool ConvertOldEvents(HWND owner, int version) {
    MessageBeep(MB_OK);
    bool converted = false;
    if (MessageBox(owner, "An OLD Data Format Was Located. Convert It ?", kCaption,
                   MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
        WaitCursor wait;
        const DataPaths& paths = DataFilePaths();
        // Each file by its own header: "vog.sav" may be in another layout than "vog.d8a", or
        // missing (it is then made later), or current already.
        const EventFileState old = InspectEventFile(paths.oldEventFile);
        // The old-event file is converted only after the event file succeeded, and with the
        // version found in its own header, which may differ from the one passed in.
        converted = ConvertEventFile(paths.eventFile, version) &&
                    (old.kind != EventFileKind::kOldLayout ||
                     ConvertEventFile(paths.oldEventFile, old.version));
    }
    if (!converted) {
        MessageBox(owner, "Your Data Must Be Converted Before You Proceed", kCaption,
                   MB_OK | MB_ICONEXCLAMATION);
    }
    return converted;
}
