// Reading and writing event records in "vog.d8a" and "vog.sav". Every operation opens, uses and
// closes its file; reads open for reading only, writes for reading and writing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "events/event_record.h"

// The one event being shown, edited or saved.
EventRecord& CurrentEvent();

// The file size divided by 61 (header included); 0 when the file cannot be opened.
std::int32_t CountRecords(const std::string& path);
// Record n of "vog.d8a" (or "vog.sav") into CurrentEvent; true only when all 61 bytes were read.
bool ReadEvent(std::int32_t n);
bool ReadOldEvent(std::int32_t n);
// Writes CurrentEvent at position n, or for n = 0 into the first free slot (else at the end),
// first setting its record number to that position. False when the file could not be opened or
// the record was not written whole.
bool WriteEvent(std::int32_t n);
// Writes CurrentEvent after the last whole record of "vog.d8a", numbered with that position.
bool AppendEvent();
// Writes CurrentEvent unchanged after the last whole record of "vog.sav".
bool AppendOldEvent();
// Creates (or empties) the file with only a header record.
bool CreateEventFile(const std::string& path);
// The number at the start of the header's notice in "vog.d8a"; 0 without digits or header.
int EventFileVersion();

namespace events {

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
