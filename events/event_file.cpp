#include "events/event_file.h"

#include <algorithm>
#include <cstdint>

#include "records/data_paths.h"
#include "records/file_handle.h"
#include "records/record_file.h"
#include "records/replace_file.h"
#include "records/uid_map.h"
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

std::optional<int> ParseVersion(std::string_view notice) {
    notice = notice.substr(0, notice.find('\0'));
    std::int64_t value = 0;
    std::size_t digits = 0;
    for (; digits < notice.size() && notice[digits] >= '0' && notice[digits] <= '9'; ++digits) {
        constexpr int kDecimal = 10;
        value = std::min<std::int64_t>(value * kDecimal + (notice[digits] - '0'), INT32_MAX);
    }
    if (digits == 0) return std::nullopt;
    return static_cast<int>(value);
}

namespace {

// What a file just opened is, from its header record at the start.
EventFileState InspectOpen(const FileHandle& file) {
    EventFileState state;
    EventBytes header{};
    const std::int64_t got = file.Read(header);
    if (got < 0) {
        state.kind = EventFileKind::kUnreadable;
        state.reason = FileErrorText(ERROR_READ_FAULT);
        return state;
    }
    state.kind = EventFileKind::kDamaged;
    // The smallest header any layout wrote is a version-1 record.
    constexpr std::int64_t kSmallestHeader = 55;
    if (got < kSmallestHeader) {
        state.reason = got == 0 ? "is empty" : "is damaged: it holds no whole header record";
        return state;
    }
    const auto version =
        ParseVersion(std::string_view(reinterpret_cast<const char*>(header.data()), kNoticeWidth));
    if (!version) {
        state.reason = "is damaged: its header names no format version";
        return state;
    }
    state.version = *version;
    if (*version >= kFirstCurrentLayoutVersion) {
        if (got < static_cast<std::int64_t>(kEventRecordSize)) {
            state.reason = "is damaged: it holds no whole header record";
            return state;
        }
        state.kind = EventFileKind::kCurrentLayout;
        return state;
    }
    state.kind = EventFileKind::kOldLayout;
    return state;
}

}  // namespace

EventFileReader::EventFileReader(const std::string& path)
    : file(FileHandle::Open(path.c_str(), OF_READ)) {
    if (!file.IsOpen()) {
        const DWORD error = GetLastError();
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        state.kind = missing ? EventFileKind::kMissing : EventFileKind::kUnreadable;
        state.reason = FileErrorText(error);
        return;
    }
    state = InspectOpen(file);
}

std::int32_t EventFileReader::Count() const {
    const std::int64_t size = file.Size();
    if (size < 0) return 0;
    const std::int64_t count = size / static_cast<std::int64_t>(kEventRecordSize);
    return static_cast<std::int32_t>(std::min<std::int64_t>(count, INT32_MAX));
}

EventFileState InspectEventFile(const std::string& path) {
    return EventFileReader(path).State();
}

namespace {

// The in-use word of a slot whose event is being moved to "vog.sav": still an event to every
// reader, and the mark by which a start after a crash finishes or undoes the move.
constexpr std::int16_t kBeingMoved = 2;

// `durable`: on the disk before it returns. The mark needs no wait of its own: should a power
// cut lose it after the copy was made, the event is in both files, never in neither.
bool WriteSlot(FileHandle& file, std::int32_t n, const EventRecord& record, bool durable = true) {
    const EventBytes bytes = EncodeEvent(record);
    return file.Seek(static_cast<std::int64_t>(n) * static_cast<std::int64_t>(kEventRecordSize)) &&
           file.WriteAll(bytes) && (!durable || file.Flush());
}

// Whether the last record of "vog.sav" is `event` (as it is once the move's copy was made);
// nothing when that cannot be read.
std::optional<bool> OldFileEndsWith(const EventRecord& event) {
    const std::string& path = DataFilePaths().oldEventFile;
    FileHandle file = FileHandle::Open(path.c_str(), OF_READ);
    const std::int64_t count = WholeRecords(file, kEventRecordSize);
    if (count < 0) return std::nullopt;
    if (count <= kFirstEventSlot) return false;
    EventBytes last{};
    if (!file.Seek((count - 1) * static_cast<std::int64_t>(kEventRecordSize)) ||
        file.Read(last) != static_cast<std::int64_t>(kEventRecordSize)) {
        return std::nullopt;
    }
    return EncodeEvent(DecodeEvent(last)) == EncodeEvent(event);
}

}  // namespace

