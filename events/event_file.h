// Reading and writing event records in "vog.d8a" and "vog.sav". Every operation opens, uses and
// closes its file; reads open for reading only, writes for reading and writing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "events/event_record.h"
#include "records/file_handle.h"
#include "records/record_file.h"

// The one event being shown, edited or saved.
EventRecord& CurrentEvent();

// The file size divided by 61 (header included); 0 when the file cannot be opened.
std::int32_t CountRecords(const std::string& path);
// Record n of "vog.d8a" (or "vog.sav") into CurrentEvent; true only when all 61 bytes were read.
bool ReadEvent(std::int32_t n);
// Kept as part of the event file's documented interface, for its tests; the program reads
// "vog.sav" whole through EventFileImage.
bool ReadOldEvent(std::int32_t n);
// Writes CurrentEvent at position n, or for n = 0 into the first free slot (else at the end),
// first setting its record number to that position. False when the file could not be opened or
// the record was not written whole.
bool WriteEvent(std::int32_t n);
// Writes CurrentEvent after the last whole record of "vog.d8a", numbered with that position.
bool AppendEvent();
// Writes CurrentEvent unchanged after the last whole record of "vog.sav". Kept as part of the
// documented interface, for its tests; the program moves an event with MoveEventToOldFile, which
// survives a crash between the copy and the delete.
bool AppendOldEvent();
// Makes the file one holding only a header record, through the crash-safe replacement (an
// existing file is replaced whole, never emptied in place).
bool CreateEventFile(const std::string& path);
// The number at the start of the header's notice in "vog.d8a" (read from the header of whichever
// layout the file has; a number too large to hold reads as the largest there is); 0 without
// digits or header. Kept as part of the documented interface, for its tests; the start-up check
// reads the version with the rest of InspectEventFile.
int EventFileVersion();

namespace events {

// What an event file is, before anything is read from it as events.
enum class EventFileKind {
    kMissing,     // nothing of that name
    kUnreadable,  // there, but cannot be opened or read (a folder, a pipe, no permission)
    kDamaged,     // no whole header, or a header without a version
    kOldLayout,   // an older layout (a version below 7)
    kCurrentLayout,
};
struct EventFileState {
    EventFileKind kind = EventFileKind::kMissing;
    int version = 0;
    std::string reason;  // for a message after the file's name: "is empty", "is a folder, ..."
};
EventFileState InspectEventFile(const std::string& path);

// An event file opened once for reading: what it is (as InspectEventFile tells), its whole
// records and passes over them, all through the one handle, so a start that inspects, counts
// and scans the file opens it once.
class EventFileReader {
  public:
    explicit EventFileReader(const std::string& path);

    const EventFileState& State() const { return state; }
    // Whole records, header included; 0 when the file is not open or its size cannot be found.
    std::int32_t Count() const;
    // Visits every whole record's stored bytes from record 0, reading the file through once in
    // large blocks; `visit(n, bytes)` returns false to stop. False when the file cannot be read.
    template <typename Visit>
    bool ScanBytes(Visit&& visit) const {
        return file.IsOpen() &&
               records::ScanOpenBytes<EventCodec>(file, std::forward<Visit>(visit));
    }
    // Reads the file through once from record 0 and hands each block of whole records to every
    // one of `readers` (records::ScanOpenBlocks). False when the file cannot be read.
    template <typename... Readers>
    bool ScanBlocks(Readers&&... readers) const {
        return file.IsOpen() &&
               records::ScanOpenBlocks<EventCodec>(file, std::forward<Readers>(readers)...);
    }

  private:
    records::FileHandle file;
    EventFileState state;
};
// The version at the start of a header's notice; a number too large to hold is the largest
// there is; nothing without a digit.
std::optional<int> ParseVersion(std::string_view notice);

// Delete and Save of slot n of "vog.d8a", whose event is CurrentEvent. The slot is first marked
// as being moved (when the event file cannot be written, nothing changes), then the event is
// appended to "vog.sav", then the slot is cleared; each step is on the disk before the next. So an
// event file that cannot be written never gives the old-event file a copy, however often it is
// tried, and a crash in between is finished (or undone, when the copy was not made) by
// FinishInterruptedMoves at the next start: the event ends up in exactly one of the files.
enum class MoveResult { kMoved, kNotSaved, kNotDeleted };
MoveResult MoveEventToOldFile(std::int32_t n);
// The slots a crash left marked as being moved, found block by block in a pass over the event
// file (EventFileReader::ScanBlocks), in record order.
class MoveMarks {
  public:
    bool operator()(std::int32_t first, std::span<const std::uint8_t> bytes);
    std::span<const std::int32_t> Slots() const { return slots; }

  private:
    std::vector<std::int32_t> slots;
};
// Finishes or undoes the moves a crash interrupted, found as `marks`; the number of slots put
// right.
int FinishInterruptedMoves(const MoveMarks& marks);

// The record at position n of a file, or nothing when it cannot be read whole.
std::optional<EventRecord> ReadRecordAt(const std::string& path, std::int32_t n);

// A whole event file read in one go, for scans that visit every record.
class EventFileImage {
  public:
    // Nothing when the file cannot be opened or read.
    static std::optional<EventFileImage> Load(const std::string& path);

    std::int32_t Count() const;  // whole records, header included
    std::span<const std::uint8_t, kEventRecordSize> Bytes(std::int32_t n) const;
    EventRecord Record(std::int32_t n) const { return DecodeEvent(Bytes(n)); }

  private:
    std::vector<std::uint8_t> bytes;
};

// Visits every whole record of a file in order from record 0, reading the file through once in
// large blocks; `visit(n, record)` returns false to stop. False when the file cannot be read.
bool ScanEventFile(const std::string& path,
                   const std::function<bool(std::int32_t, const EventRecord&)>& visit);

// Clears CurrentEvent (tests, a fresh start).
void ResetCurrentEvent();

}  // namespace events
