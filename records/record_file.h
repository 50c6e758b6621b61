// The three kinds of record file, over a record codec: slot files whose records carry an in-use
// word that is cleared on delete and reused; append-only logs; and compact files rewritten whole
// on delete. Every operation opens, uses and closes its file; reads open for reading only.
//
// A codec is a type with
//   using Record = ...;                    the record in memory
//   static constexpr std::size_t kSize;    its stored size in bytes
//   static void Encode(const Record&, std::span<std::uint8_t, kSize>);
//   static Record Decode(std::span<const std::uint8_t, kSize>);
// and, for slot files,
//   static bool InUse(std::span<const std::uint8_t, kSize>);
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "records/file_handle.h"
#include "records/replace_file.h"

namespace records {

template <typename C>
concept RecordCodec = requires(const typename C::Record& record,
                               std::span<std::uint8_t, C::kSize> out,
                               std::span<const std::uint8_t, C::kSize> in) {
    { C::kSize } -> std::convertible_to<std::size_t>;
    C::Encode(record, out);
    { C::Decode(in) } -> std::same_as<typename C::Record>;
};

template <typename C>
concept SlotCodec = RecordCodec<C> && requires(std::span<const std::uint8_t, C::kSize> in) {
    { C::InUse(in) } -> std::convertible_to<bool>;
};

// Whole records of an open file (a trailing partial record does not count); -1 when the size
// cannot be found.
std::int64_t WholeRecords(FileHandle& file, std::size_t recordSize);
// Whole records of the file at `path`; 0 when it cannot be opened.
std::int32_t CountWholeRecords(const std::string& path, std::size_t recordSize);

namespace detail {

template <RecordCodec C>
using Bytes = std::array<std::uint8_t, C::kSize>;

template <RecordCodec C>
std::span<const std::uint8_t, C::kSize> RecordAt(std::span<const std::uint8_t> bytes,
                                                 std::size_t n) {
    return std::span<const std::uint8_t, C::kSize>(bytes.data() + n * C::kSize, C::kSize);
}

template <RecordCodec C>
bool WriteAt(FileHandle& file, std::int64_t n, const typename C::Record& record) {
    Bytes<C> bytes{};
    C::Encode(record, bytes);
    return file.Seek(n * static_cast<std::int64_t>(C::kSize)) && file.WriteAll(bytes);
}

// Reads an open file through once from record 0, in blocks of whole records small enough to stay
// in the processor's cache, and hands each block to every one of `readers` in turn:
// `reader(first, bytes)`, with the number of the block's first record and the bytes of its whole
// records, returns false to end the pass (the readers after it do not see that block). So several
// checks share one read of the file without knowing of each other. False when the file cannot be
// read.
template <RecordCodec C, typename... Readers>
bool ScanOpenBlocks(const FileHandle& file, Readers&&... readers) {
    // A sixteenth of the file a block, within these bounds: the memory a pass touches then stays
    // a small part of what the file holds (a start's peak follows what it lists, not the file),
    // while a long file is read in few calls. A small file gets a block its own size (one record
    // more, so that its end is seen at the first read). The block is not cleared, as every byte
    // looked at was read into it.
    constexpr std::size_t kMostRecordsPerBlock = 2048;
    constexpr std::size_t kFewestRecordsPerBlock = 64;
    constexpr std::size_t kBlocksPerFile = 16;
    const std::int64_t size = file.Size();
    if (size < 0 || !file.Seek(0)) return false;
    const std::size_t fileRecords = static_cast<std::size_t>(size) / C::kSize + 1;
    const std::size_t records = std::min(
        fileRecords,
        std::clamp(fileRecords / kBlocksPerFile, kFewestRecordsPerBlock, kMostRecordsPerBlock));
    const auto block = std::make_unique_for_overwrite<std::uint8_t[]>(records * C::kSize);
    const std::span<std::uint8_t> buffer(block.get(), records * C::kSize);
    std::int32_t first = 0;
    for (;;) {
        const std::int64_t got = file.Read(buffer);
        if (got < 0) return false;
        const auto whole = static_cast<std::size_t>(got) / C::kSize;
        const std::span<const std::uint8_t> bytes(buffer.data(), whole * C::kSize);
        if (whole > 0 && !(readers(first, bytes) && ...)) return true;
        first += static_cast<std::int32_t>(whole);
        if (static_cast<std::size_t>(got) < buffer.size()) return true;  // the end of the file
    }
}

// Visits every whole record of an open file from record 0 in one pass; `visit(n, bytes)` returns
// false to stop. False when the file cannot be read.
template <RecordCodec C, typename Visit>
bool ScanOpenBytes(const FileHandle& file, Visit&& visit) {
    return ScanOpenBlocks<C>(file, [&](std::int32_t first, std::span<const std::uint8_t> bytes) {
        const std::size_t whole = bytes.size() / C::kSize;
        for (std::size_t i = 0; i < whole; ++i) {
            if (!visit(first + static_cast<std::int32_t>(i), RecordAt<C>(bytes, i))) return false;
        }
        return true;
    });
}

// The same over the file at `path`, opened for reading for the pass.
template <RecordCodec C, typename Visit>
bool ScanBytes(const std::string& path, Visit&& visit) {
    const FileHandle file = FileHandle::Open(path.c_str(), OF_READ);
    if (!file.IsOpen()) return false;
    return ScanOpenBytes<C>(file, std::forward<Visit>(visit));
}

template <RecordCodec C>
std::optional<std::vector<typename C::Record>> ReadAll(const std::string& path) {
    FileHandle file = FileHandle::Open(path.c_str(), OF_READ);
    if (!file.IsOpen()) return std::nullopt;
    const FileBytes all = ReadRest(file, 0);
    if (!all.ok) return std::nullopt;
    std::vector<typename C::Record> records;
    const std::size_t count = all.bytes.size() / C::kSize;
    records.reserve(count);
    for (std::size_t i = 0; i < count; ++i) records.push_back(C::Decode(RecordAt<C>(all.bytes, i)));
    return records;
}

// Writes `record` after the last whole record of an existing file; a partial record left at the
// end by a broken write is overwritten rather than shifting every later record off its boundary.
// `number(record, position)` runs first, for records that carry their own position. A file with
// fewer than `leading` whole records (its header lost) is refused: the record would take the
// header's place. The record is on the disk before the position is returned.
template <RecordCodec C, typename Number>
std::optional<std::int32_t> AppendAfterWhole(const std::string& path, typename C::Record& record,
                                             const Number& number, std::int32_t leading = 0) {
    FileHandle file = FileHandle::Open(path.c_str(), OF_READWRITE);
    if (!file.IsOpen()) return std::nullopt;
    const std::int64_t end = WholeRecords(file, C::kSize);
    if (end < leading || end > INT32_MAX) return std::nullopt;
    const auto position = static_cast<std::int32_t>(end);
    number(record, position);
    if (!WriteAt<C>(file, end, record) || !file.Flush()) {
        // What did reach the file is taken back, so the file holds what the caller is told.
        file.CutAt(end * static_cast<std::int64_t>(C::kSize));
        file.Flush();
        return std::nullopt;
    }
    // Once the data is on the disk the record is kept, whatever the close reports.
    file.Close();
    return position;
}

inline constexpr auto kNoNumbering = [](auto&, std::int32_t) {};

}  // namespace detail

// One pass over the stored bytes of an open file's whole records, for readers that hold the
// file open across several steps.
using detail::ScanOpenBlocks;
using detail::ScanOpenBytes;

// (a) Slots: record n at n * kSize. A deleted record has its in-use word cleared and its slot is
// reused by the next record added. Slots before `firstSlot` (a header record) are never free.
template <SlotCodec C>
class SlotFile {
  public:
    using Record = typename C::Record;