MoveResult MoveEventToOldFile(std::int32_t n) {
    if (n < kFirstEventSlot) return MoveResult::kNotSaved;
    const DataPaths& paths = DataFilePaths();
    // The event file must take a write before the event is copied anywhere: one that cannot be
    // written leaves both files as they were.
    FileHandle events = FileHandle::Open(paths.eventFile.c_str(), OF_READWRITE);
    if (!events.IsOpen() || WholeRecords(events, kEventRecordSize) <= n) {
        return MoveResult::kNotSaved;
    }
    EventRecord event = CurrentState();
    event.inUse = 1;
    EventRecord marked = event;
    marked.inUse = kBeingMoved;
    if (!WriteSlot(events, n, marked, false)) {
        WriteSlot(events, n, event);
        return MoveResult::kNotSaved;
    }
    // A retry after a copy was made makes no second one; a failed append may still have made it.
    const std::optional<bool> copied = OldFileEndsWith(event);
    if (copied != true && !Append(paths.oldEventFile, event, false)) {
        const std::optional<bool> madeAnyway = OldFileEndsWith(event);
        // When it cannot be told, the mark stays for the next start to settle.
        if (madeAnyway == false) WriteSlot(events, n, event);
        if (madeAnyway != true) return MoveResult::kNotSaved;
    }
    EventRecord cleared;
    ClearEvent(cleared);
    cleared.recordNumber = n;
    if (!WriteSlot(events, n, cleared) || !events.Close()) return MoveResult::kNotDeleted;
    // Its UID leaves with it; a map that cannot be written is brought in step by content later.
    records::uidmap::Forget(records::uidmap::Kind::Event, n);
    CurrentState() = cleared;
    return MoveResult::kMoved;
}

bool MoveMarks::operator()(std::int32_t first, std::span<const std::uint8_t> bytes) {
    const std::size_t whole = bytes.size() / kEventRecordSize;
    // The header's slot is never marked.
    const std::size_t from =
        first < kFirstEventSlot ? static_cast<std::size_t>(kFirstEventSlot - first) : 0;
    for (std::size_t i = from; i < whole; ++i) {
        const std::span<const std::uint8_t, kEventRecordSize> record(
            bytes.data() + i * kEventRecordSize, kEventRecordSize);
        if (StoredInUse(record) == kBeingMoved)
            slots.push_back(first + static_cast<std::int32_t>(i));
    }
    return true;
}

int FinishInterruptedMoves(const MoveMarks& marks) {
    const std::string& path = DataFilePaths().eventFile;
    const std::span<const std::int32_t> marked = marks.Slots();
    if (marked.empty()) return 0;
    FileHandle events = FileHandle::Open(path.c_str(), OF_READWRITE);
    int finished = 0;
    for (const std::int32_t n : marked) {
        auto record = ReadRecordAt(path, n);
        if (!record) continue;
        record->inUse = 1;
        const std::optional<bool> copied = OldFileEndsWith(*record);
        if (!copied) continue;  // settled at a start that can read the old-event file
        if (*copied) {
            // The copy was made: the move ends as it would have.
            EventRecord cleared;
            ClearEvent(cleared);
            cleared.recordNumber = n;
            if (WriteSlot(events, n, cleared)) ++finished;
        } else if (WriteSlot(events, n, *record)) {
            ++finished;  // no copy: the event stays where it was
        }
    }
    return finished;
}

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
    const EventBytes header = EncodeEvent(HeaderRecord());
    return ReplaceFileContent(path, header);
}

int EventFileVersion() {
    return InspectEventFile(DataFilePaths().eventFile).version;
}
