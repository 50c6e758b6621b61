/*
 * Translates an event between EventRecord and its 61 stored bytes, field by field at fixed
 * little-endian offsets, so the struct's padding and member order don't matter to the file.
 * Encoding and decoding mirror each other, and StoredWhen and StoredInUse read some of the same
 * offsets, so a layout change must reach all of them.
 */
#include "events/event_record.h"

#include <algorithm>
#include <cstring>

#include "records/little_endian.h"

// The view points into this record, so it is valid only while the record lives and its notice is
// unchanged.
std::string_view EventRecord::Notice() const {
    const auto* const end = std::find(notice.begin(), notice.end(), '\0');
    return {notice.data(), static_cast<std::size_t>(end - notice.begin())};
}

// The field is zeroed before the copy, so the text must not be a view of this same notice. A text
// of 50 characters is cut to 42, and the last byte stays zero.
void EventRecord::SetNotice(std::string_view text) {
    notice.fill('\0');
    const std::size_t length = std::min(text.size(), notice.size() - 1);
    std::copy_n(text.begin(), length, notice.begin());
}

void ClearEvent(EventRecord& record) {
    record = EventRecord{};
    record.year = -1;
}

namespace events {

using namespace records;

// Zeroing first ends the notice, whose view carries no zero byte, and clears what a longer one
// left in the buffer.
void EncodeEvent(const EventRecord& record, std::span<std::uint8_t, kEventRecordSize> out) {
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    const std::string_view notice = record.Notice();
    std::memcpy(out.data() + offset::kNotice, notice.data(), notice.size());
    PutLE16(out, offset::kInUse, record.inUse);
    PutLE8(out, offset::kMonth, record.month);
    PutLE8(out, offset::kDay, record.day);
    PutLE16(out, offset::kYear, record.year);
    PutLE8(out, offset::kEarly, record.early);
    PutLE8(out, offset::kReserved1, record.reserved1);
    PutLE16(out, offset::kReserved2, record.reserved2);
    PutLE32(out, offset::kRecordNumber, record.recordNumber);
    PutLE16(out, offset::kCategory, record.category);
    PutLE16(out, offset::kPriority, record.priority);
}

EventBytes EncodeEvent(const EventRecord& record) {
    EventBytes bytes{};
    EncodeEvent(record, bytes);
    return bytes;
}

EventRecord DecodeEvent(std::span<const std::uint8_t, kEventRecordSize> bytes) {
    EventRecord record;
    const auto field = bytes.subspan<offset::kNotice, kNoticeWidth>();
    // Without a zero byte the search ends at 43 and the length is cut to 42, which leaves the last
    // byte of the new record's notice zero.
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    const auto length =
        std::min<std::size_t>(static_cast<std::size_t>(end - field.begin()), kNoticeWidth - 1);
    std::memcpy(record.notice.data(), field.data(), length);
    record.inUse = GetLE16<std::int16_t>(bytes, offset::kInUse);
    record.month = GetLE8<std::int8_t>(bytes, offset::kMonth);
    record.day = GetLE8<std::int8_t>(bytes, offset::kDay);
    record.year = GetLE16<std::int16_t>(bytes, offset::kYear);
    record.early = GetLE8<std::int8_t>(bytes, offset::kEarly);
    record.reserved1 = GetLE8<std::uint8_t>(bytes, offset::kReserved1);
    record.reserved2 = GetLE16<std::uint16_t>(bytes, offset::kReserved2);
    record.recordNumber = GetLE32<std::int32_t>(bytes, offset::kRecordNumber);
    record.category = GetLE16<std::int16_t>(bytes, offset::kCategory);
    record.priority = GetLE16<std::int16_t>(bytes, offset::kPriority);
    return record;
}

EventWhen WhenOf(const EventRecord& record) {
    return {record.inUse, record.month, record.day, record.year, record.early};
}

EventWhen StoredWhen(std::span<const std::uint8_t, kEventRecordSize> bytes) {
    // The values are matched by position, so their order must follow the members of EventWhen.
    return {GetLE16<std::int16_t>(bytes, offset::kInUse),
            GetLE8<std::int8_t>(bytes, offset::kMonth), GetLE8<std::int8_t>(bytes, offset::kDay),
            GetLE16<std::int16_t>(bytes, offset::kYear),
            GetLE8<std::int8_t>(bytes, offset::kEarly)};
}

std::int16_t StoredInUse(std::span<const std::uint8_t, kEventRecordSize> bytes) {
    return GetLE16<std::int16_t>(bytes, offset::kInUse);
}

// The header's in-use word stays 0, like that of a free slot, so compression has to recognise it
// by its position.
EventRecord HeaderRecord() {
    EventRecord header;
    ClearEvent(header);
    header.SetNotice(kEventFormatVersion);
    return header;
}

}  // namespace events
