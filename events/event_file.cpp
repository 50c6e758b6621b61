#include "events/event_file.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "records/data_paths.h"
#include "records/file_handle.h"
#include "records/record_file.h"
#include "records/wait_cursor.h"

namespace events {

using namespace records;

namespace {

// Slot 0 is the header record; events take the slots from 1 on.
constexpr std::int32_t kFirstEventSlot = 1;

EventRecord& CurrentState() {
    static EventRecord current;
    return current;
}

SlotFile<EventCodec> EventSlots(const std::string& path) {
    return SlotFile<EventCodec>(path, kFirstEventSlot);
}

bool ReadInto(const std::string& path, std::int32_t n, EventRecord& record) {
    auto read = ReadRecordAt(path, n);
    if (!read) return false;
    record = *read;
    return true;
}

bool Append(const std::string& path, EventRecord& record, bool numberIt) {
    const auto number = [numberIt](EventRecord& r, std::int32_t position) {
        if (numberIt) r.recordNumber = position;
    };
    return EventSlots(path).Append(record, number).has_value();
}

}  // namespace

std::optional<EventRecord> ReadRecordAt(const std::string& path, std::int32_t n) {
    return EventSlots(path).Read(n);
}

std::optional<EventFileImage> EventFileImage::Load(const std::string& path) {
    FileHandle file = FileHandle::Open(path.c_str(), OF_READ);
    if (!file.IsOpen()) return std::nullopt;
    FileBytes read = ReadRest(file, 0);
    if (!read.ok) return std::nullopt;
    EventFileImage image;
    image.bytes = std::move(read.bytes);
    return image;
}

std::int32_t EventFileImage::Count() const {
    return static_cast<std::int32_t>(bytes.size() / kEventRecordSize);
}

std::span<const std::uint8_t, kEventRecordSize> EventFileImage::Bytes(std::int32_t n) const {
    return std::span<const std::uint8_t, kEventRecordSize>(
        bytes.data() + static_cast<std::size_t>(n) * kEventRecordSize, kEventRecordSize);
}

bool ScanEventFile(const std::string& path,
                   const std::function<bool(std::int32_t, const EventRecord&)>& visit) {
    return EventSlots(path).Scan(visit);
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
    return CountWholeRecords(path, kEventRecordSize);
}

bool ReadEvent(std::int32_t n) {
    return ReadInto(DataFilePaths().eventFile, n, CurrentState());
}

bool ReadOldEvent(std::int32_t n) {
    return ReadInto(DataFilePaths().oldEventFile, n, CurrentState());
}

bool WriteEvent(std::int32_t n) {
    if (n < 0) return false;
    const SlotFile<EventCodec> file = EventSlots(DataFilePaths().eventFile);
    std::int32_t target = n;
    if (n == 0) {
        const std::optional<std::int32_t> free = file.FirstFree();
        if (!free) return false;
        target = *free;
    }
    EventRecord& current = CurrentState();
    current.recordNumber = target;
    return file.Write(target, current);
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
