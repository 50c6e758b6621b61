/*
 * Converts a Weekly+ record between its fields in memory and its 47 stored bytes. Encoding and
 * decoding share the weekly_offset table, so a field changed in one must change in the other.
 * WeeklyCodec hands these functions to the slot file.
 */
#include "recurring/weekly_record.h"

#include <algorithm>

#include "records/little_endian.h"

using records::GetLE16;
using records::GetLE8;
using records::PutLE16;
using records::PutLE8;

std::string_view WeeklyRecord::Notice() const {
    return notice.View();
}

void WeeklyRecord::SetNotice(std::string_view value) {
    notice.Set(value);
}

namespace recurring {

void EncodeWeekly(const WeeklyRecord& record, std::span<std::uint8_t, kWeeklyRecordSize> out) {
    // The buffer may be a reused one, as in WriteBack, so old bytes are cleared first.
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    record.notice.Encode(out, weekly_offset::kNotice);
    PutLE16(out, weekly_offset::kYear, record.date.year);
    PutLE8(out, weekly_offset::kDay, record.date.day);
    PutLE8(out, weekly_offset::kMonth, record.date.month);
    PutLE16(out, weekly_offset::kKind, record.kind);
    PutLE16(out, weekly_offset::kMovement, record.movement);
    PutLE16(out, weekly_offset::kWeekday, record.weekday);
    PutLE16(out, weekly_offset::kLocation, record.location);
    PutLE16(out, weekly_offset::kInUse, record.inUse);
    PutLE16(out, weekly_offset::kAppearsEarly, record.appearsEarly);
}

WeeklyBytes EncodeWeekly(const WeeklyRecord& record) {
    WeeklyBytes bytes{};
    EncodeWeekly(record, bytes);
    return bytes;
}

// Values are taken as stored, without range checks; the date rule and the entry dialog check them
// where they use them.
WeeklyRecord DecodeWeekly(std::span<const std::uint8_t, kWeeklyRecordSize> bytes) {
    WeeklyRecord record;
    record.notice = decltype(record.notice)::Decode(bytes, weekly_offset::kNotice);
    record.date.year = GetLE16<std::int16_t>(bytes, weekly_offset::kYear);
    // Day and month are signed bytes, so a stored 200 reads as -56.
    record.date.day = GetLE8<std::int8_t>(bytes, weekly_offset::kDay);
    record.date.month = GetLE8<std::int8_t>(bytes, weekly_offset::kMonth);
    record.kind = GetLE16<std::int16_t>(bytes, weekly_offset::kKind);
    record.movement = GetLE16<std::int16_t>(bytes, weekly_offset::kMovement);
    record.weekday = GetLE16<std::int16_t>(bytes, weekly_offset::kWeekday);
    record.location = GetLE16<std::int16_t>(bytes, weekly_offset::kLocation);
    record.inUse = GetLE16<std::int16_t>(bytes, weekly_offset::kInUse);
    record.appearsEarly = GetLE16<std::int16_t>(bytes, weekly_offset::kAppearsEarly);
    return record;
}

// Lets WeeklyCodec::InUse test a slot without decoding the whole record.
std::int16_t StoredWeeklyInUse(std::span<const std::uint8_t, kWeeklyRecordSize> bytes) {
    return GetLE16<std::int16_t>(bytes, weekly_offset::kInUse);
}

}  // namespace recurring
