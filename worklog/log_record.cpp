/*
 * Converts log records to and from their fixed byte layouts one field at a time, so the files do
 * not depend on struct padding or the machine's byte order. Both record types go through the same
 * stamp routines, and a work record adds its task after the stamp's ten bytes.
 */
#include "worklog/log_record.h"

#include <algorithm>

#include "records/little_endian.h"

namespace worklog {

using records::GetLE16;
using records::GetLE8;
using records::PutLE16;
using records::PutLE8;

namespace {

// `out` has no fixed size so that the 10-byte and the 26-byte buffers both fit; it must hold at
// least the ten stamp bytes. A year of 1996 (0x07CC) is stored as CC 07.
void EncodeStamp(const LogStamp& stamp, std::span<std::uint8_t> out) {
    PutLE8(out, log_offset::kMinute, stamp.time.minute);
    PutLE8(out, log_offset::kHour, stamp.time.hour);
    // Written explicitly because a caller's buffer may hold old bytes.
    PutLE16(out, log_offset::kUnused, 0);
    PutLE16(out, log_offset::kYear, stamp.date.year);
    PutLE8(out, log_offset::kDay, stamp.date.day);
    PutLE8(out, log_offset::kMonth, stamp.date.month);
    PutLE16(out, log_offset::kKind, stamp.kind);
}

// Values are taken as stored, without range checks, so an hour of 99 reaches the caller unchanged.
LogStamp DecodeStamp(std::span<const std::uint8_t> in) {
    LogStamp stamp;
    stamp.time.minute = GetLE8<std::uint8_t>(in, log_offset::kMinute);
    stamp.time.hour = GetLE8<std::uint8_t>(in, log_offset::kHour);
    stamp.date.year = GetLE16<std::int16_t>(in, log_offset::kYear);
    stamp.date.day = GetLE8<std::int8_t>(in, log_offset::kDay);
    stamp.date.month = GetLE8<std::int8_t>(in, log_offset::kMonth);
    stamp.kind = GetLE16<std::int16_t>(in, log_offset::kKind);
    return stamp;
}

}  // namespace

void EncodeComputerLog(const ComputerLogRecord& record,
                       std::span<std::uint8_t, kComputerLogRecordSize> out) {
    EncodeStamp(record, out);
}

ComputerLogBytes EncodeComputerLog(const ComputerLogRecord& record) {
    ComputerLogBytes bytes{};
    EncodeComputerLog(record, bytes);
    return bytes;
}

ComputerLogRecord DecodeComputerLog(std::span<const std::uint8_t, kComputerLogRecordSize> bytes) {
    return DecodeStamp(bytes);
}

void EncodeWorkLog(const WorkLogRecord& record, std::span<std::uint8_t, kWorkLogRecordSize> out) {
    EncodeStamp(record.stamp, out);
    // The task starts at byte 10, right behind the kind, and so leaves the stamp intact.
    record.task.Encode(out, log_offset::kTask);
}

WorkLogBytes EncodeWorkLog(const WorkLogRecord& record) {
    WorkLogBytes bytes{};
    EncodeWorkLog(record, bytes);
    return bytes;
}

WorkLogRecord DecodeWorkLog(std::span<const std::uint8_t, kWorkLogRecordSize> bytes) {
    WorkLogRecord record;
    record.stamp = DecodeStamp(bytes);
    record.task = TaskText::Decode(bytes, log_offset::kTask);
    return record;
}

}  // namespace worklog
