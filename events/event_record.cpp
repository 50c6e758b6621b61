/*
 * Turns event records into their 61 stored bytes and back, field by field at fixed offsets.
 * Encoding and decoding cover the same fields, so a change to one must be made in the other.
 * Clearing a record is also the base of the header record, which carries the format version as its
 * notice.
 */
#include "events/event_record.h"

#include <algorithm>

#include "records/little_endian.h"

std::string_view EventRecord::Notice() const {
    return notice.View();
}

void EventRecord::SetNotice(std::string_view text) {
    notice.Set(text);
}

void ClearEvent(EventRecord& record) {
    record = EventRecord{};
    // A default record has year 0; only this line makes a cleared record differ from it.
    record.year = -1;
}

namespace events {

using namespace records;

void EncodeEvent(const EventRecord& record, std::span<std::uint8_t, kEventRecordSize> out) {
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    record.notice.Encode(out, event_offset::kNotice);
    PutLE16(out, event_offset::kInUse, record.inUse);
    PutLE8(out, event_offset::kMonth, record.month);
    PutLE8(out, event_offset::kDay, record.day);
    // The low byte comes first: 1995 is 0x07CB, so offset 47 gets CB and offset 48 gets 07.
    PutLE16(out, event_offset::kYear, record.year);
    PutLE8(out, event_offset::kEarly, record.early);
    PutLE8(out, event_offset::kReserved1, record.reserved1);
    PutLE16(out, event_offset::kReserved2, record.reserved2);
    PutLE32(out, event_offset::kRecordNumber, record.recordNumber);
    PutLE16(out, event_offset::kCategory, record.category);
    PutLE16(out, event_offset::kPriority, record.priority);
}

EventBytes EncodeEvent(const EventRecord& record) {
    EventBytes bytes{};
    EncodeEvent(record, bytes);
    return bytes;
}

EventRecord DecodeEvent(std::span<const std::uint8_t, kEventRecordSize> bytes) {
    EventRecord record;
    record.notice = decltype(record.notice)::Decode(bytes, event_offset::kNotice);
    record.inUse = GetLE16<std::int16_t>(bytes, event_offset::kInUse);
    record.month = GetLE8<std::int8_t>(bytes, event_offset::kMonth);
    record.day = GetLE8<std::int8_t>(bytes, event_offset::kDay);
    record.year = GetLE16<std::int16_t>(bytes, event_offset::kYear);
    record.early = GetLE8<std::int8_t>(bytes, event_offset::kEarly);
    // The reserved fields are carried along so that decoding and encoding a record again does not
    // lose them.
    record.reserved1 = GetLE8<std::uint8_t>(bytes, event_offset::kReserved1);
    record.reserved2 = GetLE16<std::uint16_t>(bytes, event_offset::kReserved2);
    record.recordNumber = GetLE32<std::int32_t>(bytes, event_offset::kRecordNumber);
    record.category = GetLE16<std::int16_t>(bytes, event_offset::kCategory);
    record.priority = GetLE16<std::int16_t>(bytes, event_offset::kPriority);
    return record;
}

EventWhen WhenOf(const EventRecord& record) {
    // The values are matched by position, so their order must follow the declaration of EventWhen;
    // swapping month and day would still compile.
    return {record.inUse, record.month, record.day, record.year, record.early};
}

EventRecord HeaderRecord() {
    EventRecord header;
    // In use stays 0, so EventCodec::InUse answers false for the header.
    ClearEvent(header);
    header.SetNotice(kEventFormatVersion);
    return header;
}

}  // namespace events
