/*
 * Converts a WeeklyRecord to and from the 47 bytes it takes up in the file, and reads and sets its
 * notice text. Each field is written and read one by one at its place in weekly_offset, so struct
 * padding and member order never reach the disk. Encoding and decoding must therefore change
 * together, along with the offsets.
 */
#include "recurring/weekly_record.h"

#include <algorithm>
#include <cstring>

#include "records/little_endian.h"
#include "recurring/text_field.h"

using records::GetLE16;
using records::GetLE8;
using records::PutLE16;
using records::PutLE8;

std::string_view WeeklyRecord::Notice() const {
    return recurring::FieldText(notice);
}

void WeeklyRecord::SetNotice(std::string_view value) {
    recurring::SetFieldText(notice, value);
}

namespace recurring {

void EncodeWeekly(const WeeklyRecord& record, std::span<std::uint8_t, kWeeklyRecordSize> out) {
    namespace at = weekly_offset;
    // Only the characters of the notice are copied below, so this fill supplies its ending zeros:
    // a notice of 5 characters leaves bytes 5 to 30 zero.
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    const std::string_view notice = record.Notice();
    std::memcpy(out.data() + at::kNotice, notice.data(), notice.size());
    PutLE16(out, at::kYear, record.date.year);
    PutLE8(out, at::kDay, record.date.day);
    PutLE8(out, at::kMonth, record.date.month);
    PutLE16(out, at::kKind, record.kind);
    PutLE16(out, at::kMovement, record.movement);
    PutLE16(out, at::kWeekday, record.weekday);
    PutLE16(out, at::kLocation, record.location);
    PutLE16(out, at::kInUse, record.inUse);
    PutLE16(out, at::kAppearsEarly, record.appearsEarly);
}

WeeklyBytes EncodeWeekly(const WeeklyRecord& record) {
    WeeklyBytes bytes{};
    EncodeWeekly(record, bytes);
    return bytes;
}

WeeklyRecord DecodeWeekly(std::span<const std::uint8_t, kWeeklyRecordSize> bytes) {
    namespace at = weekly_offset;
    // Numbers are taken as stored, with no range check; ApplyNextDateRule later refuses a weekday
    // such as 9.
    WeeklyRecord record;
    DecodeField(std::span<const std::uint8_t>(bytes).subspan(at::kNotice), record.notice);
    record.date.year = GetLE16<std::int16_t>(bytes, at::kYear);
    record.date.day = GetLE8<std::int8_t>(bytes, at::kDay);
    record.date.month = GetLE8<std::int8_t>(bytes, at::kMonth);
    record.kind = GetLE16<std::int16_t>(bytes, at::kKind);
    record.movement = GetLE16<std::int16_t>(bytes, at::kMovement);
    record.weekday = GetLE16<std::int16_t>(bytes, at::kWeekday);
    record.location = GetLE16<std::int16_t>(bytes, at::kLocation);
    record.inUse = GetLE16<std::int16_t>(bytes, at::kInUse);
    record.appearsEarly = GetLE16<std::int16_t>(bytes, at::kAppearsEarly);
    return record;
}

// Looks at bytes 43 and 44 alone, so WeeklyCodec::InUse can tell a free slot without decoding the
// record.
std::int16_t StoredWeeklyInUse(std::span<const std::uint8_t, kWeeklyRecordSize> bytes) {
    return GetLE16<std::int16_t>(bytes, weekly_offset::kInUse);
}

}  // namespace recurring