    explicit SlotFile(std::string file, std::int32_t first = 0)
        : path(std::move(file)), firstSlot(first) {}

    const std::string& Path() const { return path; }
    // Whole records, header included; 0 when the file cannot be opened.
    std::int32_t Count() const { return CountWholeRecords(path, C::kSize); }

    // Record n, or nothing when it cannot be read whole.
    std::optional<Record> Read(std::int32_t n) const {
        if (n < 0) return std::nullopt;
        FileHandle file = FileHandle::Open(path.c_str(), OF_READ);
        if (!file.Seek(static_cast<std::int64_t>(n) * static_cast<std::int64_t>(C::kSize))) {
            return std::nullopt;
        }
        detail::Bytes<C> bytes{};
        if (file.Read(bytes) != static_cast<std::int64_t>(C::kSize)) return std::nullopt;
        return C::Decode(bytes);
    }

    // Writes `record` whole into slot n of the existing file, and waits until it is on the disk;
    // when it cannot, the slot's former record is written back. False when the file could not be
    // opened, holds fewer whole records than the slots before `firstSlot` (its header lost:
    // nothing is written where it belongs), or the record was not written whole and to the disk.
    bool Write(std::int32_t n, const Record& record) const {
        if (n < 0) return false;
        FileHandle file = FileHandle::Open(path.c_str(), OF_READWRITE);
        if (!file.IsOpen() || WholeRecords(file, C::kSize) < firstSlot) return false;
        // The record in the slot now, put back if the new one does not reach the disk whole.
        detail::Bytes<C> former{};
        const bool had =
            file.Seek(static_cast<std::int64_t>(n) * static_cast<std::int64_t>(C::kSize)) &&
            file.Read(former) == static_cast<std::int64_t>(C::kSize);
        if (!detail::WriteAt<C>(file, n, record) || !file.Flush()) {
            const auto at = static_cast<std::int64_t>(n) * static_cast<std::int64_t>(C::kSize);
            if (had) {
                if (file.Seek(at)) file.WriteAll(former);
            } else {
                file.CutAt(at);  // the slot was past the end: the file ends before it again
            }
            file.Flush();
            return false;
        }
        // Once the data is on the disk the record is kept, whatever the close reports.
        file.Close();
        return true;
    }

