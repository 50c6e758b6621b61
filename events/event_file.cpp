#include "events/event_file.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "events/data_paths.h"
#include "events/file_handle.h"
#include "events/wait_cursor.h"

namespace events {
namespace {

constexpr auto kRecordSize = static_cast<std::int64_t>(kEventRecordSize);

EventRecord& CurrentState() {
    static EventRecord current;
    return current;
}

std::int64_t PositionOf(std::int64_t n) {
    return n * kRecordSize;
}

bool ReadInto(const std::string& path, std::int32_t n, EventRecord& record) {
    auto read = ReadRecordAt(path, n);
    if (!read) return false;
    record = *read;
    return true;
}

bool WriteRecordAt(FileHandle& file, std::int64_t n, const EventRecord& record) {
    const EventBytes bytes = EncodeEvent(record);
    return file.Seek(PositionOf(n)) && file.WriteAll(bytes);
}

// Whole records of an open file; a trailing partial record does not count.
std::int64_t WholeRecords(FileHandle& file) {
    const std::int64_t size = file.Size();
    return size < 0 ? -1 : size / kRecordSize;
}

// After the last whole record: a partial record left at the end by a broken write is overwritten
// rather than shifting every later record off its boundary.
bool Append(const std::string& path, EventRecord& record, bool numberIt) {
    FileHandle file = FileHandle::Open(path.c_str(), OF_READWRITE);
    if (!file.IsOpen()) return false;
    const std::int64_t end = WholeRecords(file);
    if (end < 0 || end > INT32_MAX) return false;
    if (numberIt) record.recordNumber = static_cast<std::int32_t>(end);
    return WriteRecordAt(file, end, record) && file.Close();
}

}  // namespace

std::optional<EventRecord> ReadRecordAt(const std::string& path, std::int32_t n) {
    if (n < 0) return std::nullopt;
    FileHandle file = FileHandle::Open(path.c_str(), OF_READ);
    if (!file.Seek(PositionOf(n))) return std::nullopt;
    EventBytes bytes{};
    if (file.Read(bytes) != kRecordSize) return std::nullopt;
    return DecodeEvent(bytes);
}

std::optional<EventFileImage> EventFileImage::Load(const std::string& path) {
    FileHandle file = FileHandle::Open(path.c_str(), OF_READ);
    if (!file.IsOpen()) return std::nullopt;
    FileBytes read = ReadRest(file, 0);
    if (!read.ok) return std::nullopt;
    EventFileImage image;
    image.bytes_ = std::move(read.bytes);
    return image;
}

std::int32_t EventFileImage::Count() const {
    return static_cast<std::int32_t>(bytes_.size() / kEventRecordSize);
}

std::span<const std::uint8_t, kEventRecordSize> EventFileImage::Bytes(std::int32_t n) const {
    return std::span<const std::uint8_t, kEventRecordSize>(
        bytes_.data() + static_cast<std::size_t>(n) * kEventRecordSize, kEventRecordSize);
}

bool ScanEventFile(const std::string& path,
                   const std::function<bool(std::int32_t, const EventRecord&)>& visit) {
    // Blocks of whole records small enough to stay in the processor's cache.
    constexpr std::size_t kRecordsPerBlock = 2048;
    FileHandle file = FileHandle::Open(path.c_str(), OF_READ);
    if (!file.IsOpen()) return false;
    std::vector<std::uint8_t> buffer(kRecordsPerBlock * kEventRecordSize);
    std::int32_t n = 0;
    for (;;) {
        const std::int64_t got = file.Read(buffer);
        if (got < 0) return false;
        const auto whole = static_cast<std::size_t>(got) / kEventRecordSize;
        for (std::size_t i = 0; i < whole; ++i, ++n) {
            const std::span<const std::uint8_t, kEventRecordSize> bytes(
                buffer.data() + i * kEventRecordSize, kEventRecordSize);
            if (!visit(n, DecodeEvent(bytes))) return true;
        }
        if (static_cast<std::size_t>(got) < buffer.size()) return true;  // the end of the file
    }
}

void ResetCurrentEvent() {
    CurrentState() = EventRecord{};
}

}  // namespace events

using namespace events;

EventRecord& CurrentEvent() {
    return CurrentState();
}

std::int32_t CountRecords(const std::string& path) {
    FileHandle file = FileHandle::Open(path.c_str(), OF_READ);
    const std::int64_t count = file.IsOpen() ? WholeRecords(file) : 0;
    return count < 0 ? 0 : static_cast<std::int32_t>(std::min<std::int64_t>(count, INT32_MAX));
}

bool ReadEvent(std::int32_t n) {
    return ReadInto(DataFilePaths().eventFile, n, CurrentState());
}

bool ReadOldEvent(std::int32_t n) {
    return ReadInto(DataFilePaths().oldEventFile, n, CurrentState());
}

bool WriteEvent(std::int32_t n) {
    if (n < 0) return false;
    FileHandle file = FileHandle::Open(DataFilePaths().eventFile.c_str(), OF_READWRITE);
    if (!file.IsOpen()) return false;
    std::int64_t target = n;
    if (n == 0) {
        // The first free slot from record 1 on; without one, the end of the file.
        const FileBytes rest = ReadRest(file, kRecordSize);
        if (!rest.ok) return false;
        const std::size_t whole = rest.bytes.size() / kEventRecordSize;
        target = 1 + static_cast<std::int64_t>(whole);
        for (std::size_t i = 0; i < whole; ++i) {
            const std::span<const std::uint8_t, kEventRecordSize> record(
                rest.bytes.data() + i * kEventRecordSize, kEventRecordSize);
            if (StoredInUse(record) == 0) {
                target = 1 + static_cast<std::int64_t>(i);
                break;
            }
        }
        if (target > INT32_MAX) return false;
    }
    EventRecord& current = CurrentState();
    current.recordNumber = static_cast<std::int32_t>(target);
    return WriteRecordAt(file, target, current) && file.Close();
}

bool AppendEvent() {
    return Append(DataFilePaths().eventFile, CurrentState(), true);
}

bool AppendOldEvent() {
    return Append(DataFilePaths().oldEventFile, CurrentState(), false);
}

bool CreateEventFile(const std::string& path) {
    WaitCursor wait;
    FileHandle file = FileHandle::Create(path.c_str());
    if (!file.IsOpen()) return false;
    const EventBytes header = EncodeEvent(HeaderRecord());
    return file.WriteAll(header) && file.Close();
}

int EventFileVersion() {
    const auto header = ReadRecordAt(DataFilePaths().eventFile, 0);
    if (!header) return 0;
    const std::string_view notice = header->Notice();
    int version = 0;
    const auto result = std::from_chars(notice.data(), notice.data() + notice.size(), version);
    return result.ec == std::errc{} ? version : 0;
}