    // The first slot from `firstSlot` on whose record is not in use; without one, the slot after
    // the last whole record. Nothing when the file cannot be read.
    std::optional<std::int32_t> FirstFree() const {
        std::int32_t free = -1;
        std::int32_t count = 0;
        const bool read = detail::ScanBytes<C>(path, [&](std::int32_t n, const auto& bytes) {
            count = n + 1;
            if (n < firstSlot || C::InUse(bytes)) return true;
            free = n;
            return false;
        });
        if (!read) return std::nullopt;
        return free >= 0 ? free : std::max(count, firstSlot);
    }

    // Writes `record` after the last whole record; `number(record, slot)` runs first. The slot
    // written, or nothing.
    template <typename Number = decltype(detail::kNoNumbering)>
    std::optional<std::int32_t> Append(Record& record,
                                       const Number& number = detail::kNoNumbering) const {
        return detail::AppendAfterWhole<C>(path, record, number, firstSlot);
    }

    // Visits every whole record in order from record 0 in one pass; `visit(n, record)` returns
    // false to stop. False when the file cannot be read.
    bool Scan(const std::function<bool(std::int32_t, const Record&)>& visit) const {
        return detail::ScanBytes<C>(
            path, [&](std::int32_t n, const auto& bytes) { return visit(n, C::Decode(bytes)); });
    }

  private:
    std::string path;
    std::int32_t firstSlot;
};

// (b) Append-only logs: records are only ever added at the end.
template <RecordCodec C>
class AppendLog {
  public:
    using Record = typename C::Record;

    explicit AppendLog(std::string file) : path(std::move(file)) {}

    const std::string& Path() const { return path; }
    std::int32_t Count() const { return CountWholeRecords(path, C::kSize); }
    // Writes `record` after the last whole record; the position written, or nothing.
    std::optional<std::int32_t> Append(const Record& record) const {
        Record copy = record;
        return detail::AppendAfterWhole<C>(path, copy, detail::kNoNumbering);
    }
    // Every whole record, read in one pass; nothing when the file cannot be read.
    std::optional<std::vector<Record>> ReadAll() const { return detail::ReadAll<C>(path); }

  private:
    std::string path;
};

// (c) Compact files: every record is in use; a delete rewrites the file without the record.
template <RecordCodec C>
class CompactFile {
  public:
    using Record = typename C::Record;

    explicit CompactFile(std::string file) : path(std::move(file)) {}

    const std::string& Path() const { return path; }
    std::int32_t Count() const { return CountWholeRecords(path, C::kSize); }
    std::optional<std::vector<Record>> ReadAll() const { return detail::ReadAll<C>(path); }
    // Writes `record` after the last whole record; the position written, or nothing.
    std::optional<std::int32_t> Append(const Record& record) const {
        Record copy = record;
        return detail::AppendAfterWhole<C>(path, copy, detail::kNoNumbering);
    }
    // Replaces the whole file with `records`, through ReplaceFileContent.
    bool Rewrite(std::span<const Record> records) const {
        std::vector<std::uint8_t> bytes(records.size() * C::kSize);
        for (std::size_t i = 0; i < records.size(); ++i) {
            C::Encode(records[i],
                      std::span<std::uint8_t, C::kSize>(bytes.data() + i * C::kSize, C::kSize));
        }
        return ReplaceFileContent(path, bytes);
    }
    // Rewrites the file without record n. False when n is not a whole record of the file, or the
    // file could not be read or replaced; the file is then unchanged.
    bool Remove(std::int32_t n) const {
        std::optional<std::vector<Record>> all = ReadAll();
        if (!all || n < 0 || static_cast<std::size_t>(n) >= all->size()) return false;
        all->erase(all->begin() + n);
        return Rewrite(*all);
    }

  private:
    std::string path;
};

}  // namespace records
